// The baked font (fonts/glyphs-TAG.lgf) against any bytes: a font whose every glyph lies inside
// its atlas, or an error naming the file and the byte.

#include "engine/render/Font.h"

#include <cmath>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    lg::Result<std::unique_ptr<lg::Font>> font = lg::Font::parse({data, size}, "fonts/glyphs.lgf");
    if (!font) return font.error().place.empty() || font.error().what.empty() ? (std::abort(), 0) : 0;
    const lg::Font& f = *font.value();
    if (static_cast<std::size_t>(f.atlasWidth()) * static_cast<std::size_t>(f.atlasHeight()) > size)
        std::abort();
    for (char32_t c : {U'?', U'A', U' ', U'\u00e9', U'\u4e2d', U'\U0010ffff'}) {
        const lg::Glyph& g = f.glyph(c);
        if (!(g.u0 >= 0 && g.u1 <= 1 && g.v0 >= 0 && g.v1 <= 1 && std::isfinite(g.advance))) std::abort();
        if (!std::isfinite(f.kerning(c, U'?'))) std::abort();
    }
    return 0;
}

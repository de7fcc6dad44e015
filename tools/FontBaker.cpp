/*
 * Turns outline fonts into the bytes of one font file: header, glyph records, kerning pairs and a
 * distance-field atlas. bakeFont opens the fonts, picks a face for each character and has
 * bakeGlyph draw it large and reduce it to distances. pack then sets atlas places through
 * pointers, so the glyph list must not grow afterwards. Lengths stay in atlas pixels until
 * Writer's step divides them by pixelsPerEm, and the output is untouched until every check has
 * passed.
 */
#include "tools/FontBaker.h"

#include "engine/core/Utf8.h"
#include "engine/render/FontFile.h"

#define STBTT_STATIC
#define STB_TRUETYPE_IMPLEMENTATION
#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <stb_truetype.h>

namespace lg::tools {

namespace {

// stbtt_InitFont stores a pointer into data, not a copy, so data must stay alive and unchanged
// while info is used. A copied Face would still point at the original's bytes.
struct Face {
    std::string path;
    std::vector<unsigned char> data;
    stbtt_fontinfo info{};
    float scale = 0; // font units to atlas pixels
};

// A width of 0 marks a blank such as the space, which gets a record but no atlas room. xoff and
// yoff run from the pen to the padded box's top-left corner, y downwards.
struct BakedGlyph {
    char32_t codepoint = 0;
    std::size_t face = 0;
    int glyphIndex = 0;
    float advance = 0; // pixels
    int width = 0, height = 0, xoff = 0, yoff = 0;
    std::vector<std::uint8_t> distance;
    int left = 0, top = 0; // in the atlas
};

bool openFace(const std::string& path, float pixelsPerEm, Face& face, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = path + ": cannot open the font";
        return false;
    }
    face.path = path;
    face.data.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    const int offset = stbtt_GetFontOffsetForIndex(face.data.data(), 0);
    if (offset < 0 || !stbtt_InitFont(&face.info, face.data.data(), offset)) {
        error = path + ": not a font stb_truetype can read";
        return false;
    }
    // The scale maps this face's own ascent-to-descent height to pixelsPerEm, so fallback fonts
    // come out as tall as the first: 1200 units at 36 pixels give 0.03.
    face.scale = stbtt_ScaleForPixelHeight(&face.info, pixelsPerEm);
    return true;
}

// Squared Euclidean distance transform along one line (Felzenszwalb and Huttenlocher): f holds
// 0 at the feature pixels and a large value elsewhere, and becomes each pixel's squared
// distance to the nearest feature.
void distanceLine(std::vector<float>& f, std::vector<float>& d, std::vector<int>& v, std::vector<float>& z) {
    // Each pixel p stands for the parabola (q - p)^2 + f[p], and the result is the lowest one at
    // every q. v lists the parabolas that win somewhere, v[k] between z[k] and z[k + 1]. For f =
    // 0, far, far, 0 only positions 0 and 3 remain, meeting at 9 / 6 = 1.5, which gives 0, 1, 1,
    // 0. f needs at least one value.
    const int n = static_cast<int>(f.size());
    constexpr float kFar = 1e20f;
    d.resize(f.size());
    v.assign(f.size(), 0);
    z.assign(f.size() + 1, 0);
    int k = 0;
    z[0] = -kFar;
    z[1] = kFar;
    for (int q = 1; q < n; ++q) {
        float sq = 0;
        for (;;) {
            // sq is where the parabolas of p and q cross. At or before the start of p's stretch, p
            // wins nowhere, so it is dropped and q is tried against the one before.
            const int p = v[static_cast<std::size_t>(k)];
            sq = ((f[static_cast<std::size_t>(q)] + static_cast<float>(q * q)) -
                  (f[static_cast<std::size_t>(p)] + static_cast<float>(p * p))) /
                 static_cast<float>(2 * q - 2 * p);
            if (sq > z[static_cast<std::size_t>(k)] || k == 0) break;
            --k;
        }
        if (sq <= z[static_cast<std::size_t>(k)]) { // k == 0 and the first parabola is beaten
            v[0] = q;
            z[0] = -kFar;
            z[1] = kFar;
            continue;
        }
        ++k;
        v[static_cast<std::size_t>(k)] = q;
        z[static_cast<std::size_t>(k)] = sq;
        z[static_cast<std::size_t>(k) + 1] = kFar;
    }
    k = 0;
    for (int q = 0; q < n; ++q) {
        while (z[static_cast<std::size_t>(k) + 1] < static_cast<float>(q))
            ++k;
        const int p = v[static_cast<std::size_t>(k)];
        d[static_cast<std::size_t>(q)] =
            static_cast<float>((q - p) * (q - p)) + f[static_cast<std::size_t>(p)];
    }
}

// For every pixel, the squared distance to the nearest pixel where `feature` holds.
std::vector<float> squaredDistances(const std::vector<bool>& feature, int width, int height) {
    constexpr float kFar = 1e20f;
    std::vector<float> grid(feature.size());
    for (std::size_t i = 0; i < feature.size(); ++i)
        grid[i] = feature[i] ? 0 : kFar;
    std::vector<float> f, d, z;
    std::vector<int> v;
    // Columns first, then rows over their result, since squared distances add up: a feature 4 rows
    // and 3 columns away counts 16 after the first pass and 16 + 9 = 25 after the second.
    for (int x = 0; x < width; ++x) {
        f.resize(static_cast<std::size_t>(height));
        for (int y = 0; y < height; ++y)
            f[static_cast<std::size_t>(y)] = grid[static_cast<std::size_t>(y * width + x)];
        distanceLine(f, d, v, z);
        for (int y = 0; y < height; ++y)
            grid[static_cast<std::size_t>(y * width + x)] = d[static_cast<std::size_t>(y)];
    }
    for (int y = 0; y < height; ++y) {
        f.assign(grid.begin() + y * width, grid.begin() + (y + 1) * width);
        distanceLine(f, d, v, z);
        std::copy(d.begin(), d.end(), grid.begin() + y * width);
    }
    return grid;
}

// The glyph rasterised at kOversample times the atlas size (stb_truetype's rasteriser takes
// every outline, cubic ones too), its signed distance field worked out there and sampled at
// the atlas's pixel centres: 128 on the edge, 255 and 0 at spreadPixels inside and outside.
void bakeGlyph(const Face& face, const FontBakeOptions& options, BakedGlyph& glyph) {
    constexpr int kOversample = 8;
    int advance = 0, bearing = 0;
    stbtt_GetGlyphHMetrics(&face.info, glyph.glyphIndex, &advance, &bearing);
    glyph.advance = static_cast<float>(advance) * face.scale;
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    stbtt_GetGlyphBitmapBox(&face.info, glyph.glyphIndex, face.scale, face.scale, &x0, &y0, &x1, &y1);
    if (x1 <= x0 || y1 <= y0 || stbtt_IsGlyphEmpty(&face.info, glyph.glyphIndex)) return; // a blank
    // The box grows by the spread on every side, or the distances outside the edge would be cut
    // off.
    const int pad = options.spreadPixels;
    glyph.width = x1 - x0 + 2 * pad;
    glyph.height = y1 - y0 + 2 * pad;
    glyph.xoff = x0 - pad;
    glyph.yoff = y0 - pad;

    const int fineWidth = glyph.width * kOversample, fineHeight = glyph.height * kOversample;
    std::vector<unsigned char> coverage(static_cast<std::size_t>(fineWidth) * fineHeight, 0);
    const float fineScale = face.scale * kOversample;
    // The fine bitmap's box starts at or just after kOversample times the atlas box's corner.
    int fx0 = 0, fy0 = 0, fx1 = 0, fy1 = 0;
    stbtt_GetGlyphBitmapBox(&face.info, glyph.glyphIndex, fineScale, fineScale, &fx0, &fy0, &fx1, &fy1);
    // The two boxes are rounded separately, so the fine one is shifted to line up. An outline
    // starting at 1.3 atlas pixels has x0 = 1 and fx0 = 10; with a pad of 4 it begins at 32 + 10 -
    // 8 = 34.
    const int left = pad * kOversample + fx0 - x0 * kOversample,
              top = pad * kOversample + fy0 - y0 * kOversample;
    stbtt_MakeGlyphBitmap(&face.info, coverage.data() + top * fineWidth + left, fineWidth - left,
                          fineHeight - top, fineWidth, fineScale, fineScale, glyph.glyphIndex);
    std::vector<bool> inside(coverage.size()), outside(coverage.size());
    for (std::size_t i = 0; i < coverage.size(); ++i) {
        inside[i] = coverage[i] >= 128;
        outside[i] = !inside[i];
    }
    // Two transforms are needed, as each gives 0 throughout its own side; their difference is
    // positive inside and negative outside.
    const std::vector<float> toInside = squaredDistances(inside, fineWidth, fineHeight);
    const std::vector<float> toOutside = squaredDistances(outside, fineWidth, fineHeight);
    glyph.distance.resize(static_cast<std::size_t>(glyph.width) * glyph.height);
    // The change in value per fine pixel. With a spread of 4 and the edge at 128 it is 128 / 32 =
    // 4, so a sample 8 fine pixels inside gets 128 + 32 = 160. spreadPixels must be above 0, as it
    // divides here.
    const float perPixel = static_cast<float>(fontFile::kEdgeValue) / static_cast<float>(pad * kOversample);
    for (int y = 0; y < glyph.height; ++y)
        for (int x = 0; x < glyph.width; ++x) {
            const std::size_t fine = static_cast<std::size_t>(
                (y * kOversample + kOversample / 2) * fineWidth + x * kOversample + kOversample / 2);
            const float signedDistance = std::sqrt(toOutside[fine]) - std::sqrt(toInside[fine]);
            const float value = static_cast<float>(fontFile::kEdgeValue) + signedDistance * perPixel;
            glyph.distance[static_cast<std::size_t>(y * glyph.width + x)] =
                static_cast<std::uint8_t>(std::clamp(value, 0.0f, 255.0f));
        }
}

// Shelves, tallest glyphs first; returns the atlas height used.
int pack(std::vector<BakedGlyph*> glyphs, int width) {
    constexpr int kGap = 1;
    // Only the pointers are sorted, so the glyphs keep their character order for the file. The
    // stable sort settles equal heights by that order, which makes the atlas repeatable.
    std::stable_sort(glyphs.begin(), glyphs.end(),
                     [](const BakedGlyph* a, const BakedGlyph* b) { return a->height > b->height; });
    int x = 0, y = 0, shelf = 0;
    for (BakedGlyph* g : glyphs) {
        if (g->width == 0) continue;
        if (x + g->width > width) {
            x = 0;
            y += shelf + kGap;
            shelf = 0;
        }
        g->left = x;
        g->top = y;
        x += g->width + kGap;
        shelf = std::max(shelf, g->height);
    }
    return y + shelf;
}

// Appends values low byte first whatever the machine's own byte order, so 0x0203 as u16 becomes 03
// 02. u16 drops whatever lies above the low 16 bits.
class Writer {
  public:
    explicit Writer(std::vector<std::uint8_t>& out) : out_(out) {}
    void u16(std::uint32_t v) { bytes(v, 2); }
    void u32(std::uint32_t v) { bytes(v, 4); }
    void f32(float v) {
        std::uint32_t bits = 0;
        std::memcpy(&bits, &v, 4);
        u32(bits);
    }

  private:
    void bytes(std::uint32_t v, int count) {
        for (int i = 0; i < count; ++i)
            out_.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
    }
    std::vector<std::uint8_t>& out_;
};

// Kerning between neighbours from the same font, for the alphabets that kern (not CJK).
std::vector<std::pair<std::pair<char32_t, char32_t>, float>>
kerningPairs(const std::vector<BakedGlyph>& glyphs, const std::vector<Face>& faces, float pixelsPerEm) {
    std::vector<const BakedGlyph*> kerning;
    for (const BakedGlyph& g : glyphs)
        if (g.codepoint < 0x2000) kerning.push_back(&g);
    std::vector<std::pair<std::pair<char32_t, char32_t>, float>> pairs;
    // Every ordered pair is tried, as AV and VA may kern differently, so 200 glyphs mean 40000
    // lookups. Glyph indices only compare within one face, hence the check below.
    for (const BakedGlyph* left : kerning)
        for (const BakedGlyph* right : kerning) {
            if (left->face != right->face) continue;
            const Face& face = faces[left->face];
            const int units = stbtt_GetGlyphKernAdvance(&face.info, left->glyphIndex, right->glyphIndex);
            if (units != 0)
                pairs.push_back({{left->codepoint, right->codepoint},
                                 static_cast<float>(units) * face.scale / pixelsPerEm});
        }
    return pairs;
}

} // namespace

std::set<char32_t> charactersOf(const std::vector<std::string>& texts) {
    std::set<char32_t> characters;
    for (char32_t c = 0x20; c < 0x7f; ++c)
        characters.insert(c);
    // Control codes such as line breaks are left out, as they have nothing to draw.
    for (const std::string& text : texts)
        for (char32_t c : decodeUtf8(text))
            if (c >= 0x20) characters.insert(c);
    return characters;
}

bool bakeFont(const FontBakeOptions& options, const std::set<char32_t>& characters,
              std::vector<std::uint8_t>& out, FontBakeReport& report, std::string& error) {
    if (options.fonts.empty()) {
        error = "no font to bake from";
        return false;
    }
    std::vector<Face> faces(options.fonts.size());
    for (std::size_t i = 0; i < faces.size(); ++i)
        if (!openFace(options.fonts[i], options.pixelsPerEm, faces[i], error)) return false;

    report = {};
    report.glyphsPerFont.assign(faces.size(), 0);
    std::vector<BakedGlyph> glyphs;
    for (char32_t c : characters) {
        BakedGlyph glyph;
        glyph.codepoint = c;
        // Index 0 is a font's glyph for missing characters, so the search goes on while it is 0.
        // glyph.face is set in the body and keeps the face that ended the search.
        for (std::size_t f = 0; f < faces.size() && glyph.glyphIndex == 0; ++f) {
            glyph.glyphIndex = stbtt_FindGlyphIndex(&faces[f].info, static_cast<int>(c));
            glyph.face = f;
        }
        // Missing characters are collected to the end before failing, so one run reports them all.
        if (glyph.glyphIndex == 0) {
            report.missing.push_back(c);
            continue;
        }
        bakeGlyph(faces[glyph.face], options, glyph);
        ++report.glyphsPerFont[glyph.face];
        glyphs.push_back(std::move(glyph));
    }
    if (!report.missing.empty()) {
        error = std::to_string(report.missing.size()) + " characters are in none of the fonts";
        return false;
    }

    std::vector<BakedGlyph*> order;
    for (BakedGlyph& g : glyphs)
        order.push_back(&g);
    const int width = options.atlasWidth;
    const int height = pack(order, width);
    if (height > static_cast<int>(fontFile::kMaxAtlasSide)) {
        error = "the glyphs need an atlas " + std::to_string(height) + " px high, more than " +
                std::to_string(fontFile::kMaxAtlasSide);
        return false;
    }
    std::vector<std::uint8_t> atlas(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), 0);
    for (const BakedGlyph& g : glyphs)
        for (int row = 0; row < g.height; ++row)
            std::copy_n(g.distance.begin() + static_cast<std::ptrdiff_t>(row) * g.width, g.width,
                        atlas.begin() + static_cast<std::ptrdiff_t>(g.top + row) * width + g.left);

    const Face& primary = faces.front();
    int ascent = 0, descent = 0, lineGap = 0;
    stbtt_GetFontVMetrics(&primary.info, &ascent, &descent, &lineGap);
    const float em = options.pixelsPerEm;
    const auto pairs = kerningPairs(glyphs, faces, em);

    out.clear();
    out.insert(out.end(), std::begin(fontFile::kMagic), std::end(fontFile::kMagic));
    Writer w(out);
    // Descent is negative below the baseline, so subtracting it adds height. Units of 900, -300
    // and 0 at scale 0.03 and em 36 give an ascent of 0.75 and a line height of 1.
    w.f32(static_cast<float>(ascent) * primary.scale / em);
    w.f32(static_cast<float>(ascent - descent + lineGap) * primary.scale / em);
    w.f32(static_cast<float>(options.spreadPixels) / em);
    w.u32(static_cast<std::uint32_t>(width));
    w.u32(static_cast<std::uint32_t>(height));
    w.u32(static_cast<std::uint32_t>(glyphs.size()));
    for (const BakedGlyph& g : glyphs) {
        w.u32(static_cast<std::uint32_t>(g.codepoint));
        w.f32(g.advance / em);
        w.f32(static_cast<float>(g.xoff) / em);
        // yoff counts down from the baseline but the file counts up, so the signs flip: yoff = -30
        // and height 40 give a bottom of -10 and a top of 30 pixels, before dividing by em.
        w.f32(static_cast<float>(-(g.yoff + g.height)) / em);
        w.f32(static_cast<float>(g.xoff + g.width) / em);
        w.f32(static_cast<float>(-g.yoff) / em);
        w.u16(static_cast<std::uint32_t>(g.left));
        w.u16(static_cast<std::uint32_t>(g.top));
        w.u16(static_cast<std::uint32_t>(g.width));
        w.u16(static_cast<std::uint32_t>(g.height));
    }
    w.u32(static_cast<std::uint32_t>(pairs.size()));
    for (const auto& [pair, amount] : pairs) {
        w.u32(static_cast<std::uint32_t>(pair.first));
        w.u32(static_cast<std::uint32_t>(pair.second));
        w.f32(amount);
    }
    // One byte per pixel, row by row from the top; the width and height in the header give its
    // length.
    out.insert(out.end(), atlas.begin(), atlas.end());

    report.glyphs = glyphs.size();
    report.kerningPairs = pairs.size();
    report.atlasWidth = width;
    report.atlasHeight = height;
    return true;
}

} // namespace lg::tools

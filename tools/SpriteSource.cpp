/*
 * Builds one sprite from its PNG and the marks on the matching SVG. The marks are read and checked
 * first, so a malformed one ends the load before the image is read. Failure at any step returns
 * false.
 */
#include "tools/SpriteSource.h"

#include "tools/SvgAttributes.h"

#include <sstream>

namespace lg::tools {

namespace {

bool parsePivot(const std::string& text, double& x, double& y) {
    std::string spaced = text;
    for (char& c : spaced)
        if (c == ',') c = ' ';
    std::istringstream in(spaced);
    std::string rest;
    // "0.5,0.1" reads as 0.5 and 0.1; "0.5 0.1 2" fails because `rest` picks up the "2".
    if (!(in >> x >> y) || (in >> rest)) return false;
    return x >= 0 && x <= 1 && y >= 0 && y <= 1;
}

} // namespace

bool SpriteSource::load(const std::string& name, const std::string& pngPath, const std::string& svgPath,
                        SpriteSource& out, std::string& error) {
    // Needed when `out` is reused: an absent pivot mark leaves the fields alone, so they must
    // already hold the defaults.
    out = SpriteSource{};
    out.name = name;
    out.file = pngPath;
    SvgAttributes svg;
    if (!svg.read(svgPath, error)) return false;
    if (!out.applyMarks(svg.value("data-pivot"), svg.value("data-repeat"), svg.value("data-page"), error)) {
        error = svgPath + ": " + error;
        return false;
    }
    return Image::load(pngPath, out.image, error);
}

bool SpriteSource::applyMarks(const std::string& pivot, const std::string& repeatMark,
                              const std::string& page, std::string& error) {
    if (!pivot.empty() && !parsePivot(pivot, pivotX, pivotY)) {
        error = "data-pivot=\"" + pivot + "\" must be two numbers from 0 to 1, like \"0.5 0.1\"";
        return false;
    }
    if (repeatMark != "" && repeatMark != "true" && repeatMark != "false") {
        error = "data-repeat=\"" + repeatMark + "\" must be \"true\" or \"false\"";
        return false;
    }
    repeat = repeatMark == "true";
    // An empty page passes, as nothing in it can mismatch; "Menu" or "a/b" is refused.
    if (page.find_first_not_of("abcdefghijklmnopqrstuvwxyz_0123456789") != std::string::npos) {
        error = "data-page=\"" + page + "\" must name an art folder, like \"menu\"";
        return false;
    }
    pageFolder = page;
    return true;
}

} // namespace lg::tools

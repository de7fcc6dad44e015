/*
 * Gives an SVG room around its box and counts what shows up in that room. widened() edits the text
 * of the root tag, the caller renders the result, and pixelsOutside() examines the picture with
 * the margin in its pixels.
 */
#include "tools/ArtOverflow.h"

#include "tools/Image.h"
#include "tools/SvgAttributes.h"

#include <cstdio>
#include <regex>

namespace lg::tools::artOverflow {

namespace {

// %g drops trailing zeros: 150.0 is written as "150".
std::string number(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", value);
    return text;
}

} // namespace

bool widened(const std::string& svgText, double margin, std::string& out, std::string& error) {
    SvgAttributes svg;
    double width = 0, height = 0;
    if (!svg.parse(svgText, error) || !svg.viewSize(width, height, error)) return false;
    double left = 0, top = 0;
    if (const std::string box = svg.value("viewBox"); !box.empty())
        std::sscanf(box.c_str(), "%lf %lf", &left, &top);
    std::smatch root;
    static const std::regex kRoot("<svg\\b[^>]*>");
    if (!std::regex_search(svgText, root, kRoot)) {
        error = "no <svg> element";
        return false;
    }
    // The space in front keeps attributes such as stroke-width from matching.
    static const std::regex kSize("\\s(width|height|viewBox)=\"[^\"]*\"");
    std::string tag = std::regex_replace(root.str(), kSize, "");
    const double w = width + 2 * margin, h = height + 2 * margin;
    // Position 4 is just behind "<svg". With a margin of 10, "0 0 130 240" becomes "-10 -10 150
    // 260", with width 150 and height 260.
    tag.insert(4, " width=\"" + number(w) + "\" height=\"" + number(h) + "\" viewBox=\"" +
                      number(left - margin) + " " + number(top - margin) + " " + number(w) + " " + number(h) +
                      "\"");
    out = root.prefix().str() + tag + root.suffix().str();
    return true;
}

int pixelsOutside(const Image& image, int margin) {
    // With a margin of 10 and a picture 150 wide, columns 0 to 8 and 141 to 149 count as outside.
    const int ring = margin - 1; // the box's own edge pixel may be half covered
    int drawn = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const bool outside =
                x < ring || y < ring || x >= image.width() - ring || y >= image.height() - ring;
            if (outside && image.pixel(x, y)[3] >= 128) ++drawn;
        }
    return drawn;
}

} // namespace lg::tools::artOverflow

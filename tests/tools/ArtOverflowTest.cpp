// Art drawn past its picture's edge is cut flat there. Checked on small drawn fixtures and on
// every SVG of the game, drawn with room around it by the same rsvg-convert the build uses.
#include "tools/ArtOverflow.h"

#include "tests/tools/ScratchFolder.h"
#include "tools/Image.h"
#include "tools/Process.h"
#include "tools/SvgAttributes.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <string>

namespace lg::tools {
namespace {

namespace fs = std::filesystem;

// A file that cannot be opened gives an empty string, with no error of its own.
std::string readText(const fs::path& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// How many drawn pixels of the SVG lie past its box, drawn at one pixel per view-box pixel.
int pixelsPastTheEdge(const test::ScratchFolder& scratch, const std::string& svgText, std::string& error) {
    // Any step that fails ends in -1. Callers must rule that out before they read the count, since
    // -1 is not above 0 either and would pass for a picture without overflow.
    SvgAttributes svg;
    double width = 0, height = 0;
    if (!svg.parse(svgText, error) || !svg.viewSize(width, height, error)) return -1;
    // A tenth of the longer side, but at least 8: a 100 by 110 picture gets 11 and a 40 by 40 one
    // gets 8.
    const int margin = std::max(8, static_cast<int>(std::max(width, height) * 0.1));
    std::string roomy;
    if (!artOverflow::widened(svgText, margin, roomy, error)) return -1;
    // The file names are fixed, so two calls that share a scratch folder must not run at the same
    // time.
    const std::string in = scratch.write("roomy.svg", roomy), out = scratch.file("roomy.png");
    if (!runProgram({LG_RSVG_CONVERT, "-o", out, in}, error)) return -1;
    Image image;
    if (!Image::load(out, image, error)) return -1;
    return artOverflow::pixelsOutside(image, margin);
}

TEST(ArtOverflow, ACircleDrawnPastTheBottomIsFoundAndOneInsideIsNot) {
    test::ScratchFolder scratch;
    struct Case {
        const char* svg;
        bool past;
    };
    // The stroke adds half its width, so the circle reaches 45 + 3 = 48 from its centre. Centred
    // at 50 it ends at 98, inside 100; centred at 56 it ends at 104, past it. The last view box
    // runs from 5 to 115 and holds the span from 8 to 104.
    const Case cases[] = {
        {R"(<svg xmlns="http://www.w3.org/2000/svg" width="100" height="100" viewBox="0 0 100 100">)"
         R"(<circle cx="50" cy="50" r="45" stroke="#000" stroke-width="6"/></svg>)",
         false},
        {R"(<svg xmlns="http://www.w3.org/2000/svg" width="100" height="100" viewBox="0 0 100 100">)"
         R"(<circle cx="50" cy="56" r="45" stroke="#000" stroke-width="6"/></svg>)",
         true},
        // Moved by its view box, the same circle fits.
        {R"(<svg xmlns="http://www.w3.org/2000/svg" width="100" height="110" viewBox="0 5 100 110">)"
         R"(<circle cx="50" cy="56" r="45" stroke="#000" stroke-width="6"/></svg>)",
         false},
    };
    for (const Case& c : cases) {
        std::string error;
        const int past = pixelsPastTheEdge(scratch, c.svg, error);
        ASSERT_GE(past, 0) << error;
        EXPECT_EQ(past > 0, c.past) << c.svg;
    }
}

TEST(ArtOverflow, WideningKeepsTheRestOfTheRootAndNeedsASize) {
    std::string out, error;
    ASSERT_TRUE(artOverflow::widened(
        R"(<svg xmlns="http://www.w3.org/2000/svg" width="10" height="20" viewBox="2 3 10 20" data-pivot="0.5 0"><g/></svg>)",
        5, out, error))
        << error;
    // Each side grows by the margin of 5: 10 + 2 * 5 = 20 and 20 + 2 * 5 = 30, while the origin
    // moves back to 2 - 5 = -3 and 3 - 5 = -2. The rewritten attributes come first and the others
    // follow.
    EXPECT_EQ(
        out,
        R"(<svg width="20" height="30" viewBox="-3 -2 20 30" xmlns="http://www.w3.org/2000/svg" data-pivot="0.5 0"><g/></svg>)");
    EXPECT_FALSE(artOverflow::widened("<svg><g/></svg>", 5, out, error));
}

TEST(ArtOverflow, NoPictureOfTheGameIsDrawnPastItsEdge) {
    test::ScratchFolder scratch;
    const fs::path art = fs::path(LG_SOURCE_DIR) / "assets/art";
    int checked = 0;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(art)) {
        if (entry.path().extension() != ".svg") continue;
        const std::string text = readText(entry.path());
        SvgAttributes svg;
        std::string error;
        ASSERT_TRUE(svg.parse(text, error)) << entry.path() << ": " << error;
        // Pictures marked as bleeding or repeating are exempt, but only after they have parsed.
        if (svg.value("data-bleed") == "true" || svg.value("data-repeat") == "true") continue;
        const int past = pixelsPastTheEdge(scratch, text, error);
        ASSERT_GE(past, 0) << entry.path() << ": " << error;
        // A picture past its edge does not stop the loop, so one run names all of them.
        EXPECT_EQ(past, 0) << fs::relative(entry.path(), art).generic_string() << " is drawn past its edge";
        ++checked;
    }
    // Without this, a wrong folder or a filter that matches nothing would let the test pass with
    // no picture checked.
    EXPECT_GT(checked, 100);
}

} // namespace
} // namespace lg::tools

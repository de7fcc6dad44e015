/*
 * Pins down how the root element of an SVG is read and how its marks turn into sprite settings.
 * The parameterised cases send short documents through parse() and then viewSize(), which works on
 * what was parsed; good cases compare the size, bad ones look for a piece of the message. Further
 * tests cover attribute lookup, refused documents and a missing file. The SpriteMarks tests hand
 * strings straight to applyMarks(), with no SVG involved.
 */
#include "tools/SvgAttributes.h"

#include "tools/SpriteSource.h"

#include <gtest/gtest.h>

namespace lg::test {
namespace {

using tools::SvgAttributes;

// A document and the size that viewSize() must give for it.
struct SizeCase {
    const char* svg;
    double width, height;
};

class SvgSize : public testing::TestWithParam<SizeCase> {};

TEST_P(SvgSize, IsTheViewBoxOrElseTheWidthAndHeightInPixels) {
    SvgAttributes svg;
    std::string error;
    ASSERT_TRUE(svg.parse(GetParam().svg, error)) << error;
    double width = 0, height = 0;
    ASSERT_TRUE(svg.viewSize(width, height, error)) << error;
    EXPECT_DOUBLE_EQ(width, GetParam().width);
    EXPECT_DOUBLE_EQ(height, GetParam().height);
}

// The size is the third and fourth number of the view box, so "-10,-20,  64.5,32" gives 64.5 by 32
// whatever the origin, with commas and spaces mixed. The last case hides an <svg> in a comment: a
// reader that did not skip comments would answer 1 by 1 instead of 50 by 60.
INSTANTIATE_TEST_SUITE_P(
    Svgs, SvgSize,
    testing::Values(SizeCase{R"(<svg viewBox="0 0 130 240">)", 130, 240},
                    SizeCase{R"(<svg viewBox="-10,-20,  64.5,32">)", 64.5, 32},
                    // The view box decides the world size, whatever the file claims to be.
                    SizeCase{R"(<svg width="26mm" height="48mm" viewBox="0 0 130 240">)", 130, 240},
                    SizeCase{R"(<svg width="300" height="120">)", 300, 120},
                    SizeCase{R"(<svg width="300px" height='120px'>)", 300, 120},
                    SizeCase{"<?xml version=\"1.0\"?>\n<!-- <svg viewBox=\"0 0 1 1\"> -->\n"
                             "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 50 60\">",
                             50, 60}));

// `complaint` is only a part of the expected message, so the wording around it can change without
// breaking the case.
struct BadSizeCase {
    const char* svg;
    const char* complaint;
};

class SvgSizeError : public testing::TestWithParam<BadSizeCase> {};

TEST_P(SvgSizeError, SaysWhatIsWrong) {
    SvgAttributes svg;
    std::string error;
    // These documents are well formed, so parse() has to accept them; the complaint must come from
    // viewSize().
    ASSERT_TRUE(svg.parse(GetParam().svg, error)) << error;
    double width = 0, height = 0;
    EXPECT_FALSE(svg.viewSize(width, height, error));
    EXPECT_NE(error.find(GetParam().complaint), std::string::npos) << error;
}

// One length alone is not a size, and units such as % and em are refused because they give no
// pixel count by themselves. A view box needs exactly four numbers, and a width of 0 is refused
// although it is a number.
INSTANTIATE_TEST_SUITE_P(
    Svgs, SvgSizeError,
    testing::Values(BadSizeCase{R"(<svg xmlns="x">)", "neither a viewBox nor a width and a height"},
                    BadSizeCase{R"(<svg width="100">)", "neither a viewBox nor a width and a height"},
                    BadSizeCase{R"(<svg width="50%" height="100">)",
                                "width=\"50%\" is not a positive length"},
                    BadSizeCase{R"(<svg width="100" height="2em">)", "height=\"2em\""},
                    BadSizeCase{R"(<svg viewBox="0 0 100">)", "must be four numbers"},
                    BadSizeCase{R"(<svg viewBox="0 0 0 100">)", "positive width and height"},
                    BadSizeCase{R"(<svg viewBox="0 0 ten 100">)", "must be four numbers"}));

// <svgx> begins with the same letters but is another element, so its `a` must not be picked up,
// nor the `id` of the <g> inside the root. Both kinds of quotes work, and value() gives an empty
// string for an absent attribute, where has() gives false.
TEST(SvgAttributes, ReadsTheRootElementOnly) {
    SvgAttributes svg;
    std::string error;
    ASSERT_TRUE(svg.parse(
        R"(<svgx a="1"/><svg data-pivot="0.5 0.1" data-repeat='true'><g id="inner"/></svg>)", error))
        << error;
    EXPECT_EQ(svg.value("data-pivot"), "0.5 0.1");
    EXPECT_EQ(svg.value("data-repeat"), "true");
    EXPECT_FALSE(svg.has("a"));
    EXPECT_FALSE(svg.has("id"));
    EXPECT_EQ(svg.value("missing"), "");
}

TEST(SvgAttributes, RefusesFilesWithoutAnSvgElementOrWithBrokenAttributes) {
    SvgAttributes svg;
    std::string error;
    EXPECT_FALSE(svg.parse("<html></html>", error));
    EXPECT_EQ(error, "no <svg> element");
    EXPECT_FALSE(svg.parse(R"(<svg width="10)", error));
    EXPECT_NE(error.find("unterminated value of attribute \"width\""), std::string::npos) << error;
    // Values have to be quoted, even plain numbers.
    EXPECT_FALSE(svg.parse(R"(<svg width=10>)", error));
    EXPECT_NE(error.find("malformed attribute"), std::string::npos) << error;
}

TEST(SvgAttributes, AMissingFileIsNamed) {
    SvgAttributes svg;
    std::string error;
    EXPECT_FALSE(svg.read("/nonexistent/art/star.svg", error));
    EXPECT_EQ(error, "/nonexistent/art/star.svg: cannot open the SVG file");
}

TEST(SpriteMarks, PivotAndRepeatComeFromTheRootElement) {
    tools::SpriteSource sprite;
    std::string error;
    // A comma, a space or both may part the two numbers, and 0 is still inside the allowed range.
    ASSERT_TRUE(sprite.applyMarks("0.25, 0", "true", "menu", error)) << error;
    EXPECT_DOUBLE_EQ(sprite.pivotX, 0.25);
    EXPECT_DOUBLE_EQ(sprite.pivotY, 0);
    EXPECT_TRUE(sprite.repeat);
    EXPECT_EQ(sprite.pageFolder, "menu");

    tools::SpriteSource plain;
    // Empty strings are what value() returns for absent marks; they keep the defaults, a centred
    // pivot and no repeat, and are no error.
    ASSERT_TRUE(plain.applyMarks("", "", "", error)) << error;
    EXPECT_DOUBLE_EQ(plain.pivotX, 0.5);
    EXPECT_DOUBLE_EQ(plain.pivotY, 0.5);
    EXPECT_FALSE(plain.repeat);
    EXPECT_EQ(plain.pageFolder, "");
}

TEST(SpriteMarks, BadMarksSayWhatIsExpected) {
    // One number, three numbers, a number above 1, and words: each breaks the rule in its own way.
    for (const char* pivot : {"0.5", "0.5 0.5 0.5", "1.5 0", "left bottom"}) {
        tools::SpriteSource sprite;
        std::string error;
        EXPECT_FALSE(sprite.applyMarks(pivot, "", "", error)) << pivot;
        EXPECT_NE(error.find("must be two numbers from 0 to 1"), std::string::npos) << error;
    }
    tools::SpriteSource sprite;
    std::string error;
    EXPECT_FALSE(sprite.applyMarks("", "yes", "", error));
    EXPECT_NE(error.find("must be \"true\" or \"false\""), std::string::npos) << error;
    // A page is a single folder name: a slash, a step up to the parent and a capital letter are
    // each refused.
    for (const char* page : {"ui/menu", "../menu", "Menu"}) {
        EXPECT_FALSE(sprite.applyMarks("", "", page, error)) << page;
        EXPECT_NE(error.find("must name an art folder"), std::string::npos) << error;
    }
}

} // namespace
} // namespace lg::test

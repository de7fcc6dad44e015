/*
 * Checks how a JSON file of sound effects becomes recipes, and what is said when it can't. Each
 * test writes its JSON to a scratch folder, because the reader takes a path and puts that path at
 * the front of its errors. One test reads a good file and looks at given and default values; a
 * table of bad files then pins the exact message for each mistake, including the place in the JSON
 * where it was found.
 */
#include "tools/SoundRecipe.h"

#include "tests/tools/ScratchFolder.h"
#include "tools/JsonReader.h"

#include <gtest/gtest.h>

namespace lg::test {
namespace {

// The message of the error reading `json` as an effects file, or "" when it reads.
std::string problemWith(const std::string& json, const ScratchFolder& folder) {
    // The name is fixed because the callers rebuild the same path with folder.file() to compare
    // the message.
    std::string path = folder.write("effects.json", json);
    try {
        // Only a JsonError is turned into text; another exception would escape and fail the test.
        tools::readSoundRecipes(path);
    } catch (const tools::JsonError& error) {
        return error.what();
    }
    return "";
}

TEST(SoundRecipe, ReadsLayersWithTheirDefaults) {
    ScratchFolder folder;
    std::string path = folder.write("effects.json", R"({"sounds": {
        "pop": {"peak": 0.7, "layers": [
            {"wave": "triangle", "freq": 420, "glide": 2, "seconds": 0.1, "decay": 0.03,
             "filter": {"type": "lowpass", "hz": 3000},
             "repeat": {"every": 0.05, "semitones": [0, 5], "gainStep": 0.5}},
            {"wave": "noise", "seconds": 0.01}]},
        "hum": {"loop": true, "seconds": 2, "layers": [{"freq": 110}]}}})");
    std::vector<tools::SoundRecipe> recipes = tools::readSoundRecipes(path);
    ASSERT_EQ(recipes.size(), 2u);
    // "hum" comes first although the file lists it second: the recipes arrive in order of name,
    // not of writing.
    const tools::SoundRecipe& hum = recipes[0];
    EXPECT_EQ(hum.name, "hum");
    EXPECT_TRUE(hum.loop);
    EXPECT_EQ(hum.layers[0].seconds, 0) << "a loop's layer may last the whole loop";
    EXPECT_EQ(hum.layers[0].wave, tools::Wave::Sine);
    const tools::SoundRecipe& pop = recipes[1];
    EXPECT_DOUBLE_EQ(pop.peak, 0.7);
    const tools::Layer& first = pop.layers[0];
    EXPECT_EQ(first.wave, tools::Wave::Triangle);
    EXPECT_DOUBLE_EQ(first.glide, 2);
    EXPECT_EQ(first.filter.kind, tools::Filter::Kind::LowPass);
    EXPECT_EQ(first.repeatSemitones, (std::vector<double>{0, 5}));
    EXPECT_DOUBLE_EQ(first.repeatGainStep, 0.5);
    // The file gives this layer no attack, so this is the default.
    EXPECT_DOUBLE_EQ(first.envelope.attack, 0.003);
    EXPECT_NE(pop.layers[0].seed, pop.layers[1].seed) << "each layer gets noise of its own";
}

// The message is kept without the file's path, which differs from run to run and is added by the
// test.
struct BadRecipe {
    const char* json;
    const char* message;
};

class SoundRecipeError : public testing::TestWithParam<BadRecipe> {};

TEST_P(SoundRecipeError, NamesTheFileAndThePlace) {
    ScratchFolder folder;
    EXPECT_EQ(problemWith(GetParam().json, folder), folder.file("effects.json") + ": " + GetParam().message);
}

INSTANTIATE_TEST_SUITE_P(
    Recipes, SoundRecipeError,
    testing::Values(
        BadRecipe{R"({"sounds": {"a": {"layers": [{"seconds": 0.1, "frq": 3}]}}})",
                  "/sounds/a/layers/0/frq: unknown key \"frq\""},
        BadRecipe{R"({"sounds": {"a": {"layers": [{"seconds": "long"}]}}})",
                  "/sounds/a/layers/0/seconds: expected a number"},
        BadRecipe{R"({"sounds": {"a": {"layers": [{"seconds": 0.1, "wave": "zigzag"}]}}})",
                  "/sounds/a/layers/0/wave: \"zigzag\" is not sine, triangle, square, saw or noise"},
        BadRecipe{R"({"sounds": {"a": {"layers": [{"seconds": 0.1, "freq": -5}]}}})",
                  "/sounds/a/layers/0/freq: must be from 0.01 to 20000"},
        BadRecipe{R"({"sounds": {"a": {"layers": [{"freq": 300}]}}})",
                  "/sounds/a/layers/0: missing \"seconds\" (only a loop's layers may last the whole sound)"},
        BadRecipe{R"({"sounds": {"a": {"loop": true, "layers": [{"freq": 300}]}}})",
                  "/sounds/a: missing \"seconds\""},
        BadRecipe{R"({"sounds": {"a/b": {"layers": []}}})", "/sounds/a~1b/layers: expected a list of layers"},
        BadRecipe{R"({"sounds": {"a": {"layers": [{"seconds": 1, "repeat": {"every": 0.1}}]}}})",
                  "/sounds/a/layers/0/repeat: give either \"count\" or \"semitones\""},
        BadRecipe{R"({"sounds": {"a": {"layers": [{"seconds": 1, "filter": {"type": "notch", "hz": 9}}]}}})",
                  "/sounds/a/layers/0/filter/type: \"notch\" is not lowpass, highpass or bandpass"},
        BadRecipe{"{\"sounds\": {\n  \"a\": {\"layers\" [] }}}",
                  "2:18: syntax error while parsing object separator - unexpected '['; expected ':'"}));

TEST(SoundRecipe, AMissingFileIsNamed) {
    EXPECT_THROW(
        {
            try {
                // The inner catch checks the text and throws again; without the second throw
                // EXPECT_THROW would see no exception and fail.
                tools::readSoundRecipes("/nonexistent/effects.json");
            } catch (const tools::JsonError& error) {
                EXPECT_STREQ(error.what(), "/nonexistent/effects.json: cannot read the file");
                throw;
            }
        },
        tools::JsonError);
}

} // namespace
} // namespace lg::test

// Runs the built binary the way a player or a script would and checks what it prints.

#include "tests/app/BinaryRun.h"
#include "tests/app/TempFolder.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <regex>
#include <string>
#include <vector>

#ifdef LG_BINARY

namespace lg::test {
namespace {

BinaryRun littlegrill(const std::vector<std::string>& args) {
    return runBinary(LG_BINARY, args);
}

// "0.017 info demo" matches and "0.02 info demo" does not, as the stamp needs exactly three
// decimals. The tests read the stamp from the first group and the level from the second.
const std::regex kStampedLine(R"(^([0-9]+\.[0-9]{3}) (info|warning|error) .+$)");

// A scene that builds and runs: one node whose timed show logs its first step.
constexpr const char* kSmallScene = R"({"nodes": [{"name": "show", "components": [
    {"type": "DemoSequence", "stepSeconds": 0.5}]}]})";

// Checks the form, level and order of every line first, then pins the timing with a few exact
// ones.
TEST(AppEndToEnd, HeadlessDemoPrintsEveryLineStampedWithGameTimeAndExitsCleanly) {
    const BinaryRun run = littlegrill({"--headless", "--scene", "Demo", "--seed", "3", "--quit-after", "6"});
    ASSERT_EQ(run.exitCode, 0) << run.output;
    double previous = 0;
    for (const std::string& line : run.lines()) {
        std::smatch match;
        ASSERT_TRUE(std::regex_match(line, match, kStampedLine)) << "unstamped line: " << line;
        EXPECT_NE(match[2], "error") << line;
        EXPECT_NE(match[2], "warning") << line;
        const double stamp = std::stod(match[1]);
        // Equal stamps are allowed, because one step may print several lines.
        EXPECT_GE(stamp, previous) << line;
        EXPECT_LE(stamp, 6.0) << line;
        previous = stamp;
    }
    // Fixed 1/60 s steps: the show starts in the first frame and waits 2.5 s between steps.
    EXPECT_TRUE(run.prints("0.000 info random seed 3\n")) << run.output;
    // The first step ends at 1/60 s, printed as 0.017. Adding 2.5 s each time gives 2.517 and
    // 5.017; a fourth step would come at 7.517, after the 6 s asked for.
    EXPECT_TRUE(run.prints("0.017 info demo: round 1 step 1: Hello, sun!\n")) << run.output;
    EXPECT_TRUE(run.prints("2.517 info demo: round 1 step 2: Wiggle, balloon!\n")) << run.output;
    EXPECT_TRUE(run.prints("5.017 info demo: round 1 step 3: Hop, little star!\n")) << run.output;
    EXPECT_FALSE(run.prints("step 4")) << "the run went on past --quit-after\n" << run.output;
}

TEST(AppEndToEnd, AnUnknownSceneIsAClearErrorAndAFailedRun) {
    const BinaryRun run = littlegrill({"--headless", "--scene", "Nope"});
    EXPECT_EQ(run.exitCode, 1) << run.output;
    // The expected text stops where the path begins, since the asset folder differs from machine
    // to machine; the path's end is checked on its own.
    EXPECT_TRUE(run.prints("error unknown scene \"Nope\": there is no ")) << run.output;
    EXPECT_TRUE(run.prints("scenes/Nope.json")) << run.output;
    EXPECT_TRUE(run.prints("Demo")) << "the message lists the scenes there are\n" << run.output;
}

// An asset folder of a test's own still carries the game's settings, as every built one does.
void copyGameSettings(const TempFolder& assets) {
    // A build without settings leaves the test's folder without them too. The copy throws if the
    // target already exists, so this is for a fresh folder.
    const std::filesystem::path built = std::filesystem::path(LG_ASSET_DIR) / "settings.json";
    if (std::filesystem::exists(built)) std::filesystem::copy_file(built, assets / "settings.json");
}

// One start of the game: the scene files it finds, and the exit code and text they must lead to.
// The last field only labels a failure.
struct StartCase {
    std::vector<std::pair<std::string, std::string>> sceneFiles; // name, contents
    int exitCode;
    std::string printed;
    const char* what;
};

TEST(AppEndToEnd, WithoutSceneFlagTheRunStartsAtTheMainMenuElseTheDemo) {
    // The cases walk down the choice: both scenes, then the demo alone, then neither, where the
    // error names the demo as the last one tried.
    const std::vector<StartCase> cases = {
        // A broken main menu proves it was the one chosen, and its error names file and place.
        {{{"MainMenu", "{\"nodes\": [}"}, {"Demo", kSmallScene}},
         1,
         "scenes/MainMenu.json: 1:",
         "main menu first"},
        {{{"Demo", kSmallScene}}, 0, "info demo: round 1 step 1", "demo without a main menu"},
        {{}, 1, "error unknown scene \"Demo\"", "neither"},
    };
    for (const StartCase& c : cases) {
        TempFolder assets;
        // Made even when no scene file follows, so that the last case lacks the scenes and not
        // their folder.
        std::filesystem::create_directories(assets / "scenes");
        copyGameSettings(assets);
        for (const auto& [name, contents] : c.sceneFiles)
            assets.write("scenes/" + name + ".json", contents);
        // A tenth of a second is about six steps, enough for the small scene, which logs in its
        // first.
        const BinaryRun run = littlegrill({"--headless", "--assets", assets.path(), "--quit-after", "0.1"});
        EXPECT_EQ(run.exitCode, c.exitCode) << c.what << "\n" << run.output;
        EXPECT_TRUE(run.prints(c.printed)) << c.what << "\n" << run.output;
    }
}

// The built asset folder, each entry linked, with the given scene files written instead.
void linkGameAssets(const TempFolder& assets,
                    const std::vector<std::pair<std::string, std::string>>& scenes) {
    namespace fs = std::filesystem;
    // The scenes get a real folder with a link per file, while the other entries are linked whole.
    // Were the scenes folder a link itself, replacing a scene in it would change the built assets.
    const fs::path built(LG_ASSET_DIR);
    for (const auto& entry : fs::directory_iterator(built))
        if (entry.path().filename() != "scenes")
            fs::create_symlink(entry.path(), assets / entry.path().filename());
    fs::create_directories(assets / "scenes");
    for (const auto& entry : fs::directory_iterator(built / "scenes"))
        fs::create_symlink(entry.path(), assets / ("scenes/" + entry.path().filename().string()));
    for (const auto& [name, contents] : scenes) {
        // The link has to go before the write, which would otherwise follow it into the built
        // scene. Removing a link leaves its target alone, and removing a name that is not there
        // does nothing.
        fs::remove(assets / ("scenes/" + name + ".json"));
        assets.write("scenes/" + name + ".json", contents);
    }
}

TEST(AppEndToEnd, ASceneThatFailsToLoadMidGameSendsTheChildBackToTheMainMenu) {
    TempFolder assets;
    // An empty file is broken at its very first character, hence the 1:1 in the error expected
    // below.
    linkGameAssets(assets, {{"Selection", ""}});
    const BinaryRun run = littlegrill(
        {"--headless", "--autoplay", "--seed", "1", "--assets", assets.path(), "--quit-after", "12"});
    EXPECT_TRUE(run.prints("error " + (assets / "scenes/Selection.json") + ": 1:1: syntax error"))
        << run.output;
    EXPECT_TRUE(run.prints("info scene \"Selection\" did not load: back to \"MainMenu\"")) << run.output;
    // The player is at the main menu again, and presses play again.
    const std::string back = "info scene \"Selection\" did not load";
    // The search starts at the message about going back, so the player's first visit to the menu
    // does not count. If that message is absent, the start lies past the end and nothing is found,
    // which fails as well.
    EXPECT_NE(run.output.find("info autoplay: MainMenu", run.output.find(back)), std::string::npos)
        << run.output;
}

// Round and round the menu is no progress: the run ends within a minute of game time, naming
// the scene that does not load.
TEST(AppEndToEnd, ARoadThatCannotReachADishEndsFailedNamingTheSceneThatDidNotLoad) {
    // Takes the built scene and swaps a single sprite name. The file stays well-formed JSON, so
    // this covers a scene that parses and still does not load, unlike the empty one above.
    std::ifstream in(std::filesystem::path(LG_ASSET_DIR) / "scenes/Selection.json");
    std::string selection((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const std::string sprite = "\"selection/card_kebab\"";
    // Stops the test here if the card is no longer in the scene, as the replace below would throw
    // on a position that was not found.
    ASSERT_NE(selection.find(sprite), std::string::npos);
    selection.replace(selection.find(sprite), sprite.size(), "\"selection/no_such_card\"");
    TempFolder assets;
    linkGameAssets(assets, {{"Selection", selection}});
    const BinaryRun run = littlegrill(
        {"--headless", "--autoplay", "--seed", "1", "--assets", assets.path(), "--quit-after", "300"});
    EXPECT_EQ(run.exitCode, 1) << run.output;
    const std::vector<std::string> lines = run.lines();
    ASSERT_FALSE(lines.empty());
    // The number is read from the stamp that opens the last line. The run was allowed 300 s, so a
    // stamp of at most 60 shows that the player gave up by itself.
    EXPECT_LE(std::stod(lines.back()), 60.0) << lines.back();
    EXPECT_TRUE(run.prints("error autoplay: no step for 30 s in ")) << run.output;
    EXPECT_TRUE(run.prints("; the scene \"Selection\" did not load\n")) << run.output;
}

TEST(AppEndToEnd, AMainMenuThatCannotLoadMidGameEndsTheRunWithAnError) {
    TempFolder assets;
    linkGameAssets(assets, {{"MainMenu", "{\"nodes\": [}"}});
    // Starts at a later scene, so the broken menu is met only when the player goes on to it. A
    // broken Selection falls back to the menu; for the menu itself there is nothing to fall back
    // to.
    const BinaryRun run = littlegrill({"--headless", "--autoplay", "--seed", "1", "--scene", "Decor",
                                       "--dish", "1", "--assets", assets.path(), "--quit-after", "60"});
    EXPECT_EQ(run.exitCode, 1) << run.output;
    EXPECT_TRUE(run.prints("error " + (assets / "scenes/MainMenu.json") + ": 1:")) << run.output;
    EXPECT_TRUE(run.prints("error the main menu cannot be loaded: the game cannot go on")) << run.output;
}

TEST(AppEndToEnd, ThePagesOfASettingsFileAreReadAndCheckedLikeTheAds) {
    TempFolder scratch;
    // The settings are valid JSON and only the address's scheme is wrong. The error must give the
    // file, the path of the value inside it and the value itself.
    scratch.write("settings.json", R"({"pages": {"webPage": "http://plain.example"}})");
    const BinaryRun run = littlegrill(
        {"--headless", "--scene", "Demo", "--settings", scratch / "settings.json", "--quit-after", "0.1"});
    EXPECT_EQ(run.exitCode, 1) << run.output;
    EXPECT_TRUE(
        run.prints("error " + (scratch / "settings.json") +
                   ": /pages/webPage: \"http://plain.example\" is not an https:// or market:// address"))
        << run.output;
}

TEST(AppEndToEnd, AMissingAssetFolderIsNamed) {
    TempFolder scratch;
    // A name inside a folder made for this test, so it cannot exist by chance.
    const std::string missing = scratch / "no-assets-here";
    const BinaryRun run = littlegrill({"--headless", "--assets", missing});
    EXPECT_EQ(run.exitCode, 1) << run.output;
    EXPECT_TRUE(run.prints(missing + ": the asset folder does not exist")) << run.output;
}

TEST(AppEndToEnd, APreferenceFileGivenOnTheCommandLineIsTheOneRead) {
    TempFolder scratch;
    // This is not JSON, so reading it has to print an error, and the path in the output shows that
    // the flag's file was the one read.
    scratch.write("prefs.json", "this is not a preference store");
    const BinaryRun run = littlegrill(
        {"--headless", "--scene", "Demo", "--prefs", scratch / "prefs.json", "--quit-after", "0.1"});
    // Broken settings end a run with 1, but a broken preference store is only reported.
    EXPECT_EQ(run.exitCode, 0) << "a bad store must not stop the game\n" << run.output;
    EXPECT_TRUE(run.prints(" error ")) << run.output;
    EXPECT_TRUE(run.prints(scratch / "prefs.json")) << run.output;
}

TEST(AppEndToEnd, BadArgumentsAreRefusedWithTheReasonAndAPointerToHelp) {
    // Each reason stops after the quoted value, which leaves the rest of the message free to
    // change.
    const std::vector<std::pair<std::vector<std::string>, std::string>> cases = {
        {{"--size", "10x10"}, "--size: \"10x10\""},
        // A dish the game does not have would cook another one and never end.
        {{"--headless", "--autoplay", "--scene", "Making", "--dish", "9"}, "--dish: \"9\""},
    };
    for (const auto& [args, reason] : cases) {
        const BinaryRun run = littlegrill(args);
        // Refused arguments exit with 2, apart from the 1 of a run that started and failed.
        EXPECT_EQ(run.exitCode, 2) << run.output;
        EXPECT_TRUE(run.prints(reason)) << run.output;
        EXPECT_TRUE(run.prints("--help")) << run.output;
    }
}

TEST(AppEndToEnd, TheRandomChildPlaysUntilQuitAfterAndSaysWhatItDid) {
    const BinaryRun run = littlegrill({"--headless", "--monkey", "--seed", "5", "--quit-after", "90"});
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_TRUE(run.prints("info monkey: ")) << run.output;
    // The seconds and the seed repeat the command line, while the number of gestures before them
    // is left open.
    EXPECT_TRUE(run.prints(" gestures in 90 s (seed 5): ")) << run.output;
    EXPECT_TRUE(run.prints("scenes (visits, seconds): ")) << run.output;
}

TEST(AppEndToEnd, TheBuiltInPlayerWithNoVideoEverEndsFailedNamingWhereItWaited) {
    TempFolder folder;
    const std::string settings = folder / "no-video.json";
    // The unnamed stream closes at the end of this statement, so the file is complete before the
    // binary reads it.
    std::ofstream(settings) << R"({"ads":{"houseAds":{"nimbo":{"fail":true},"korva":{"fail":true}}}})";
    // No --quit-after is given: the run has to end through the player's own limit of 30 s without
    // a step.
    const BinaryRun run =
        littlegrill({"--headless", "--autoplay", "--dish", "4", "--seed", "1", "--settings", settings});
    EXPECT_EQ(run.exitCode, 1) << run.output;
    EXPECT_TRUE(run.prints("error autoplay: no step for 30 s in \"Selection\"")) << run.output;
}

TEST(AppEndToEnd, TheSwitchPlayerCooksADishPressingOnlyTheSwitch) {
    // There is no time limit here either, so the exit code 0 has to come from the player finishing
    // the dish.
    const BinaryRun run =
        littlegrill({"--headless", "--autoplay", "--switch", "--scene", "Making", "--dish", "3"});
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_TRUE(run.prints("info dish is ready for decoration")) << run.output;
    EXPECT_TRUE(run.prints("info autoplay: the dish is cooked and plated")) << run.output;
}

TEST(AppEndToEnd, HelpListsEveryFlagAndExitsWithoutRunning) {
    const BinaryRun run = littlegrill({"--help"});
    EXPECT_EQ(run.exitCode, 0) << run.output;
    for (const char* flag : {"--headless", "--scene", "--seed", "--prefs", "--screenshot", "--at", "--size",
                             "--quit-after", "--assets", "--switch", "--help"})
        EXPECT_TRUE(run.prints(flag)) << flag << "\n" << run.output;
    // A real run prints its seed at time zero, so the absence of that line shows that no game was
    // started.
    EXPECT_FALSE(run.prints("random seed")) << run.output;
}

} // namespace
} // namespace lg::test

#endif

// Reading the two page addresses of the main menu, and refusing what the game must not open.
#include "game/flow/PageLinks.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>

namespace lg {
namespace {

// Loads page addresses from small JSON files written for the test and checks both the addresses
// taken and the wording of each refusal. SetUp picks a temporary path and TearDown removes it;
// loadText writes the file and passes the result of PageLinks::load to take, which turns it into a
// problem text or stores the addresses in links. Because links changes on success alone, its
// starting values show whether a refused file left the old addresses in place. The second argument
// of load names an override file, with an empty string meaning none.
class PageLinksTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The test's name is part of the file name, so two tests of this suite do not share a
        // file.
        path = (std::filesystem::temp_directory_path() /
                ("lg-pages-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".json"))
                   .string();
    }
    // Removing a file that does not exist is no error, which the test that writes nothing relies
    // on.
    void TearDown() override { std::filesystem::remove(path); }
    std::string loadText(const std::string& contents) {
        // The stream is a temporary, closed at the end of this statement, so the text is on disk
        // before load reads it.
        std::ofstream(path, std::ios::binary) << contents;
        return take(PageLinks::load(path, ""));
    }
    // The problem as the log shows it, or "" after taking the addresses read.
    std::string take(const Result<PageLinks>& read) {
        if (!read) return read.error().describe();
        links = *read;
        return "";
    }

    std::string path;
    // Neither text would be accepted from a file, so finding them later means that nothing was
    // stored.
    PageLinks links{"kept store", "kept web"};
};

TEST_F(PageLinksTest, AGoodFileGivesBothAddressesAndLeavesOtherSectionsAlone) {
    EXPECT_EQ(loadText(R"({"ads": {"x": 1}, "pages": {"storePage": "market://details?id=a.b",
                          "webPage": "https://studio.example/privacy"}})"),
              "");
    EXPECT_EQ(links.storePage, "market://details?id=a.b");
    EXPECT_EQ(links.webPage, "https://studio.example/privacy");
}

// Builds inputs of great depth or length that could not sensibly be written out in the table.
std::string repeated(const std::string& part, int times) {
    std::string out;
    for (int i = 0; i < times; ++i)
        out += part;
    return out;
}

// Syntax problems carry line and column, the others the path inside the JSON. For the nesting case
// the outer brace is level 1 and the first repeated one stands at column 11, six characters before
// the next; level 65 is the 64th repeat, at 11 + 63 * 6 = 389. In the last case the printed value
// keeps 37 characters, "[" and 18 times "0,", before the dots.
TEST_F(PageLinksTest, ProblemsNameTheFileAndThePlaceAndKeepTheAddressesThereWere) {
    const struct {
        std::string contents;
        std::string problem;
    } cases[] = {
        {"{\"pages\": {\n  \"storePage\" \"x\"}}", ": 2:17: syntax error"},
        {R"({"ads": {}})", ": /pages: missing, or not an object"},
        {R"({"pages": []})", ": /pages: missing, or not an object"},
        {R"({"pages": {"webPage": "https://a.example"}})", ": /pages/storePage: missing"},
        {R"({"pages": {"storePage": 7, "webPage": "https://a.example"}})",
         ": /pages/storePage: expected a string, found 7"},
        {R"({"pages": {"storePage": "market://details?id=a", "webPage": "file:///etc/passwd"}})",
         ": /pages/webPage: \"file:///etc/passwd\" is not an https:// or market:// address"},
        {R"({"pages": {"storePage": "market://details?id=a", "webPage": "http://a.example"}})",
         ": /pages/webPage: \"http://a.example\" is not an https:// or market:// address"},
        {R"({"pages": {"storePage": "market://details?id=a", "webPage": "https://"}})",
         ": /pages/webPage: \"https://\" is not an https:// or market:// address"},
        {R"({"pages": {"storePage": 1e400}})", ": 1:25: number overflow parsing '1e400'"},
        {"{\"pages\": " + repeated("{\"a\": ", 100000), ": 1:389: nested deeper than 64 levels"},
        {R"({"pages": {"webPage": "https://a.example", "storePage": [)" + repeated("0,", 50000) + "0]}}",
         ": /pages/storePage: expected a string, found [" + repeated("0,", 18) + "..."},
    };
    for (const auto& c : cases) {
        std::string problem = loadText(c.contents);
        // Searching backwards from position 0 can match at the start alone, so this demands that
        // the message begins with the file's path.
        EXPECT_EQ(problem.rfind(path, 0), 0u) << problem;
        EXPECT_NE(problem.find(c.problem), std::string::npos) << c.contents.substr(0, 200) << "\n" << problem;
        EXPECT_LT(problem.size(), path.size() + 200) << "long values are cut";
        // links is not reset between cases, so one refused file that changed it would fail this
        // check from then on.
        EXPECT_EQ(links.storePage, "kept store");
        EXPECT_EQ(links.webPage, "kept web");
    }
}

TEST_F(PageLinksTest, AMissingFileIsSaidSo) {
    EXPECT_EQ(take(PageLinks::load(path + ".absent", "")), path + ".absent: cannot read the file");
}

const std::string kShipped = std::string(LG_ASSET_DIR) + "/settings.json";

TEST_F(PageLinksTest, AnOverrideReplacesOnlyItsKeysWithTheSameChecks) {
    Result<PageLinks> read = PageLinks::load(kShipped, "");
    ASSERT_TRUE(read) << read.error().describe();
    // Expected values are taken from the shipped file itself, so changing its addresses does not
    // break this test.
    const PageLinks shipped = *read;
    const struct {
        std::string contents;
        // A missing "pages" section is accepted in an override, unlike in the main file, and
        // leaves the shipped address. A misspelt key such as "webpage" is refused and not skipped.
        std::string result; // the web page taken, or the problem after "<file>: "
    } cases[] = {
        {R"({"pages": {"webPage": "https://other.example/privacy"}})", "https://other.example/privacy"},
        {R"({"ads": {"TestMode": true}})", shipped.webPage},
        {R"({"pages": {"webPage": "file:///etc/passwd"}})",
         "/pages/webPage: \"file:///etc/passwd\" is not an https:// or market:// address"},
        {R"({"pages": {"webpage": "https://a.example"}})",
         "/pages/webpage: unknown setting \"webpage\" (known here: storePage, webPage)"},
        {R"({"pages": "https://a.example"})", "/pages: missing, or not an object"},
    };
    for (const auto& c : cases) {
        std::ofstream(path, std::ios::binary) << c.contents;
        // A case that succeeds replaces both addresses, so they are put back before each load.
        links = {"kept store", "kept web"};
        const std::string problem = take(PageLinks::load(kShipped, path));
        // Problems begin with a JSON path and so with "/", while accepted addresses begin with
        // their scheme; the first character therefore tells the two kinds of row apart.
        if (c.result.starts_with("/")) {
            // The whole text is compared: the problem must name the override and not the shipped
            // file, which was read without trouble.
            EXPECT_EQ(problem, path + ": " + c.result);
            EXPECT_EQ(links.webPage, "kept web");
        } else {
            EXPECT_EQ(problem, "") << c.contents;
            EXPECT_EQ(links.webPage, c.result);
            // The override rows that succeed name no store page, so it has to come from the
            // shipped file.
            EXPECT_EQ(links.storePage, shipped.storePage);
        }
    }
}

} // namespace
} // namespace lg

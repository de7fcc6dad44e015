// The ad settings file: the shipped defaults, overrides from a second file, and the errors
// that name the file and the place.

#include "game/ads/AdSettings.h"

#include "platform/SmallFile.h"
#include "tests/app/TempFolder.h"

#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <sys/stat.h>

namespace lg::test {
namespace {

// These tests read the settings file the game really ships with, so an edit to that file can fail
// them. LG_ASSET_DIR is a string literal supplied by the build.
const std::string kShipped = std::string(LG_ASSET_DIR) + "/settings.json";

// The stream is a temporary that closes at the end of its statement, so the text is on disk before
// a caller passes the returned path to load. An existing file of that name is truncated, which
// lets one name be written again and again.
std::string write(const TempFolder& folder, const std::string& name, const std::string& text) {
    std::string path = folder.path() + "/" + name;
    std::ofstream(path) << text;
    return path;
}

// The problem as the log shows it; empty when the settings were read.
std::string problemOf(const Result<AdSettings>& read) {
    // A successful read becomes the empty string, so comparing with an expected message also fails
    // when a bad file is accepted by mistake.
    return read ? "" : read.error().describe();
}

TEST(AdSettings, ShippedFileGivesEverySettingWithTheDefaults) {
    Result<AdSettings> read = AdSettings::load(kShipped, "");
    ASSERT_TRUE(read) << read.error().describe();
    const AdSettings& s = *read;
    EXPECT_EQ(s.RewardedPlacementId, "Rewarded_Android");
    EXPECT_EQ(s.InterstitialPlacementId, "Interstitial_Android");
    EXPECT_EQ(s.PackageName, "");
    EXPECT_FALSE(s.TestMode);
    EXPECT_EQ(s._bannerType, AdSizes::Banner);
    EXPECT_EQ(s._bannerPosition, AdPosition::Top);
    EXPECT_EQ(s._customBannerPosition, AdPosition::Top);
    // Only presence is checked here, so the identifiers in the shipped file can change without
    // touching this test.
    for (const std::string* unit :
         {&s.Nimbo_Banner, &s.Nimbo_Custom_Banner, &s.Nimbo_Interstitial1, &s.Nimbo_Interstitial2,
          &s.Nimbo_Interstitial3, &s.Nimbo_Rewarded, &s.KorvaIdAndroid})
        EXPECT_FALSE(unit->empty());
    // Five is also the upper limit the loader enforces for this setting, as the case with 6
    // further down shows.
    EXPECT_LE(s.houseAds.closeButtonSeconds, 5);
    EXPECT_GT(s.houseAds.nimbo.fillRate, 0);
}

TEST(AdSettings, OverrideReplacesOnlyItsKeys) {
    TempFolder folder;
    // The override changes a string, an enum and a number nested two objects deep. The key beside
    // "ads" belongs to someone else and must be ignored, whereas an unknown key inside a settings
    // object is an error.
    const std::string extra = write(folder, "extra.json", R"({"ads": {"PackageName": "org.kids.grill",
        "_bannerPosition": "bottomLeft", "houseAds": {"nimbo": {"fillRate": 0}}}, "someoneElses": 1})");
    Result<AdSettings> shipped = AdSettings::load(kShipped, "");
    Result<AdSettings> overridden = AdSettings::load(kShipped, extra);
    ASSERT_TRUE(shipped && overridden);
    const AdSettings &base = *shipped, &s = *overridden;
    EXPECT_EQ(s.PackageName, "org.kids.grill");
    EXPECT_EQ(s._bannerPosition, AdPosition::BottomLeft);
    EXPECT_EQ(s.houseAds.nimbo.fillRate, 0);
    // Keeping loadSeconds beside an overridden fillRate shows that nested objects are merged key
    // by key; replacing the whole nimbo object would lose it. Comparing with the base rather than
    // a literal leaves the shipped value free to change.
    EXPECT_EQ(s.houseAds.nimbo.loadSeconds, base.houseAds.nimbo.loadSeconds);
    EXPECT_EQ(s.houseAds.korva.fillRate, base.houseAds.korva.fillRate);
    EXPECT_EQ(s.Nimbo_Rewarded, base.Nimbo_Rewarded);
}

TEST(AdSettings, BadFilesNameTheFileAndThePlace) {
    struct Case {
        std::string text;
        std::string error; // after "<file>: "
    };
    const std::vector<Case> cases = {
        {"{\"ads\": {\n  \"TestMode\": tru}}",
         "2:18: syntax error while parsing value - invalid literal; last read: '\"TestMode\": tru}'"},
        {R"({"ads": {"Nimbo_Banner": 7}})", "/ads/Nimbo_Banner: expected a string, found 7"},
        {R"({"ads": {"Nimbo_Rewarded": ""}})", "/ads/Nimbo_Rewarded: an identifier cannot be empty"},
        {R"({"ads": {"TestMode": "yes"}})", "/ads/TestMode: expected true or false, found \"yes\""},
        {R"({"ads": {"_bannerPosition": "middle"}})",
         "/ads/_bannerPosition: \"middle\" is not one of top, bottom, topLeft, topRight, bottomLeft, "
         "bottomRight, center"},
        {R"({"ads": {"_bannerType": "Huge"}})",
         "/ads/_bannerType: \"Huge\" is not one of Banner, SmartBanner"},
        {R"({"ads": {"houseAds": {"korva": {"fillRate": 1.5}}}})",
         "/ads/houseAds/korva/fillRate: expected a number from 0 to 1, found 1.5"},
        {R"({"ads": {"houseAds": {"closeButtonSeconds": 6}}})",
         "/ads/houseAds/closeButtonSeconds: expected a number from 0 to 5, found 6"},
        {R"({"ads": {"houseAds": {"nimbo": {"fillrate": 1}}}})",
         "/ads/houseAds/nimbo/fillrate: unknown setting \"fillrate\" (known here: initSeconds, loadSeconds, "
         "fillRate, fail)"},
        {R"({"ads": {"houseAds": 3}})", "/ads/houseAds: expected an object, found 3"},
        {R"({"ads": {"PackageName": "com.x; rm -rf ~"}})",
         "/ads/PackageName: \"com.x; rm -rf ~\" is not a package name (for example com.studio.game)"},
        {R"({"ads": {"PackageName": "com.studio."}})",
         "/ads/PackageName: \"com.studio.\" is not a package name (for example com.studio.game)"},
        {R"({"ads": {"PackageName": "com.2studio"}})",
         "/ads/PackageName: \"com.2studio\" is not a package name (for example com.studio.game)"},
        {R"([1])", "/: expected an object, found [1]"},
        {R"({"ads": {"TestMode": 1e400}})", "1:22: number overflow parsing '1e400'"},
        {"{\"ads\": " + std::string(100000, '['), "1:72: nested deeper than 64 levels"},
        {R"({"ads": {"_bannerType": ")" + std::string(100000, 'x') + R"("}})",
         "/ads/_bannerType: \"" + std::string(37, 'x') + "...\" is not one of Banner, SmartBanner"},
    };
    TempFolder folder;
    for (const Case& c : cases) {
        const std::string path = write(folder, "bad.json", c.text);
        Result<AdSettings> read = AdSettings::load(kShipped, path);
        // The checks below read the error, which exists only when the load failed, so a file
        // accepted by mistake has to stop the test here.
        ASSERT_FALSE(read) << c.text;
        // The base file is valid in each case, so the error has to carry the path of the override.
        EXPECT_EQ(read.error().file, path);
        EXPECT_EQ(read.error().describe(), path + ": " + c.error);
    }
}

TEST(AdSettings, BaseFileMustGiveEverySetting) {
    TempFolder folder;
    // As an override this text would be fine, but a base file has to be complete. Many settings
    // are absent and the message names just one, so the expected text depends on the order in
    // which the loader looks for them.
    const std::string path = write(folder, "settings.json", R"({"ads": {"PackageName": ""}})");
    EXPECT_EQ(problemOf(AdSettings::load(path, "")), path + ": /ads/TestMode: missing setting");
    const std::string none = write(folder, "none.json", R"({"menu": {}})");
    EXPECT_EQ(problemOf(AdSettings::load(none, "")), none + ": /: there is no \"ads\" object");
}

// Only a regular file of a sane size is read: a device or a FIFO is refused at once, without
// reading without end or waiting for a writer.
TEST(AdSettings, ASettingsPathThatIsNotASmallRegularFileIsRefused) {
    TempFolder folder;
    const std::string fifo = folder.path() + "/fifo.json";
    // Nothing ever opens this FIFO for writing, so a loader that opened it in the ordinary
    // blocking way would hang the test instead of failing it.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    // The two braces plus the limit in spaces make a file two bytes too long. It is still valid
    // JSON, so size is the only ground for refusing it.
    const std::string large =
        write(folder, "large.json", "{}" + std::string(platform::kMaxSmallFileBytes, ' '));
    const struct {
        std::string path;
        std::string problem;
    } cases[] = {
        {"/dev/null", "not a regular file"},  {"/dev/zero", "not a regular file"},
        {fifo, "not a regular file"},         {folder.path(), "not a regular file"},
        {large, "larger than 1048576 bytes"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(problemOf(AdSettings::load(kShipped, c.path)), c.path + ": " + c.problem);
    }
}

TEST(AdSettings, UnreadableFileIsNamed) {
    // Whichever of the two paths cannot be read, the message names that one: first the override,
    // then the base.
    EXPECT_EQ(problemOf(AdSettings::load(kShipped, "/nonexistent/over.json")),
              "/nonexistent/over.json: cannot read the file");
    EXPECT_EQ(problemOf(AdSettings::load("/nonexistent/settings.json", "")),
              "/nonexistent/settings.json: cannot read the file");
}

} // namespace
} // namespace lg::test

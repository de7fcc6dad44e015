// The binary with the house-ad networks: the preview's tour logs every load, close and
// reload as the facade words them, a settings file with no fill turns them into failure lines
// and the run still ends well, and a broken settings file stops the run naming the place.

#include "tests/app/BinaryRun.h"
#include "tests/app/TempFolder.h"

#include <gtest/gtest.h>

#ifdef LG_BINARY

namespace lg::test {
namespace {

BinaryRun preview(const std::vector<std::string>& extra = {}) {
    std::vector<std::string> args{"--headless", "--scene", "AdPreview", "--quit-after", "26", "--seed", "3"};
    args.insert(args.end(), extra.begin(), extra.end());
    return runBinary(LG_BINARY, args);
}

TEST(AdPreviewRun, TourLogsEveryAdAsTheFacadeWordsIt) {
    const BinaryRun run = preview();
    ASSERT_EQ(run.exitCode, 0) << run.output;
    for (const char* line :
         {" info Interstitial ad1 loaded with response : \n",
          " info Interstitial ad2 loaded with response : \n",
          " info Interstitial ad3 loaded with response : \n", " info Rewarded ad loaded with response : \n",
          " info KorvaAds OnInitializationComplete\n", " info KorvaAds OnKorvaAdsAdLoaded\n",
          " info Interstitial ad1 full screen content closed.\n",
          " info Rewarded ad full screen content closed.\n", " info ad preview: the tour is over\n"})
        EXPECT_TRUE(run.prints(line)) << line << run.output;
    EXPECT_FALSE(run.prints(" error ")) << run.output;
}

TEST(AdPreviewRun, NoFillWritesTheFailureLinesAndTheGamePlaysOn) {
    TempFolder folder;
    folder.write("nofill.json",
                 R"({"ads": {"houseAds": {"nimbo": {"fillRate": 0}, "korva": {"fillRate": 0}}}})");
    const BinaryRun run = preview({"--settings", folder / "nofill.json"});
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_TRUE(run.prints(" error interstitial ad1 failed to load an ad with error : No fill"))
        << run.output;
    EXPECT_TRUE(run.prints(" error Rewarded ad failed to load an ad with error : No fill")) << run.output;
    EXPECT_TRUE(run.prints(" info KorvaAds OnKorvaAdsFailedToLoad")) << run.output;
    EXPECT_FALSE(run.prints("loaded with response")) << run.output;
}

TEST(AdPreviewRun, BrokenSettingsFileStopsTheRunNamingThePlace) {
    TempFolder folder;
    folder.write("bad.json", R"({"ads": {"_bannerPosition": "sideways"}})");
    const BinaryRun run = preview({"--settings", folder / "bad.json"});
    EXPECT_NE(run.exitCode, 0);
    EXPECT_TRUE(run.prints(folder / "bad.json" + ": /ads/_bannerPosition: \"sideways\" is not one of"))
        << run.output;
}

} // namespace
} // namespace lg::test

#endif

// The fridge's photos: the last twelve, newest first, numbered on across launches.

#include "game/gallery/PlateGallery.h"

#include "platform/headless/MemoryPhotoStore.h"

#include <gtest/gtest.h>

namespace lg::test {
namespace {

// Adds tiny photos to a gallery over a store in memory and checks which names remain and in what
// order. A new plate gets the highest kept number plus one, and once more than twelve are there
// the lowest numbers go. The count comes from the store, so a new gallery over the same store
// carries on. The shade marks which picture lies under which name.
platform::Image photo(std::uint8_t shade) {
    return platform::Image{2, 1, {shade, shade, shade, 255, shade, shade, shade, 255}};
}

// Every prune the frames would run, until none is left.
void pruneAll(PlateGallery& gallery) {
    while (gallery.pruneSome()) {
    }
}

TEST(PlateGallery, KeepsTheTwelveNewestShowsThemNewestFirstAndLeavesOtherPicturesAlone) {
    platform::MemoryPhotoStore store;
    ASSERT_TRUE(store.save("drawing", photo(1)).ok());
    PlateGallery gallery(store);
    EXPECT_TRUE(gallery.newestFirst().empty());
    for (int i = 1; i <= 14; ++i) {
        Result<std::string> name = gallery.add(photo(static_cast<std::uint8_t>(i)));
        ASSERT_TRUE(name) << name.error().describe();
        EXPECT_EQ(*name, "plate-" + std::string(i < 10 ? "00000" : "0000") + std::to_string(i));
    }
    const std::vector<std::string> shown = gallery.newestFirst();
    ASSERT_EQ(shown.size(), PlateGallery::kKept);
    EXPECT_EQ(shown.front(), "plate-000014");
    EXPECT_EQ(shown.back(), "plate-000003");
    EXPECT_FALSE(store.load("plate-000002")) << "the oldest went";
    Result<platform::Image> oldest = store.load("plate-000003");
    ASSERT_TRUE(oldest);
    EXPECT_EQ(oldest->rgba[0], 3);
    EXPECT_TRUE(store.load("drawing")) << "not a plate: kept";
}

TEST(PlateGallery, ANewLaunchNumbersOnFromTheNewestKeptEvenWithAGap) {
    platform::MemoryPhotoStore store;
    ASSERT_TRUE(store.save("plate-000007", photo(7)).ok());
    ASSERT_TRUE(store.save("plate-000003", photo(3)).ok());
    Result<std::string> name = PlateGallery(store).add(photo(8));
    ASSERT_TRUE(name);
    EXPECT_EQ(*name, "plate-000008");
    EXPECT_EQ(PlateGallery(store).newestFirst(),
              (std::vector<std::string>{"plate-000008", "plate-000007", "plate-000003"}));
}

TEST(PlateGallery, APhotoThatCannotBeKeptLosesNothingKeptBefore) {
    platform::MemoryPhotoStore store;
    PlateGallery gallery(store);
    for (int i = 0; i < 12; ++i)
        ASSERT_TRUE(gallery.add(photo(1)));
    EXPECT_FALSE(gallery.add(platform::Image{}));
    EXPECT_EQ(gallery.newestFirst().size(), 12u);
    EXPECT_EQ(gallery.newestFirst().back(), "plate-000001");
}

// A stray plate-999999 once pushed every later photo to a seven-digit name the fridge never
// lists, each overwriting the one before. Now the kept ones are numbered again from 1.
TEST(PlateGallery, TheLastNumberStartsTheNumbersAgainWithoutLosingOrHidingAPhoto) {
    platform::MemoryPhotoStore store;
    PlateGallery gallery(store);
    for (int i = 1; i <= 3; ++i)
        ASSERT_TRUE(gallery.add(photo(static_cast<std::uint8_t>(i))));
    ASSERT_TRUE(store.save("plate-999999", photo(99)).ok());
    for (int i = 4; i <= 6; ++i)
        ASSERT_TRUE(gallery.add(photo(static_cast<std::uint8_t>(i))));
    pruneAll(gallery);
    const std::vector<std::string> shown = gallery.newestFirst();
    ASSERT_EQ(shown, (std::vector<std::string>{"plate-000007", "plate-000006", "plate-000005", "plate-000004",
                                               "plate-000003", "plate-000002", "plate-000001"}));
    const std::uint8_t shades[] = {6, 5, 4, 99, 3, 2, 1}; // newest first, the stray in its place
    for (std::size_t i = 0; i < shown.size(); ++i) {
        Result<platform::Image> kept = store.load(shown[i]);
        ASSERT_TRUE(kept) << shown[i];
        EXPECT_EQ(kept->rgba[0], shades[i]) << shown[i];
    }
    EXPECT_EQ(store.list().size(), 7u) << "no name beyond six digits";
}

// Ten thousand photo-named files once went inside one frame: now a few go with each call, and
// the newest twelve are never among them.
TEST(PlateGallery, ACrowdedFolderIsPrunedAFewAtATime) {
    platform::MemoryPhotoStore store;
    for (long n = 1; n <= 2000; ++n)
        ASSERT_TRUE(store.save(PlateGallery::nameOf(n), photo(1)).ok());
    PlateGallery gallery(store);
    ASSERT_TRUE(gallery.add(photo(2)));
    EXPECT_EQ(store.list().size(), 2001u - PlateGallery::kRemovalsAtOnce);
    int calls = 0;
    while (gallery.pruneSome())
        ++calls;
    EXPECT_GT(calls, 400);
    EXPECT_EQ(store.list().size(), PlateGallery::kKept);
    EXPECT_EQ(gallery.newestFirst().front(), "plate-002001");
    EXPECT_EQ(gallery.newestFirst().back(), "plate-001990");
}

} // namespace
} // namespace lg::test

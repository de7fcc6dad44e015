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

TEST(PlateGallery, KeepsTheTwelveNewestShowsThemNewestFirstAndLeavesOtherPicturesAlone) {
    platform::MemoryPhotoStore store;
    ASSERT_EQ(store.save("drawing", photo(1)), "");
    PlateGallery gallery(store);
    EXPECT_TRUE(gallery.newestFirst().empty());
    // Fourteen plates are two too many: numbers 1 and 2 go, 3 to 14 stay.
    for (int i = 1; i <= 14; ++i) {
        std::string name;
        ASSERT_EQ(gallery.add(photo(static_cast<std::uint8_t>(i)), &name), "");
        // Numbers are padded to six digits: five zeros before 9, four before 10.
        EXPECT_EQ(name, "plate-" + std::string(i < 10 ? "00000" : "0000") + std::to_string(i));
    }
    const std::vector<std::string> shown = gallery.newestFirst();
    ASSERT_EQ(shown.size(), PlateGallery::kKept);
    EXPECT_EQ(shown.front(), "plate-000014");
    EXPECT_EQ(shown.back(), "plate-000003");
    platform::Image oldest;
    std::string error;
    EXPECT_FALSE(store.load("plate-000002", oldest, error)) << "the oldest went";
    ASSERT_TRUE(store.load("plate-000003", oldest, error));
    EXPECT_EQ(oldest.rgba[0], 3);
    EXPECT_TRUE(store.load("drawing", oldest, error)) << "not a plate: kept";
}

TEST(PlateGallery, ANewLaunchNumbersOnFromTheNewestKeptEvenWithAGap) {
    platform::MemoryPhotoStore store;
    ASSERT_EQ(store.save("plate-000007", photo(7)), "");
    // Saved after number 7, yet listed behind it: the number sets the order, not the time of
    // saving. The gap from 4 to 6 is not filled.
    ASSERT_EQ(store.save("plate-000003", photo(3)), "");
    std::string name;
    ASSERT_EQ(PlateGallery(store).add(photo(8), &name), "");
    EXPECT_EQ(name, "plate-000008");
    EXPECT_EQ(PlateGallery(store).newestFirst(),
              (std::vector<std::string>{"plate-000008", "plate-000007", "plate-000003"}));
}

TEST(PlateGallery, APhotoThatCannotBeKeptLosesNothingKeptBefore) {
    platform::MemoryPhotoStore store;
    PlateGallery gallery(store);
    for (int i = 0; i < 12; ++i)
        ASSERT_EQ(gallery.add(photo(1)), "");
    // The store refuses an empty image. The oldest plate may go only after the new one is saved,
    // or this failure would leave eleven.
    EXPECT_NE(gallery.add(platform::Image{}), "");
    EXPECT_EQ(gallery.newestFirst().size(), 12u);
    EXPECT_EQ(gallery.newestFirst().back(), "plate-000001");
}

} // namespace
} // namespace lg::test

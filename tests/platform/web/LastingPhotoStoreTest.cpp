// The browser's photo store: pictures kept in memory at once, handed on to a slow shelf that
// outlives the visit, and a visit that goes on when the shelf fails.

#include "platform/web/logic/LastingPhotoStore.h"

#include "game/gallery/PlateGallery.h"
#include "platform/headless/PngCodec.h"
#include "tests/platform/web/FakePhotoShelf.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace lg::test {
namespace {

using platform::Image;
using platform::LastingPhotoStore;

// A picture told apart by its width and its pixels.
Image picture(int width, std::uint8_t shade) {
    // Every byte starts at 255, so blue and alpha stay full while the loop sets red to the pixel's
    // index and green to the shade. The largest picture here has 30 x 3 = 90 pixels, so red does
    // not wrap and each pixel differs from the next.
    Image image{width, 3, std::vector<std::uint8_t>(static_cast<std::size_t>(width) * 3 * 4, 255)};
    for (std::size_t pixel = 0; pixel < image.rgba.size() / 4; ++pixel) {
        image.rgba[pixel * 4] = static_cast<std::uint8_t>(pixel);
        image.rgba[pixel * 4 + 1] = shade;
    }
    return image;
}

// One visit of the page: a store over the shelf's lasting contents, with its error lines.
struct Visit {
    // The error callback keeps a pointer to this visit, so a visit must stay where it was built.
    // The error list is declared before the store, so it exists before the store can report
    // anything and is destroyed after it.
    explicit Visit(FakePhotoShelf::Contents& lasting)
        : store(std::make_unique<FakePhotoShelf>(lasting),
                [this](const std::string& line) { errors.push_back(line); }),
          contents(lasting) {}
    // The shelf answers with what it holds.
    void shelfOpens() { contents.store->opened(contents.kept); }
    // A failed load marks the test as failed and gives an empty picture, so the caller's
    // comparison can go on without reading a missing result.
    Image loaded(const std::string& name) {
        Result<Image> out = store.load(name);
        EXPECT_TRUE(out) << out.error().describe();
        return out ? *out : Image{};
    }

    std::vector<std::string> errors;
    LastingPhotoStore store;
    FakePhotoShelf::Contents& contents;
};

std::vector<std::string> plateNames(int first, int last) {
    std::vector<std::string> names;
    char name[32];
    for (int n = first; n <= last; ++n) {
        // Zeros pad the number to six digits, so alphabetical order is also numerical order and
        // the result can be compared directly with the store's sorted list.
        std::snprintf(name, sizeof name, "plate-%06d", n);
        names.push_back(name);
    }
    return names;
}

TEST(LastingPhotoStore, TheNextVisitFindsTheLastTwelvePlatesWholeUnderTheirFileNames) {
    // The contents live outside the block below, so they remain when the first visit and its store
    // are gone.
    FakePhotoShelf::Contents shelf;
    {
        Visit first(shelf);
        first.shelfOpens();
        PlateGallery gallery(first.store);
        // Thirteen plates are one more than the gallery keeps, so the first must go. Plate n is n
        // pixels wide with shade n x 10, which lets plate 7 be recognised later as picture(7, 70).
        for (int n = 1; n <= 13; ++n)
            ASSERT_TRUE(gallery.add(picture(n, static_cast<std::uint8_t>(n * 10))));
        EXPECT_EQ(first.errors, std::vector<std::string>{});
    }
    ASSERT_EQ(shelf.kept.size(), 12u);
    EXPECT_EQ(shelf.kept.count("plate-000013.png"), 1u);
    EXPECT_EQ(shelf.kept.count("plate-000001.png"), 0u) << "the oldest beyond twelve is let go";
    EXPECT_TRUE(platform::decodePng(shelf.kept["plate-000007.png"])) << "the shelf holds PNG bytes";

    // Building the second visit points the shared contents at its new store. Until the shelf
    // answers, that store lists nothing, although twelve plates are already kept.
    Visit second(shelf);
    EXPECT_TRUE(second.store.loading());
    EXPECT_TRUE(second.store.list().empty());
    second.shelfOpens();
    EXPECT_FALSE(second.store.loading());
    EXPECT_EQ(second.store.list(), plateNames(2, 13));
    EXPECT_EQ(second.loaded("plate-000007").rgba, picture(7, 70).rgba);
    EXPECT_EQ(PlateGallery(second.store).newestFirst().front(), "plate-000013");
}

// The child may finish a plate (or the gallery let one go) before the shelf has answered.
TEST(LastingPhotoStore, ChangesMadeWhileLoadingWaitAndWinOverWhatWasKept) {
    FakePhotoShelf::Contents shelf;
    shelf.kept = {{"plate-000001.png", platform::encodePng(picture(1, 1))},
                  {"plate-000002.png", platform::encodePng(picture(2, 2))},
                  {"plate-000003.png", platform::encodePng(picture(3, 3))}};
    Visit visit(shelf);
    // The three changes cover a name the shelf already holds, a new name, and the removal of a
    // picture that the store has not yet seen.
    ASSERT_TRUE(visit.store.save("plate-000003", picture(30, 30)).ok());
    ASSERT_TRUE(visit.store.save("plate-000004", picture(4, 4)).ok());
    EXPECT_TRUE(visit.store.remove("plate-000001").ok());
    EXPECT_EQ(visit.store.list(), plateNames(3, 4)) << "this visit's photos are there at once";
    EXPECT_TRUE(shelf.calls.empty()) << "nothing reaches the shelf before it answers";

    visit.shelfOpens();
    // Of the kept 1, 2 and 3, the first was removed, the second is untouched and the third was
    // replaced. With the new fourth that leaves 2 to 4.
    EXPECT_EQ(visit.store.list(), plateNames(2, 4)) << "the one removed stays removed";
    EXPECT_EQ(visit.loaded("plate-000003").rgba, picture(30, 30).rgba);
    // The removal was made last but is expected first: the waiting changes arrive in the order of
    // their names, not in the order they were made.
    EXPECT_EQ(shelf.calls, (std::vector<std::string>{"erase plate-000001.png", "put plate-000003.png",
                                                     "put plate-000004.png"}));

    EXPECT_TRUE(visit.store.remove("plate-000002").ok());
    ASSERT_TRUE(visit.store.save("plate-000005", picture(5, 5)).ok());
    // Only the last two calls are compared, since the three from the opening come before them.
    EXPECT_EQ(std::vector<std::string>(shelf.calls.end() - 2, shelf.calls.end()),
              (std::vector<std::string>{"erase plate-000002.png", "put plate-000005.png"}))
        << "once open, each change goes on at once";
    EXPECT_EQ(visit.errors, std::vector<std::string>{});
}

TEST(LastingPhotoStore, ABrokenOrStrangeEntryOnTheShelfIsNeverAPhotoOfOurs) {
    FakePhotoShelf::Contents shelf;
    // The first entry has a good name but bytes that are no PNG. The last three hold good pictures
    // under keys that do not fit: another ending, a capital and a space, and no name before the
    // ending.
    shelf.kept = {{"plate-000001.png", {1, 2, 3}},
                  {"plate-000002.png", platform::encodePng(picture(2, 2))},
                  {"plate-000003.jpg", platform::encodePng(picture(3, 3))},
                  {"Plate 4.png", platform::encodePng(picture(4, 4))},
                  {".png", platform::encodePng(picture(5, 5))}};
    Visit visit(shelf);
    visit.shelfOpens();
    // The broken entry is still listed, because its name is good; its bytes are refused only when
    // it is loaded, with the shelf's key as the file.
    EXPECT_EQ(visit.store.list(), plateNames(1, 2));
    Result<Image> broken = visit.store.load("plate-000001");
    ASSERT_FALSE(broken);
    EXPECT_EQ(broken.error().file, "plate-000001.png");
    EXPECT_FALSE(visit.store.load("plate-000009"));
    Result<void> refused = visit.store.save("../prefs", picture(2, 2));
    ASSERT_FALSE(refused);
    EXPECT_EQ(refused.error().describe(), "\"../prefs\" is not a picture name");
    EXPECT_FALSE(visit.store.save("plate-000009", Image{}).ok());
    EXPECT_EQ(visit.store.list(), plateNames(1, 2)) << "a refused save keeps nothing";
}

// Private mode, a full disk, a broken database: one error line naming what failed, and the
// photos of this visit stay for this visit.
TEST(LastingPhotoStore, AShelfThatFailsCostsOneErrorLineAndThePhotosLastForThisVisit) {
    FakePhotoShelf::Contents shelf;
    {
        Visit visit(shelf);
        ASSERT_TRUE(visit.store.save("plate-000001", picture(1, 1)).ok());
        // The failure comes while a save is still waiting for the shelf, so that save must be
        // dropped without losing the picture from memory.
        shelf.store->unavailable("SecurityError: the operation is insecure");
        EXPECT_FALSE(visit.store.loading()) << "the fridge stops waiting";
        ASSERT_TRUE(visit.store.save("plate-000002", picture(2, 2)).ok());
        EXPECT_TRUE(visit.store.remove("plate-000001").ok());
        // The late answer offers a plate that this visit never saw; if it were merged, plate 7
        // would show up in the list.
        shelf.store->opened({{"plate-000007.png", platform::encodePng(picture(7, 7))}});
        EXPECT_EQ(visit.store.list(), plateNames(2, 2)) << "a late answer changes nothing";
        // Neither the save made before the failure nor the changes after it reach the shelf, and
        // together they add no second error line.
        EXPECT_TRUE(shelf.calls.empty());
        EXPECT_EQ(visit.errors,
                  std::vector<std::string>{"the page's photo store cannot be opened: SecurityError: "
                                           "the operation is insecure; the plates' photos last for "
                                           "this visit only"});
    }
    {
        // Nothing was put on the shelf in the first block, so this visit opens empty.
        Visit visit(shelf);
        visit.shelfOpens();
        ASSERT_TRUE(visit.store.save("plate-000001", picture(1, 1)).ok());
        // The fake shelf accepts every put, so the test delivers the refusal by hand, after the
        // save has already reported success.
        shelf.store->refused("plate-000001.png", "QuotaExceededError: the quota has been exceeded");
        EXPECT_EQ(visit.loaded("plate-000001").rgba, picture(1, 1).rgba)
            << "a refused photo is still on the fridge";
        EXPECT_TRUE(visit.store.remove("plate-000001").ok());
        // The same key is refused again, but now the picture has been removed. The second line
        // therefore leaves out that it lasts for this visit, as there is no picture left to last.
        shelf.store->refused("plate-000001.png", "InvalidStateError: the database is closing");
        EXPECT_EQ(visit.errors, (std::vector<std::string>{
                                    "the page's photo store refused plate-000001.png: QuotaExceededError: "
                                    "the quota has been exceeded; it lasts for this visit only",
                                    "the page's photo store refused plate-000001.png: InvalidStateError: "
                                    "the database is closing"}));
    }
}

} // namespace
} // namespace lg::test

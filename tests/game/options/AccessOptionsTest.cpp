// The play settings a grown-up chooses: their defaults, the range every stored value is
// brought into, what is written, and that they come back on the next launch.
#include "game/options/AccessOptions.h"

#include "engine/core/Log.h"
#include "engine/core/Prefs.h"
#include "platform/headless/MemoryPrefs.h"

#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <optional>
#include <string>

namespace lg {
namespace {

// Imitates launches in a row: each launch() builds new Prefs over a copy of what the previous
// store held, so a test can check what really persists.
class AccessOptionsTest : public ::testing::Test {
  protected:
    // A launch over the store the last launch left behind.
    Prefs& launch() {
        // Copied out first, because assigning prefs below destroys the old Prefs together with the
        // backend this pointer refers to. A null backend means a first launch with nothing stored.
        std::optional<std::string> left = backend ? backend->contents() : std::nullopt;
        auto owned = std::make_unique<platform::MemoryPrefsBackend>(left);
        // Taken before the move, after which owned is empty. The pointer doesn't own the backend;
        // it is good until prefs is replaced.
        backend = owned.get();
        prefs = std::make_unique<Prefs>(std::move(owned), log);
        return *prefs;
    }
    // Declared before prefs, which is given it, so it is destroyed after prefs.
    Log log;
    platform::MemoryPrefsBackend* backend = nullptr;
    std::unique_ptr<Prefs> prefs;
};

TEST_F(AccessOptionsTest, AFirstLaunchHasTheAgreedDefaultsAndStoresNothing) {
    Prefs& store = launch();
    const AccessOptions o = AccessOptions::read(store);
    EXPECT_FALSE(o.switchPlay);
    EXPECT_EQ(o.switchPaceMs, 2000);
    EXPECT_FALSE(o.switchByScreen);
    EXPECT_TRUE(o.bigTargets);
    EXPECT_TRUE(o.forgivingDrag);
    EXPECT_FALSE(o.calmScreen);
    EXPECT_EQ(o.musicVolume, 100);
    EXPECT_EQ(o.effectsVolume, 100);
    // Reading fills in defaults without writing them, so the store can still tell an untouched
    // option from a chosen one.
    EXPECT_TRUE(store.all().empty());
}

TEST_F(AccessOptionsTest, StoredValuesOutOfRangeAreBroughtBackIntoRange) {
    struct Case {
        const char* key;
        int stored;
        // A pointer to member lets one loop check different options: each row names the key to
        // store and the field it must arrive in.
        int AccessOptions::*field;
        int expected;
    };
    const Case cases[] = {
        {"SwitchPaceMs", 0, &AccessOptions::switchPaceMs, 1000},
        {"SwitchPaceMs", 999999, &AccessOptions::switchPaceMs, 5000},
        {"SwitchPaceMs", 3500, &AccessOptions::switchPaceMs, 3500},
        {"MusicVolume", -5, &AccessOptions::musicVolume, 0},
        {"MusicVolume", 400, &AccessOptions::musicVolume, 100},
        {"EffectsVolume", 37, &AccessOptions::effectsVolume, 37},
        {"EffectsVolume", -1, &AccessOptions::effectsVolume, 0},
    };
    for (const Case& c : cases) {
        // Makes the next launch a first one. Otherwise each case would start with the values
        // stored by the cases before it.
        backend = nullptr;
        Prefs& store = launch();
        store.setInt(c.key, c.stored);
        EXPECT_EQ(AccessOptions::read(store).*c.field, c.expected) << c.key << " " << c.stored;
    }
}

TEST_F(AccessOptionsTest, ChangedOptionsAreStoredUnderTheirKeysAndReadOnTheNextLaunch) {
    const AccessOptions was = AccessOptions::read(launch());
    AccessOptions chosen = was;
    chosen.switchPlay = true;
    chosen.switchPaceMs = 4000;
    chosen.switchByScreen = true;
    chosen.bigTargets = false;
    chosen.forgivingDrag = false;
    chosen.calmScreen = true;
    chosen.musicVolume = 30;
    chosen.effectsVolume = 0;
    // Every field differs from its default, so all eight keys must appear. The second argument is
    // what was read before the changes, and write() stores only what differs from it.
    chosen.write(*prefs, was);
    const std::map<std::string, int> expected{
        {"SwitchPlay", 1},    {"SwitchPaceMs", 4000}, {"SwitchByScreen", 1}, {"BigTargets", 0},
        {"ForgivingDrag", 0}, {"CalmScreen", 1},      {"MusicVolume", 30},   {"EffectsVolume", 0}};
    EXPECT_EQ(prefs->all(), expected);
    // This launch starts from the stored contents alone, so the equality covers the whole way
    // through write and read.
    EXPECT_EQ(AccessOptions::read(launch()), chosen);
}

TEST_F(AccessOptionsTest, OnlyTheOptionsThatChangedAreWrittenAndInRange) {
    const AccessOptions was = AccessOptions::read(launch());
    AccessOptions chosen = was;
    // write() brings the value into range before comparing: 250 becomes 100, equal to the 100 that
    // was read, so no key appears. The 60 below is in range and differs, so it is stored.
    chosen.musicVolume = 250;
    chosen.write(*prefs, was);
    EXPECT_EQ(prefs->all(), (std::map<std::string, int>{})) << "250 is 100, what was read: nothing changed";
    chosen.musicVolume = 60;
    chosen.write(*prefs, was);
    EXPECT_EQ(prefs->all(), (std::map<std::string, int>{{"MusicVolume", 60}}));
}

TEST_F(AccessOptionsTest, TheCalmScreenFollowsTheSystemUntilAGrownUpChoosesIt) {
    Prefs& store = launch();
    // The second argument is the system's wish, which decides only while no CalmScreen key is
    // stored.
    EXPECT_TRUE(AccessOptions::read(store, true).calmScreen);
    EXPECT_FALSE(AccessOptions::read(store, false).calmScreen);

    // A grown-up who changes something else leaves the calm screen to the system.
    const AccessOptions was = AccessOptions::read(store, true);
    AccessOptions louder = was;
    louder.effectsVolume = 50;
    // calmScreen is true in both sets, taken from the system, so it isn't written. Storing it here
    // would freeze the system's present answer as if it had been chosen.
    louder.write(store, was);
    EXPECT_FALSE(store.hasKey("CalmScreen"));

    AccessOptions lively = AccessOptions::read(store, true);
    const AccessOptions before = lively;
    // Now the option differs from what was read, so the key is stored as 0.
    lively.calmScreen = false;
    lively.write(store, before);
    // The system still asks for calm, but the stored 0 carried into this launch outranks it.
    EXPECT_FALSE(AccessOptions::read(launch(), true).calmScreen) << "the grown-up's answer wins";
}

TEST_F(AccessOptionsTest, VolumesGiveGainsFromSilentToFull) {
    // No store is needed: the gains come from the fields alone, as hundredths, so 55 gives 0.55.
    AccessOptions o;
    o.musicVolume = 0;
    o.effectsVolume = 55;
    EXPECT_FLOAT_EQ(o.musicGain(), 0.0f);
    EXPECT_FLOAT_EQ(o.effectsGain(), 0.55f);
}

} // namespace
} // namespace lg

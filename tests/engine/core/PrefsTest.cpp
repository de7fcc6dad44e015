/*
 * Exercises the preference store over an in-memory backend: fallbacks, writing on each change,
 * text that does not parse and a backend that refuses writes. The store owns the backend, but the
 * fixture keeps a plain pointer to it, so a test can read the raw text or make writes fail while
 * the store is in use. Log lines are collected as well, since several cases depend on how often a
 * problem is reported.
 */
#include "engine/core/Prefs.h"

#include "engine/core/Log.h"
#include "engine/core/PrefsText.h"
#include "platform/headless/MemoryPrefs.h"

#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace lg {
namespace {

// A store over a memory backend that the test can still look into, with the log's lines.
class PrefsTest : public ::testing::Test {
  protected:
    PrefsTest() {
        log.addSink([this](const LogLine& line) { lines.push_back(line); });
    }

    // With no argument the backend has no contents at all, which is the first-run case. Opening
    // again replaces the previous store, so a reference returned earlier is no longer valid.
    Prefs& open(std::optional<std::string> contents = std::nullopt) {
        auto owned = std::make_unique<platform::MemoryPrefsBackend>(std::move(contents));
        // Taken before the move below, which leaves the unique pointer empty.
        backend = owned.get();
        prefs = std::make_unique<Prefs>(std::move(owned), log);
        return *prefs;
    }
    std::map<std::string, int> stored() const {
        // A store that was never written also reads as an empty map here; tests that need the
        // difference look at contents() directly.
        if (!backend->contents()) return {};
        const PrefsText::Parsed parsed = PrefsText::parse(*backend->contents());
        EXPECT_FALSE(parsed.error);
        return parsed.values;
    }
    std::vector<std::string> errorLines() const {
        std::vector<std::string> errors;
        for (const LogLine& line : lines)
            if (line.level == LogLevel::Error) errors.push_back(line.text);
        return errors;
    }

    Log log;
    std::vector<LogLine> lines;
    platform::MemoryPrefsBackend* backend = nullptr;
    // Declared last so that it is destroyed first, while the log it was given still exists.
    std::unique_ptr<Prefs> prefs;
};

TEST_F(PrefsTest, AnAbsentKeyReadsAsZeroOrTheFallback) {
    Prefs& p = open();
    EXPECT_EQ(p.getInt("GameSound"), 0);
    EXPECT_EQ(p.getInt("GameSound", 1), 1);
    EXPECT_FALSE(p.hasKey("GameSound"));
}

TEST_F(PrefsTest, AStoredZeroIsAKeyAndBeatsTheFallback) {
    Prefs& p = open();
    p.setInt("ConsentSet", 0);
    EXPECT_TRUE(p.hasKey("ConsentSet"));
    // The fallback is for absent keys only, so a stored 0 must not be mistaken for one.
    EXPECT_EQ(p.getInt("ConsentSet", 1), 0);
}

TEST_F(PrefsTest, EverySetAndDeleteIsWrittenThroughAtOnce) {
    Prefs& p = open();
    p.setInt("GameSound", 1);
    // Read from the backend's text and not from the store, which proves the value was written
    // without a separate save call.
    EXPECT_EQ(stored(), (std::map<std::string, int>{{"GameSound", 1}}));
    p.setInt("adShownOne", 1);
    p.setInt("GameSound", 0);
    EXPECT_EQ(stored(), (std::map<std::string, int>{{"GameSound", 0}, {"adShownOne", 1}}));
    p.deleteKey("GameSound");
    EXPECT_EQ(stored(), (std::map<std::string, int>{{"adShownOne", 1}}));
    EXPECT_FALSE(p.hasKey("GameSound"));
    EXPECT_TRUE(lines.empty());
}

TEST_F(PrefsTest, DeletingAnAbsentKeyWritesNothing) {
    Prefs& p = open();
    p.deleteKey("nothing");
    // Still no contents: even writing an empty store would have created some.
    EXPECT_FALSE(backend->contents());
}

TEST_F(PrefsTest, ReadsTheStoredValuesWhenItOpens) {
    Prefs& p = open(PrefsText::encode({{"PrivacyPanelShownOnce", 1}, {"level", -5}}));
    EXPECT_EQ(p.getInt("PrivacyPanelShownOnce"), 1);
    EXPECT_EQ(p.getInt("level"), -5);
    EXPECT_EQ(p.all().size(), 2u);
    EXPECT_TRUE(lines.empty());
}

TEST_F(PrefsTest, AMissingStoreStartsEmptyWithoutAWord) {
    Prefs& p = open();
    EXPECT_TRUE(p.all().empty());
    EXPECT_TRUE(lines.empty());
    EXPECT_TRUE(p.saving());
}

TEST_F(PrefsTest, ACorruptStoreStartsEmptyWithOneErrorNamingThePlaceAndIsKept) {
    const std::string bad = "lgprefs 1\n\"GameSound\" one\n";
    Prefs& p = open(bad);
    EXPECT_TRUE(p.all().empty());
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].level, LogLevel::Error);
    // Finding the text at position 0 means that the line starts with it.
    EXPECT_EQ(lines[0].text.rfind("memory: 2:13: expected an integer value", 0), 0u) << lines[0].text;
    EXPECT_NE(lines[0].text.find("kept as memory copy 1"), std::string::npos) << lines[0].text;
    EXPECT_EQ(backend->kept(), std::vector<std::string>{bad});
    // The bad text stays until the next set writes a fresh store.
    EXPECT_EQ(backend->contents(), bad);
    p.setInt("GameSound", 1);
    EXPECT_EQ(stored(), (std::map<std::string, int>{{"GameSound", 1}}));
}

TEST_F(PrefsTest, ABadStoreThatCannotBeKeptIsNeverOverwritten) {
    const std::string bad = "garbage";
    auto owned = std::make_unique<platform::MemoryPrefsBackend>(bad);
    // Must come before the store is built, because the copy of the bad text is attempted on
    // opening.
    owned->setWritable(false);
    backend = owned.get();
    Prefs p(std::move(owned), log);
    ASSERT_EQ(errorLines().size(), 1u);
    EXPECT_NE(errorLines()[0].find("not saved this run"), std::string::npos) << errorLines()[0];
    EXPECT_FALSE(p.saving());
    // Writing would work again now, but the bad text has no copy, so the store must still leave it
    // alone. The new value lives in memory only.
    backend->setWritable(true);
    p.setInt("GameSound", 1);
    EXPECT_EQ(p.getInt("GameSound"), 1);
    EXPECT_EQ(backend->contents(), bad);
    EXPECT_EQ(lines.size(), 1u);
}

TEST_F(PrefsTest, FailedWritesLogOnceKeepTheValueAndLogAgainAfterARecovery) {
    Prefs& p = open();
    backend->setWritable(false);
    p.setInt("a", 1);
    p.setInt("b", 2);
    EXPECT_EQ(p.getInt("a"), 1);
    EXPECT_EQ(p.getInt("b"), 2);
    // Two failed writes give one line, so a full disk would not flood the log.
    ASSERT_EQ(errorLines().size(), 1u);
    EXPECT_NE(errorLines()[0].find("memory: cannot save the preferences (the memory store is not writable)"),
              std::string::npos)
        << errorLines()[0];

    backend->setWritable(true);
    p.setInt("c", 3);
    // The write that succeeds carries the whole store, including the two values that failed to
    // save earlier.
    EXPECT_EQ(stored(), (std::map<std::string, int>{{"a", 1}, {"b", 2}, {"c", 3}}));
    backend->setWritable(false);
    p.setInt("d", 4);
    // The success in between makes the next failure worth a new line, the second in all.
    EXPECT_EQ(errorLines().size(), 2u);
}

TEST_F(PrefsTest, TheMemoryBackendOfTheEngineStartsEmptyAndKeepsSets) {
    Prefs p(platform::memoryPrefs(), log);
    p.setInt("x", 9);
    EXPECT_EQ(p.getInt("x"), 9);
    EXPECT_TRUE(lines.empty());
}

} // namespace
} // namespace lg

/*
 * Runs Prefs over a store file in a temporary folder and checks what ends up on disk, in memory
 * and in the log. A test puts something at the path or leaves it empty, opens the store, sets
 * values, then compares file bytes, folder entries and the collected error lines. The store is
 * read when it is opened and written whole on a set, by way of a ".tmp" file beside it. A missing
 * file is normal and quiet, a corrupt one is copied aside, and one that cannot be read as a small
 * regular file turns saving off for the run.
 */
#include "platform/headless/FilePrefs.h"

#include "engine/core/Log.h"
#include "engine/core/Prefs.h"
#include "engine/core/PrefsText.h"
#include "platform/SmallFile.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <iterator>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace lg {
namespace {

namespace fs = std::filesystem;

// A fresh folder for the store, removed afterwards, and the log's error lines.
class PrefsFile : public ::testing::Test {
  protected:
    // The path is built from the folder, so the folder must stay declared before it. The sink
    // keeps error lines alone, so an empty list says nothing about lines of other levels.
    PrefsFile() : folder(makeFolder()), path((folder / "prefs.txt").string()) {
        log.addSink([this](const LogLine& line) {
            if (line.level == LogLevel::Error) errors.push_back(line.text);
        });
    }
    ~PrefsFile() override {
        // The overload with an error code does not throw when the removal fails; an exception
        // leaving a destructor would end the whole test run.
        std::error_code ignored;
        fs::remove_all(folder, ignored);
    }

    // Opening again reads the file anew, which stands for a restart of the game. The path is taken
    // at the call, so a test may change it first.
    std::unique_ptr<Prefs> open() { return std::make_unique<Prefs>(platform::filePrefs(path), log); }
    // Binary mode keeps the bytes exact. A file that cannot be opened reads as an empty string,
    // the same as an empty file.
    static std::string readFile(const fs::path& file) {
        std::ifstream in(file, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    static void writeFile(const fs::path& file, const std::string& contents) {
        // The temporary stream closes at the end of the statement, so the contents are in the file
        // before the next line runs.
        std::ofstream(file, std::ios::binary) << contents;
    }
    std::vector<std::string> folderEntries() const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(folder))
            names.push_back(entry.path().filename().string());
        // A directory iterator gives entries in no set order, so they are sorted before being
        // compared.
        std::sort(names.begin(), names.end());
        return names;
    }

    fs::path folder;
    std::string path;
    Log log;
    std::vector<std::string> errors;

  private:
    static fs::path makeFolder() {
        std::string pattern = (fs::temp_directory_path() / "lg-prefs-XXXXXX").string();
        // mkdtemp writes the unique name over the six X's in the string itself, so it needs a
        // writable buffer, and it creates the folder too.
        if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a temp folder");
        return pattern;
    }
};

TEST_F(PrefsFile, AMissingFileStartsEmptyQuietlyAndIsCreatedByTheFirstSet) {
    auto prefs = open();
    EXPECT_TRUE(prefs->all().empty());
    // Opening alone creates nothing; the first set does.
    EXPECT_FALSE(fs::exists(path));
    prefs->setInt("GameSound", 1);
    EXPECT_EQ(readFile(path), "lgprefs 1\n\"GameSound\" 1\n");
    EXPECT_TRUE(errors.empty());
}

TEST_F(PrefsFile, ValuesSurviveARestartAndNoTemporaryFileIsLeft) {
    {
        auto prefs = open();
        prefs->setInt("PrivacyPanelShownOnce", 1);
        prefs->setInt("ConsentSet", 0);
        prefs->setInt("adShownTwo", 1);
    }
    auto again = open();
    // ConsentSet was stored as 0 and has to come back as an entry, not vanish as if it had not
    // been set.
    EXPECT_EQ(again->all(), (std::map<std::string, int>{
                                {"ConsentSet", 0}, {"PrivacyPanelShownOnce", 1}, {"adShownTwo", 1}}));
    EXPECT_EQ(folderEntries(), std::vector<std::string>{"prefs.txt"});
    EXPECT_TRUE(errors.empty());
}

TEST_F(PrefsFile, ALeftoverTemporaryFileFromACrashChangesNothing) {
    writeFile(path, PrefsText::encode({{"a", 1}}));
    // The leftover holds another value for "a" and a line cut short. Reading it would give 2 or an
    // error; instead "a" stays 1 and the next save replaces the leftover.
    writeFile(path + ".tmp", "lgprefs 1\n\"a\" 2\n\"half");
    auto prefs = open();
    EXPECT_EQ(prefs->getInt("a"), 1);
    prefs->setInt("b", 2);
    EXPECT_EQ(readFile(path), PrefsText::encode({{"a", 1}, {"b", 2}}));
    EXPECT_EQ(folderEntries(), std::vector<std::string>{"prefs.txt"});
}

TEST_F(PrefsFile, ACorruptFileIsKeptBesideItWithOneErrorLine) {
    // The third line has 13 characters and no closing quote, so the error points just past its
    // end, at 3:14. The good GameSound line before it is dropped as well: a store is taken whole
    // or not at all.
    const std::string bad = "lgprefs 1\n\"GameSound\" 1\n\"ConsentSet 1\n";
    writeFile(path, bad);
    auto prefs = open();
    EXPECT_TRUE(prefs->all().empty());
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0],
              path +
                  ": 3:14: the key has no closing quote; preferences start empty, the bad store is kept as " +
                  path + ".corrupt-1");
    EXPECT_EQ(readFile(path + ".corrupt-1"), bad);
    EXPECT_EQ(readFile(path), bad); // until the next set replaces it
    prefs->setInt("GameSound", 0);
    EXPECT_EQ(readFile(path), PrefsText::encode({{"GameSound", 0}}));
    EXPECT_EQ(readFile(path + ".corrupt-1"), bad);
}

TEST_F(PrefsFile, AnEarlierKeptCopyIsNeverOverwritten) {
    writeFile(path, "first bad");
    // The returned Prefs is thrown away, since opening is enough to make the kept copy. The second
    // copy finds number 1 taken and gets number 2.
    open();
    writeFile(path, "second bad");
    open();
    EXPECT_EQ(readFile(path + ".corrupt-1"), "first bad");
    EXPECT_EQ(readFile(path + ".corrupt-2"), "second bad");
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_NE(errors[1].find("kept as " + path + ".corrupt-2"), std::string::npos) << errors[1];
}

// What a child's device, a script or a mistyped --prefs can put at the store's path. None of it
// is read past its size or blocked on, and none of it is replaced: the game plays on in memory.
TEST_F(PrefsFile, AStoreThatIsNotARegularFileOrTooLargeIsLeftAloneForTheRun) {
    struct Case {
        const char* what;
        std::function<void(const std::string&)> make;
        std::string reason;
    };
    // Each entry would go wrong in its own way if simply opened and read: /dev/null looks like an
    // empty store, /dev/zero never ends, and a FIFO without a writer blocks. The last one exceeds
    // the limit by the header and its newline.
    const std::vector<Case> cases = {
        {"a folder", [](const std::string& p) { fs::create_directory(p); }, "not a regular file"},
        {"a character device", [](const std::string& p) { fs::create_symlink("/dev/null", p); },
         "not a regular file"},
        {"an endless device", [](const std::string& p) { fs::create_symlink("/dev/zero", p); },
         "not a regular file"},
        {"a FIFO nobody writes to", [](const std::string& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); },
         "not a regular file"},
        {"a store past the size limit",
         [](const std::string& p) {
             writeFile(p, std::string(PrefsText::kHeader) + "\n" +
                              std::string(platform::kMaxSmallFileBytes, '\n'));
         },
         "larger than 1048576 bytes"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The case's index, from its address in the vector, gives it a path of its own, store-0 to
        // store-4. This needs the loop to take cases by reference.
        path = (folder / (std::string("store-") + std::to_string(&c - cases.data()))).string();
        c.make(path);
        struct stat before {};
        // lstat looks at the link itself, not its target, so a link replaced by a regular file
        // would show.
        ASSERT_EQ(::lstat(path.c_str(), &before), 0);
        errors.clear();
        auto prefs = open();
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_EQ(errors[0], path + ": cannot read the store (" + c.reason +
                                 "); preferences start empty and are not saved this run, so the store stays "
                                 "as it is");
        // This set changes memory but must not touch the disk or log again; the error count is
        // still 1 at the end.
        prefs->setInt("GameSound", 1);
        EXPECT_EQ(prefs->getInt("GameSound"), 1);
        struct stat after {};
        ASSERT_EQ(::lstat(path.c_str(), &after), 0);
        EXPECT_EQ(after.st_mode, before.st_mode) << "the path is still what it was";
        // A new file renamed over the path would have another inode, even if its mode were the
        // same.
        EXPECT_EQ(after.st_ino, before.st_ino);
        EXPECT_FALSE(fs::exists(path + ".tmp"));
        EXPECT_EQ(errors.size(), 1u);
    }
}

// Something put at the path after the store was found missing is not replaced either.
TEST_F(PrefsFile, AWriteNeverReplacesWhatIsNotARegularFile) {
    // The path is still empty here, so saving is on for this run and the check has to happen again
    // at the write.
    auto prefs = open();
    fs::create_symlink("/dev/null", path);
    prefs->setInt("a", 1);
    EXPECT_TRUE(fs::is_symlink(path));
    EXPECT_FALSE(fs::exists(path + ".tmp"));
    ASSERT_EQ(errors.size(), 1u);
    // Searching backwards from position 0 can match only at the start, so this tests a prefix and
    // leaves the rest of the message open.
    EXPECT_EQ(errors[0].rfind(path + ": cannot save the preferences (" + path + " is not a regular file", 0),
              0u)
        << errors[0];

    fs::remove(path);
    // Now the store's path is free but the temporary name is taken. Opening a FIFO for writing can
    // block until a reader comes, so the save has to give up and leave it there.
    ASSERT_EQ(::mkfifo((path + ".tmp").c_str(), 0600), 0); // a leftover that is no file of ours
    prefs->setInt("b", 2);
    EXPECT_FALSE(fs::exists(path));
    EXPECT_EQ(fs::status(path + ".tmp").type(), fs::file_type::fifo);
}

TEST_F(PrefsFile, AFolderThatCannotBeWrittenLogsOnceAndKeepsTheValues) {
    path = (folder / "missing" / "prefs.txt").string();
    auto prefs = open();
    // A file in a missing folder reads as a missing file, so the trouble shows at the first save
    // and not at opening.
    EXPECT_TRUE(errors.empty());
    prefs->setInt("a", 1);
    prefs->setInt("b", 2);
    EXPECT_EQ(prefs->getInt("a"), 1);
    EXPECT_EQ(prefs->getInt("b"), 2);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].rfind(path + ": cannot save the preferences (cannot create " + path + ".tmp: ", 0),
              0u)
        << errors[0];
    fs::create_directory(folder / "missing");
    prefs->setInt("c", 3);
    // A save writes the whole map, so the values of the two failed saves reach the file with the
    // third.
    EXPECT_EQ(readFile(path), PrefsText::encode({{"a", 1}, {"b", 2}, {"c", 3}}));
}

TEST_F(PrefsFile, ABareFileNameLivesInTheCurrentFolder) {
    const fs::path before = fs::current_path();
    // The current folder belongs to the whole process, so it is put back before the checks and
    // before the fixture removes the temporary folder.
    fs::current_path(folder);
    {
        Prefs prefs(platform::filePrefs("bare.txt"), log);
        prefs.setInt("a", 1);
    }
    fs::current_path(before);
    EXPECT_EQ(readFile(folder / "bare.txt"), PrefsText::encode({{"a", 1}}));
    EXPECT_TRUE(errors.empty());
}

} // namespace
} // namespace lg

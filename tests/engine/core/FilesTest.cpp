/*
 * Checks the helpers that tell files from folders, join paths and list files by extension. The
 * fixture gives each test a fresh temporary folder holding one subfolder and removes it
 * afterwards, while the path-joining test works on strings alone.
 */
#include "engine/core/Files.h"

#include <cstdio>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>

namespace lg {
namespace {

class FilesTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The test's name is part of the path, so tests running side by side do not share a
        // folder.
        folder_ =
            (std::filesystem::temp_directory_path() /
             ("lg-files-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name())))
                .string();
        // Clears what an aborted earlier run may have left behind.
        std::filesystem::remove_all(folder_);
        // A folder with a file's extension, so a check that went by the name alone would fail.
        std::filesystem::create_directories(folder_ + "/sub.json");
    }
    void TearDown() override { std::filesystem::remove_all(folder_); }
    void touch(const std::string& name) const {
        std::FILE* file = std::fopen((folder_ + "/" + name).c_str(), "wb");
        ASSERT_NE(file, nullptr);
        std::fclose(file);
    }
    std::string folder_;
};

TEST_F(FilesTest, TellsFilesFromFoldersAndFromNothing) {
    touch("a.json");
    EXPECT_TRUE(isFile(folder_ + "/a.json"));
    EXPECT_FALSE(isFolder(folder_ + "/a.json"));
    EXPECT_TRUE(isFolder(folder_ + "/sub.json"));
    EXPECT_FALSE(isFile(folder_ + "/sub.json"));
    EXPECT_FALSE(isFile(folder_ + "/missing"));
    EXPECT_FALSE(isFolder(folder_ + "/missing"));
    EXPECT_FALSE(isFile(""));
}

TEST(Files, JoinsAPathAsTheFileSystemWould) {
    struct Case {
        const char* folder;
        const char* relative;
        const char* joined;
    };
    // An absolute second part replaces the folder, and an empty one leaves a trailing separator.
    for (const Case& c :
         {Case{"assets", "scenes/a.json", "assets/scenes/a.json"}, Case{"assets/", "a", "assets/a"},
          Case{"", "a", "a"}, Case{"assets", "/abs/a", "/abs/a"}, Case{"assets", "", "assets/"}})
        EXPECT_EQ(joinPath(c.folder, c.relative), c.joined) << c.folder << " + " << c.relative;
}

TEST_F(FilesTest, ListsTheStemsOfTheFilesWithAnExtensionSorted) {
    for (const char* name : {"b.json", "a.json", "c.txt", ".json", "d.json.bak"})
        touch(name);
    // The folder sub.json, the bare ".json" and "d.json.bak" are all left out, and "a" comes first
    // although "b" was created before it.
    EXPECT_EQ(fileStems(folder_, ".json"), (std::vector<std::string>{"a", "b"}));
    EXPECT_TRUE(fileStems(folder_ + "/missing", ".json").empty());
}

} // namespace
} // namespace lg

/*
 * Checks the engine's error reporting: how Error::describe() joins file, place and message, how
 * Result carries either a value or an Error, and how readWholeFile() returns one or the other.
 */
#include "engine/core/Result.h"

#include "engine/core/Files.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>

namespace lg::test {
namespace {

TEST(ErrorText, NamesTheFileAndThePlaceLeavingOutWhatIsNotKnown) {
    struct Case {
        Error error;
        std::string text;
    };
    // An empty file or place is dropped together with its ": " separator, so no stray colon is
    // left.
    const Case cases[] = {
        {{"scenes/Menu.json", "3:14", "unexpected ']'"}, "scenes/Menu.json: 3:14: unexpected ']'"},
        {{"atlas.json", "", "cannot read the file"}, "atlas.json: cannot read the file"},
        {{"", "/nodes/2", "missing \"name\""}, "/nodes/2: missing \"name\""},
        {{"", "", "no scene"}, "no scene"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.error.describe(), c.text);
}

TEST(Results, HoldAValueOrAnError) {
    Result<int> value = 4;
    ASSERT_TRUE(value.ok());
    EXPECT_EQ(*value, 4);
    Result<int> failed = Error{"f", "1:1", "bad"};
    ASSERT_FALSE(failed);
    EXPECT_EQ(failed.error().what, "bad");
    // With no value to hold, a default-made Result<void> means success.
    Result<void> done;
    EXPECT_TRUE(done.ok());
    Result<void> refused = Error{"", "", "no"};
    EXPECT_FALSE(refused.ok());
    EXPECT_EQ(refused.error().describe(), "no");
}

TEST(WholeFile, ReadsEveryByteOrSaysWhichFileCannotBeRead) {
    const std::string path = (std::filesystem::temp_directory_path() / "lg_whole_file_test.bin").string();
    // The length is given because the nul byte would end the literal early. The line end and the
    // nul show that the file is read as binary.
    const std::string bytes("line\r\n\0tail", 11);
    // The temporary stream closes at the end of this statement, so the bytes are on disk before
    // the read.
    std::ofstream(path, std::ios::binary) << bytes;
    Result<std::string> read = readWholeFile(path);
    // Removed before the assertions, so a failing one leaves no file behind. The second read below
    // relies on the path being gone.
    std::filesystem::remove(path);
    ASSERT_TRUE(read.ok()) << read.error().describe();
    EXPECT_EQ(*read, bytes);

    Result<std::string> missing = readWholeFile(path);
    ASSERT_FALSE(missing.ok());
    EXPECT_EQ(missing.error().describe(), path + ": cannot read the file");
}

} // namespace
} // namespace lg::test

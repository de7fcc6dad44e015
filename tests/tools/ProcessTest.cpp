#include "tools/Process.h"

#include <gtest/gtest.h>

namespace lg::test {
namespace {

TEST(Process, RunsAProgramWithItsArgumentsAsTheyAre) {
    std::string error;
    // Through a shell this would run a second command; as one argument it is just a word.
    EXPECT_TRUE(tools::runProgram({"test", "a; false", "=", "a; false"}, error)) << error;
}

TEST(Process, ReportsAFailingOrMissingProgram) {
    std::string error;
    EXPECT_FALSE(tools::runProgram({"false"}, error));
    EXPECT_EQ(error, "false failed with exit code 1");
    EXPECT_FALSE(tools::runProgram({"/nonexistent/rsvg-convert", "x.svg"}, error));
    EXPECT_NE(error.find("/nonexistent/rsvg-convert: cannot start"), std::string::npos) << error;
    EXPECT_FALSE(tools::runProgram({}, error));
}

} // namespace
} // namespace lg::test

// Runs under node in the web build's toolchain (tests/web/compat.test.mjs): the shims of
// platform/web/LibcxxCompat.h agree with what the native standard library answers. Prints one
// line per disagreement and exits 1 if there is any.
#include <charconv>
#include <cstdio>
#include <cstring>
#include <string>
#include <system_error>
#include <vector>

namespace {

// Raised by expect alone; it decides both the closing line and the exit code.
int faults = 0;

// Carries on after a failure, so one run lists all disagreements.
void expect(bool good, const std::string& what) {
    if (good) return;
    std::printf("FAIL %s\n", what.c_str());
    ++faults;
}

// to_chars writes no terminating zero, so the text is taken up to result.ptr. The value must stay
// a float: widened to double, 0.1f would need many more digits to be exact.
void shortestFloat(float value, const char* expected) {
    char text[32];
    const auto result = std::to_chars(text, text + sizeof text, value);
    const std::string got(text, result.ptr);
    expect(result.ec == std::errc() && got == expected, "to_chars: " + got + " for " + expected);
}

// `value` starts at -1 to show that a failed parse leaves it alone, so expectedValue counts only
// on success. expectedUsed is the number of characters consumed, which can be above zero even on
// an error.
void readDouble(const char* text, std::errc expectedError, double expectedValue, int expectedUsed) {
    double value = -1;
    const auto result = std::from_chars(text, text + std::strlen(text), value);
    const bool valueGood = expectedError == std::errc() ? value == expectedValue : value == -1;
    expect(result.ec == expectedError && valueGood && result.ptr - text == expectedUsed,
           std::string("from_chars \"") + text + "\"");
}

} // namespace

int main() {
    shortestFloat(0.5f, "0.5");
    shortestFloat(0.016666668f, "0.016666668");
    shortestFloat(0.1f, "0.1");
    shortestFloat(-2.25f, "-2.25");
    shortestFloat(1e-7f, "1e-07");
    // "0.125" needs five characters and only three are there.
    char tiny[3];
    expect(std::to_chars(tiny, tiny + sizeof tiny, 0.125f).ec == std::errc::value_too_large,
           "to_chars: no room");

    readDouble("12.5", std::errc(), 12.5, 4);
    readDouble("-3e2", std::errc(), -300, 4);
    readDouble("7abc", std::errc(), 7, 1);
    // The default format knows no hex prefix, so parsing ends at the 'x' with the zero already
    // read.
    readDouble("0x10", std::errc(), 0, 1);
    // Unlike strtod, from_chars skips no leading space and takes no plus sign.
    readDouble(" 1", std::errc::invalid_argument, 0, 0);
    readDouble("+1", std::errc::invalid_argument, 0, 0);
    readDouble("-", std::errc::invalid_argument, 0, 0);
    readDouble("", std::errc::invalid_argument, 0, 0);
    // A number too large for a double still counts as read: all five characters are consumed,
    // though the value is not stored.
    readDouble("1e999", std::errc::result_out_of_range, 0, 5);

    const std::vector<int> numbers{1, 2, 3, 2};
    // any_of and none_of are each tried with both outcomes, so a shim with a fixed answer would be
    // caught.
    expect(std::ranges::any_of(numbers, [](int n) { return n > 2; }), "ranges::any_of");
    expect(!std::ranges::any_of(numbers, [](int n) { return n > 3; }), "ranges::any_of, none");
    expect(std::ranges::none_of(numbers, [](int n) { return n > 3; }), "ranges::none_of");
    expect(!std::ranges::none_of(numbers, [](int n) { return n > 2; }), "ranges::none_of, one");
    expect(std::ranges::count_if(numbers, [](int n) { return n == 2; }) == 2, "ranges::count_if");
    expect(std::ranges::find(numbers, 3) - numbers.begin() == 2, "ranges::find");
    // No match has to give the end iterator.
    expect(std::ranges::find_if(numbers, [](int n) { return n > 5; }) == numbers.end(), "ranges::find_if");

    // The first format has no placeholder, and printf ignores the spare argument.
    std::printf(faults == 0 ? "all agree\n" : "%d disagree\n", faults);
    return faults == 0 ? 0 : 1;
}

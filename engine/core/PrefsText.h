#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace lg {

// The text form of a preference store:
//
//   lgprefs 1
//   "GameSound" 1
//   "say \"hi\"\n" -3
//
// A header line, then one line per key in key order: the key in double quotes, one space,
// the value as a decimal 32-bit integer. Every line ends in '\n'. Inside the quotes a quote,
// a backslash, a newline, a carriage return and a tab are written \" \\ \n \r \t, any other
// byte below 0x20 and 0x7f as \xHH, and every other byte (UTF-8 included) as it is. A line
// format rather than JSON so that every fault has a line and column and a cut-short file
// shows at once. Anything else is a corrupt store.
class PrefsText {
  public:
    struct Error {
        int line = 0;   // 1-based
        int column = 0; // 1-based, in bytes
        std::string what;
    };
    struct Parsed {
        std::map<std::string, int> values;
        std::optional<Error> error;
    };

    static std::string encode(const std::map<std::string, int>& values);
    static Parsed parse(std::string_view text);

    static constexpr std::string_view kHeader = "lgprefs 1";

  private:
    static void appendQuoted(std::string& out, const std::string& key);
};

} // namespace lg

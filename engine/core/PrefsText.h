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
// the value as a decimal 32-bit integer. Every line ends in '\n'. Inside the quotes the
// escapes \" \\ \n \r \t stand for themselves and \xHH for any other byte below 0x20 or 0x7f; all other
// bytes (UTF-8 included) appear as they are. Anything else is a corrupt store.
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

#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace lg {

// A language the game ships a string table for.
struct Language {
    const char* tag; // BCP 47, the table's file name: "pt-BR"
    int storedCode;  // its value in the preference store; never reused or renumbered
};

namespace languages {

constexpr const char* kFallback = "en";
// The preference key of the language a grown-up chose; absent: the system's.
constexpr const char* kPrefsKey = "Language";

// Every shipped language, in the order the grown-ups' panel steps through them.
std::span<const Language> all();

// The shipped language that serves a requested one: an exact tag, else its first subtag
// ("de-AT", "de_CH.UTF-8" and "DE" all give "de"), with Portuguese and Chinese mapped to
// the one variant shipped. Empty when none does.
std::optional<std::string> match(std::string_view requested);

// The first shipped language of a list of requests (a browser's languages, or the POSIX
// variables in their order), else the fallback.
std::string firstMatch(std::span<const std::string> requested);

// The desktop's language from the environment, as gettext reads it: LANGUAGE (a list with
// ':'), LC_ALL, LC_MESSAGES, LANG; "C" and "POSIX" mean English.
std::string fromEnvironment();

std::optional<std::string> fromStoredCode(int code);
int storedCode(std::string_view tag); // 0 for a tag not shipped

} // namespace languages

} // namespace lg

/*
 * Turns requested locale names into shipped language tags, and tags into stored codes and back.
 * fromEnvironment gathers requests in order of preference and hands them to firstMatch, which
 * takes the first that match can serve. All lookups search the constant table kLanguages, so
 * nothing here changes between calls.
 */
#include "engine/core/Language.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdlib>
#include <vector>

namespace lg::languages {

namespace {

constexpr std::array<Language, 14> kLanguages{{
    {"en", 1},
    {"es", 2},
    {"fr", 3},
    {"de", 4},
    {"it", 5},
    {"pt-BR", 6},
    {"nl", 7},
    {"pl", 8},
    {"tr", 9},
    {"ru", 10},
    {"uk", 11},
    {"ja", 12},
    {"zh-Hans", 13},
    {"ko", 14},
}};

std::string lowered(std::string_view text) {
    std::string out(text);
    // Taken as unsigned char because std::tolower is undefined for negative values other than EOF.
    std::transform(out.begin(), out.end(), out.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return out;
}

// "pt_BR.UTF-8@euro" -> "pt-br"
std::string normalised(std::string_view requested) {
    requested = requested.substr(0, requested.find_first_of(".@"));
    std::string tag = lowered(requested);
    std::replace(tag.begin(), tag.end(), '_', '-');
    return tag;
}

} // namespace

std::span<const Language> all() {
    return kLanguages;
}

std::optional<std::string> match(std::string_view requested) {
    const std::string tag = normalised(requested);
    if (tag.empty()) return std::nullopt;
    // "C.UTF-8" arrives here as "c"; answering now stops firstMatch from going on to later
    // requests.
    if (tag == "c" || tag == "posix") return std::string(kFallback);
    // The table's tags are lowered too, since `tag` already is: "pt-BR" must equal "pt-br".
    for (const Language& language : kLanguages)
        if (lowered(language.tag) == tag) return std::string(language.tag);
    const std::string primary = tag.substr(0, tag.find('-'));
    // One Portuguese and one Chinese are shipped: the nearest for every other variant.
    if (primary == "pt") return std::string("pt-BR");
    if (primary == "zh") return std::string("zh-Hans");
    // Table tags are compared unlowered here, so only plain lowercase ones such as "de" can match;
    // "de-at" finds it.
    for (const Language& language : kLanguages)
        if (language.tag == primary) return std::string(language.tag);
    return std::nullopt;
}

std::string firstMatch(std::span<const std::string> requested) {
    for (const std::string& one : requested)
        if (std::optional<std::string> found = match(one)) return *found;
    return kFallback;
}

std::string fromEnvironment() {
    std::vector<std::string> requested;
    // These come before the locale variable: LANGUAGE "sv:de" with LANG "fr_FR" tries sv, de,
    // fr_FR and gives "de".
    if (const char* list = std::getenv("LANGUAGE"); list && *list) {
        std::string_view rest(list);
        while (!rest.empty()) {
            const std::size_t colon = rest.find(':');
            // An empty entry, as in "de::fr", is kept; match turns it down.
            requested.emplace_back(rest.substr(0, colon));
            rest = colon == std::string_view::npos ? std::string_view{} : rest.substr(colon + 1);
        }
    }
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"})
        if (const char* value = std::getenv(variable); value && *value) {
            requested.emplace_back(value);
            break; // the first one set decides, as in the C library
        }
    return firstMatch(requested);
}

std::optional<std::string> fromStoredCode(int code) {
    for (const Language& language : kLanguages)
        if (language.storedCode == code) return std::string(language.tag);
    return std::nullopt;
}

// Compares exactly, case included: "pt-br" gives 0, which no table entry uses.
int storedCode(std::string_view tag) {
    for (const Language& language : kLanguages)
        if (tag == language.tag) return language.storedCode;
    return 0;
}

} // namespace lg::languages

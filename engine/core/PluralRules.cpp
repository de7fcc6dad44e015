#include "engine/core/PluralRules.h"

namespace lg {

namespace {

// The rules below are CLDR's for integers only: v = 0 (no visible fraction digits) and
// e = 0 (no compact exponent), so i = n.
bool inRange(std::int64_t value, std::int64_t low, std::int64_t high) {
    return value >= low && value <= high;
}

// Spanish, French, Italian and Portuguese: "many" for a nonzero multiple of a million.
bool isMillions(std::int64_t n) {
    return n != 0 && n % 1000000 == 0;
}

PluralCategory englishLike(std::int64_t n) { // en, de, nl: one: i = 1 and v = 0
    return n == 1 ? PluralCategory::One : PluralCategory::Other;
}

PluralCategory spanishLike(std::int64_t n) { // es, it: one: n = 1 (it: i = 1 and v = 0)
    if (n == 1) return PluralCategory::One;
    return isMillions(n) ? PluralCategory::Many : PluralCategory::Other;
}

PluralCategory frenchLike(std::int64_t n) { // fr, pt (Brazil): one: i = 0,1
    if (n == 0 || n == 1) return PluralCategory::One;
    return isMillions(n) ? PluralCategory::Many : PluralCategory::Other;
}

PluralCategory polish(std::int64_t n) {
    if (n == 1) return PluralCategory::One;
    if (inRange(n % 10, 2, 4) && !inRange(n % 100, 12, 14)) return PluralCategory::Few;
    return PluralCategory::Many; // i != 1 and i % 10 = 0..1, or i % 10 = 5..9, or i % 100 = 12..14
}

PluralCategory eastSlavic(std::int64_t n) { // ru, uk
    if (n % 10 == 1 && n % 100 != 11) return PluralCategory::One;
    if (inRange(n % 10, 2, 4) && !inRange(n % 100, 12, 14)) return PluralCategory::Few;
    return PluralCategory::Many; // i % 10 = 0, or i % 10 = 5..9, or i % 100 = 11..14
}

PluralCategory turkish(std::int64_t n) { // one: n = 1
    return n == 1 ? PluralCategory::One : PluralCategory::Other;
}

} // namespace

std::string_view pluralCategoryName(PluralCategory category) {
    switch (category) {
    case PluralCategory::Zero:
        return "zero";
    case PluralCategory::One:
        return "one";
    case PluralCategory::Two:
        return "two";
    case PluralCategory::Few:
        return "few";
    case PluralCategory::Many:
        return "many";
    case PluralCategory::Other:
        break;
    }
    return "other";
}

PluralCategory pluralCategory(std::string_view language, std::int64_t n) {
    if (n < 0) n = -n;
    if (language == "en" || language == "de" || language == "nl") return englishLike(n);
    if (language == "es" || language == "it") return spanishLike(n);
    if (language == "fr" || language == "pt-BR") return frenchLike(n);
    if (language == "pl") return polish(n);
    if (language == "ru" || language == "uk") return eastSlavic(n);
    if (language == "tr") return turkish(n);
    return PluralCategory::Other; // ja, zh-Hans, ko: no plural forms
}

} // namespace lg

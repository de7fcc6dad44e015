#pragma once

#include <cstdint>
#include <string_view>

namespace lg {

// The plural categories of the Unicode CLDR; a language uses a few of them.
enum class PluralCategory { Zero, One, Two, Few, Many, Other };

// "one", "few", ... as the string tables name them.
std::string_view pluralCategoryName(PluralCategory category);

// The category of a whole number n (n >= 0) in a language (a tag the game ships, such as
// "pt-BR"), after CLDR's cardinal rules for whole numbers; Other for a language it does not
// know.
PluralCategory pluralCategory(std::string_view language, std::int64_t n);

} // namespace lg

#pragma once

#include "engine/core/Result.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace lg {

// The words of one language by key, read from a flat JSON object:
//
//   {"menu.pickDish": "Pick a dish!",
//    "ad.closeIn": {"one": "You can close this in {n} second", "other": "... {n} seconds"}}
//
// A text may hold {name} slots that format() fills in. A key this table lacks comes from its
// fallback (English), and one that no table has shows as the key itself, so a missing word is
// seen and never crashes.
class StringTable {
  public:
    StringTable() = default;
    // `language` picks the plural rules; `file` names the source in errors.
    static Result<StringTable> parse(std::string_view json, const std::string& file, std::string language);

    const std::string& language() const { return language_; }
    void setFallback(std::shared_ptr<const StringTable> fallback) { fallback_ = std::move(fallback); }

    bool has(std::string_view key) const;
    std::string text(std::string_view key) const;
    // The form for a count n by the language's plural rules, with {n} set to n.
    std::string plural(std::string_view key, std::int64_t n) const;
    // Every text of this table (each plural form once), for checks over all of them.
    std::vector<std::string> allTexts() const;
    std::vector<std::string> keys() const;

    // "{numbers}" in `text` replaced by `value`, for each pair.
    static std::string format(std::string text,
                              const std::vector<std::pair<std::string, std::string>>& slots);

  private:
    struct Entry {
        std::string text;                         // a plain text
        std::map<std::string, std::string> forms; // or plural forms by category name
    };
    const Entry* find(std::string_view key) const;

    std::string language_;
    std::map<std::string, Entry, std::less<>> entries_;
    std::shared_ptr<const StringTable> fallback_;
};

} // namespace lg

/*
 * Turns one JSON object into a table of texts and answers lookups from it, handing a key it lacks
 * to the fallback table, which may do the same in turn. parse() gives up at the first fault, and
 * what it accepts keeps the rule the lookups rely on: an entry has either a plain text and no
 * forms, or forms that include "other". format() fills slots and is also the last step of
 * plural().
 */
#include "engine/core/StringTable.h"

#include "engine/core/JsonSyntax.h"
#include "engine/core/PluralRules.h"

#include <array>

namespace lg {

namespace {

constexpr std::array<const char*, 6> kCategories = {"zero", "one", "two", "few", "many", "other"};

bool isCategory(const std::string& name) {
    for (const char* category : kCategories)
        if (name == category) return true;
    return false;
}

// The place is a path from the root: key "ad.closeIn" with a faulty "one" form gives
// "/ad.closeIn/one".
Error errorAt(const std::string& file, const std::string& key, std::string what) {
    return Error{file, "/" + key, std::move(what)};
}

} // namespace

Result<StringTable> StringTable::parse(std::string_view json, const std::string& file, std::string language) {
    nlohmann::json root;
    if (std::optional<JsonSyntaxError> bad = parseJson(json, root))
        return Error{file, bad->place(), bad->problem};
    if (!root.is_object()) return Error{file, "", "a string table is one JSON object of key: text"};
    StringTable table;
    table.language_ = std::move(language);
    for (const auto& [key, value] : root.items()) {
        Entry entry;
        if (value.is_string()) {
            entry.text = value.get<std::string>();
        } else if (value.is_object()) {
            for (const auto& [category, form] : value.items()) {
                if (!isCategory(category))
                    return errorAt(file, key,
                                   "\"" + shortened(category) +
                                       "\" is not a plural category (zero, one, two, few, many, other)");
                if (!form.is_string())
                    return errorAt(file, key + "/" + category, "a plural form is a string");
                entry.forms[category] = form.get<std::string>();
            }
            // text() and plural() call at("other"), which throws if the form is absent. This also
            // rejects an empty object, so empty forms can only mean a plain text.
            if (!entry.forms.count("other")) return errorAt(file, key, "plural forms need an \"other\" form");
        } else {
            return errorAt(file, key, "a text is a string, or an object of plural forms");
        }
        table.entries_[key] = std::move(entry);
    }
    return table;
}

const StringTable::Entry* StringTable::find(std::string_view key) const {
    auto it = entries_.find(key);
    return it == entries_.end() ? nullptr : &it->second;
}

bool StringTable::has(std::string_view key) const {
    return find(key) || (fallback_ && fallback_->has(key));
}

std::string StringTable::text(std::string_view key) const {
    // With no count to go by, plural entries give their "other" form, its {n} slot still unfilled.
    if (const Entry* entry = find(key)) return entry->forms.empty() ? entry->text : entry->forms.at("other");
    return fallback_ ? fallback_->text(key) : std::string(key);
}

std::string StringTable::plural(std::string_view key, std::int64_t n) const {
    const Entry* entry = find(key);
    // The table that has the entry picks the form, so a fallback text follows the fallback's own
    // plural rules.
    if (!entry) return fallback_ ? fallback_->plural(key, n) : std::string(key);
    std::string chosen = entry->text;
    if (!entry->forms.empty()) {
        auto form = entry->forms.find(std::string(pluralCategoryName(pluralCategory(language_, n))));
        // An entry need not have each category: with only "one" and "other", a count in "few"
        // takes "other".
        chosen = form != entry->forms.end() ? form->second : entry->forms.at("other");
    }
    return format(std::move(chosen), {{"n", std::to_string(n)}});
}

std::vector<std::string> StringTable::allTexts() const {
    std::vector<std::string> texts;
    for (const auto& [key, entry] : entries_) {
        if (entry.forms.empty()) texts.push_back(entry.text);
        for (const auto& [category, form] : entry.forms)
            texts.push_back(form);
    }
    return texts;
}

std::vector<std::string> StringTable::keys() const {
    std::vector<std::string> out;
    for (const auto& [key, entry] : entries_)
        out.push_back(key);
    return out;
}

std::string StringTable::format(std::string text,
                                const std::vector<std::pair<std::string, std::string>>& slots) {
    for (const auto& [name, value] : slots) {
        const std::string slot = "{" + name + "}";
        // The search resumes behind the inserted value, so a value containing its own slot cannot
        // loop: "{n}" filled with "{n}x" becomes "{n}x" and stays so. A later pair does fill slots
        // that an earlier value brought in.
        for (std::size_t at = text.find(slot); at != std::string::npos;
             at = text.find(slot, at + value.size()))
            text.replace(at, slot.size(), value);
    }
    return text;
}

} // namespace lg

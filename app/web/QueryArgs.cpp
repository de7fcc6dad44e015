/*
 * Cuts a query string into key and value pairs, decodes each and appends the matching flags for
 * CommandLine to parse. Work stops at the first bad pair, and arguments gathered before it stay in
 * the result, so callers check ok() before using them.
 */
#include "app/web/QueryArgs.h"

#include "app/CommandLine.h"

#include <array>
#include <optional>

namespace lg {

namespace {

// Options that need a file system, a display of their own or a terminal: none of them has a
// meaning in a page.
constexpr std::array<std::string_view, 8> kNotInPage = {"help",  "headless", "screenshot", "at",
                                                        "prefs", "settings", "size",       "assets"};

std::optional<int> hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return std::nullopt;
}

// Undoes the escaping of one key or value, or gives nothing when an escape is cut short or not
// hexadecimal. "%2F" becomes 2 * 16 + 15 = 47, a slash.
std::optional<std::string> decoded(std::string_view text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '+') {
            out += ' ';
        } else if (text[i] != '%') {
            out += text[i];
        } else {
            // Both digits must lie inside the text: "%4" has size 2, and 0 + 2 >= 2 refuses it.
            if (i + 2 >= text.size()) return std::nullopt;
            const auto high = hexDigit(text[i + 1]);
            const auto low = hexDigit(text[i + 2]);
            if (!high || !low) return std::nullopt;
            out += static_cast<char>(*high * 16 + *low);
            i += 2;
        }
    }
    return out;
}

} // namespace

QueryArgs QueryArgs::parse(std::string_view query) {
    QueryArgs result;
    if (query.starts_with('?')) query.remove_prefix(1);
    while (!query.empty()) {
        const std::size_t amp = query.find('&');
        const std::string_view pair = query.substr(0, amp);
        // Without an '&' the pair is all that was left, and the emptied query ends the loop.
        query = amp == std::string_view::npos ? std::string_view() : query.substr(amp + 1);
        if (pair.empty()) continue;
        const std::size_t equals = pair.find('=');
        // Splitting comes before decoding, so an escaped '&' or '=' stays part of the text. Just
        // the first '=' divides: "a=b=c" has the value "b=c".
        const auto key = decoded(pair.substr(0, equals));
        const auto value = decoded(equals == std::string_view::npos ? "" : pair.substr(equals + 1));
        if (!key || !value) {
            result.error = "the address has a broken %-escape in \"" + std::string(pair) + "\"";
            return result;
        }
        for (std::string_view refused : kNotInPage)
            if (*key == refused) {
                result.error = "\"" + *key + "\" has no meaning in the page";
                return result;
            }
        const std::string flag = "--" + *key;
        // A name that is no switch goes on with its value, even an empty one.
        if (!CommandLine::isSwitch(flag)) {
            result.args.push_back(flag);
            result.args.push_back(*value);
        } else if (*value == "0" || *value == "false") {
            continue;
        } else if (value->empty() || *value == "1" || *value == "true") {
            result.args.push_back(flag);
        } else {
            result.error = "\"" + *key + "\" is on or off: 1 or 0, not \"" + *value + "\"";
            return result;
        }
    }
    return result;
}

} // namespace lg

#include "engine/core/JsonSyntax.h"

#include <algorithm>

namespace lg {

namespace {

using json = nlohmann::json;

// nlohmann says "[json.exception.parse_error.101] parse error at line 1, column 5: what".
std::string withoutPrefix(const std::string& message) {
    std::size_t column = message.find("column ");
    std::size_t colon = column == std::string::npos ? column : message.find(": ", column);
    if (colon != std::string::npos) return message.substr(colon + 2);
    // "[json.exception.out_of_range.406] number overflow parsing '1e400'"
    std::size_t bracket = message.find("] ");
    return bracket == std::string::npos ? message : message.substr(bracket + 2);
}

// The place of the byte at `offset` (0-based); continuation bytes of UTF-8 add no column.
JsonSyntaxError at(std::string_view text, std::size_t offset, std::string problem) {
    JsonSyntaxError result;
    std::size_t end = std::min(offset, text.size());
    for (std::size_t i = 0; i < end; ++i) {
        unsigned char c = static_cast<unsigned char>(text[i]);
        if (c == '\n') {
            ++result.line;
            result.column = 1;
        } else if ((c & 0xC0) != 0x80) {
            ++result.column;
        }
    }
    result.problem = std::move(problem);
    return result;
}

// Where the first bracket past kMaxJsonDepth opens, outside strings. Only asked once the
// parser stopped there, so everything before it is well-formed JSON.
std::size_t tooDeepAt(std::string_view text) {
    std::size_t depth = 0;
    bool inString = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            if (c == '\\')
                ++i;
            else if (c == '"')
                inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > kMaxJsonDepth) return i;
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return text.size();
}

// Builds the value as nlohmann's own reader does, but stops at the first bracket too deep and
// keeps the place of any error, which nlohmann's reader drops for numbers out of range.
class DepthLimitedReader {
  public:
    explicit DepthLimitedReader(json& out) : dom_(out, false) {}

    bool null() { return dom_.null(); }
    bool boolean(bool value) { return dom_.boolean(value); }
    bool number_integer(json::number_integer_t value) { return dom_.number_integer(value); }
    bool number_unsigned(json::number_unsigned_t value) { return dom_.number_unsigned(value); }
    bool number_float(json::number_float_t value, const std::string& text) {
        return dom_.number_float(value, text);
    }
    bool string(std::string& value) { return dom_.string(value); }
    bool binary(json::binary_t& value) { return dom_.binary(value); }
    bool start_object(std::size_t size) { return deeper() && dom_.start_object(size); }
    bool key(std::string& value) { return dom_.key(value); }
    bool end_object() { return shallower() && dom_.end_object(); }
    bool start_array(std::size_t size) { return deeper() && dom_.start_array(size); }
    bool end_array() { return shallower() && dom_.end_array(); }
    bool parse_error(std::size_t position, const std::string& /*token*/,
                     const nlohmann::detail::exception& e) {
        errorByte_ = position;
        numberTooLarge_ = e.id == kNumberOverflow;
        problem_ = withoutPrefix(e.what());
        return false;
    }

    bool tooDeep() const { return tooDeep_; }
    const std::optional<std::string>& problem() const { return problem_; }
    bool numberTooLarge() const { return numberTooLarge_; }
    std::size_t errorByte() const { return errorByte_; }

  private:
    bool deeper() {
        tooDeep_ = ++depth_ > kMaxJsonDepth;
        return !tooDeep_;
    }
    bool shallower() {
        --depth_;
        return true;
    }

    nlohmann::detail::json_sax_dom_parser<json> dom_;
    std::size_t depth_ = 0;
    bool tooDeep_ = false;
    std::optional<std::string> problem_;
    std::size_t errorByte_ = 0;
    bool numberTooLarge_ = false;
    static constexpr int kNumberOverflow = 406;
};

bool isNumberPart(char c) {
    return (c >= '0' && c <= '9') || c == '.' || c == 'e' || c == 'E' || c == '+' || c == '-';
}

} // namespace

std::string JsonSyntaxError::place() const {
    return std::to_string(line) + ":" + std::to_string(column);
}

std::optional<JsonSyntaxError> parseJson(std::string_view text, json& out) {
    json value;
    DepthLimitedReader reader(value);
    const bool good = json::sax_parse(text.begin(), text.end(), &reader);
    if (reader.problem()) {
        // nlohmann's byte position is 1-based: the byte it stopped on.
        std::size_t offset = std::min(reader.errorByte() == 0 ? 0 : reader.errorByte() - 1, text.size());
        // A number too large is reported after it was read; its place is where it starts.
        if (reader.numberTooLarge())
            while (offset > 0 && isNumberPart(text[offset - 1]))
                --offset;
        return at(text, offset, shortened(*reader.problem(), 120));
    }
    if (reader.tooDeep())
        return at(text, tooDeepAt(text), "nested deeper than " + std::to_string(kMaxJsonDepth) + " levels");
    if (!good) return at(text, text.size(), "not a JSON text");
    out = std::move(value);
    return std::nullopt;
}

std::string shortened(std::string_view text, std::size_t limit) {
    if (text.size() <= limit) return std::string(text);
    std::size_t cut = limit > 3 ? limit - 3 : 0;
    // Never inside a UTF-8 character.
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80)
        --cut;
    return std::string(text.substr(0, cut)) + "...";
}

} // namespace lg

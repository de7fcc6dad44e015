/*
 * Turns a map of integer preferences into text and back. Encoding walks the map and quotes each
 * key. Parsing cuts the text at each '\n', checks the header, and gives each later line to a
 * LineReader that the read functions move along in turn: key, space, value. Each read function
 * returns an error or nothing, and the first error ends the parse.
 */
#include "engine/core/PrefsText.h"

#include <charconv>
#include <cstdio>

namespace lg {
namespace {

// Reads one line (without its '\n') and reports problems at a column of that line.
class LineReader {
  public:
    LineReader(std::string_view line, int lineNumber) : line_(line), number_(lineNumber) {}

    bool atEnd() const { return pos_ >= line_.size(); }
    // Neither this nor take() checks for the end of the line, so callers test atEnd() first.
    char peek() const { return line_[pos_]; }
    char take() { return line_[pos_++]; }
    std::string_view rest() const { return line_.substr(pos_); }
    void skip(std::size_t n) { pos_ += n; }
    std::size_t position() const { return pos_; }
    PrefsText::Error error(std::string what) const { return errorAt(pos_, std::move(what)); }
    PrefsText::Error errorAt(std::size_t pos, std::string what) const {
        // Position 0 is column 1, so an error at the line's end points one past its last byte.
        return {number_, static_cast<int>(pos) + 1, std::move(what)};
    }

  private:
    std::string_view line_;
    int number_;
    std::size_t pos_ = 0;
};

// The escapes with a letter, and the bytes they stand for.
constexpr std::string_view kEscapeLetters = "\"\\nrt";
// Paired by index with kEscapeLetters: index 2 is 'n' there and a newline here, so the two strings
// must change together.
constexpr std::string_view kEscapedBytes = "\"\\\n\r\t";

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// After a backslash at `start`; problems are reported at the backslash.
std::optional<PrefsText::Error> readEscape(LineReader& in, std::size_t start, std::string& key) {
    if (in.atEnd()) return in.errorAt(start, "the line ends inside an escape");
    const char letter = in.take();
    if (const std::size_t index = kEscapeLetters.find(letter); index != std::string_view::npos) {
        key += kEscapedBytes[index];
        return std::nullopt;
    }
    if (letter != 'x') return in.errorAt(start, std::string("unknown escape \\") + letter);
    // Near the line's end this view holds fewer than two bytes; the size checks below then give -1
    // instead of indexing past it.
    const std::string_view digits = in.rest().substr(0, 2);
    const int high = digits.size() == 2 ? hexDigit(digits[0]) : -1;
    const int low = digits.size() == 2 ? hexDigit(digits[1]) : -1;
    if (high < 0 || low < 0) return in.errorAt(start, "expected two hex digits after \\x");
    // For \x1f this is 1 * 16 + 15 = 31. Any byte value is accepted, even one that encode() would
    // write as it is.
    key += static_cast<char>(high * 16 + low);
    in.skip(2);
    return std::nullopt;
}

std::optional<PrefsText::Error> readKey(LineReader& in, std::string& key) {
    if (in.atEnd() || in.peek() != '"') return in.error("expected a quoted key");
    in.take();
    while (true) {
        if (in.atEnd()) return in.error("the key has no closing quote");
        // Noted before the byte is taken, so that a bad escape is reported where its backslash
        // stands.
        const std::size_t at = in.position();
        const char c = in.take();
        if (c == '"') return std::nullopt;
        if (c != '\\') {
            key += c;
        } else if (auto bad = readEscape(in, at, key)) {
            return bad;
        }
    }
}

std::optional<PrefsText::Error> readValue(LineReader& in, int& value) {
    const std::string_view text = in.rest();
    if (text.empty()) return in.error("expected an integer value");
    // from_chars accepts a minus sign but neither a plus sign nor leading spaces, so a second
    // space after the key fails here.
    const auto [end, problem] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (problem == std::errc::result_out_of_range) return in.error("the value does not fit in 32 bits");
    if (problem != std::errc() || end == text.data()) return in.error("expected an integer value");
    in.skip(static_cast<std::size_t>(end - text.data()));
    // For "12x" the number ends after two bytes and the error points at the 'x'.
    if (!in.atEnd()) return in.error("unexpected text after the value");
    return std::nullopt;
}

std::optional<PrefsText::Error> readEntry(LineReader& in, std::map<std::string, int>& values) {
    const std::size_t keyAt = in.position();
    std::string key;
    if (auto bad = readKey(in, key)) return bad;
    if (in.atEnd() || in.peek() != ' ') return in.error("expected one space after the key");
    in.take();
    int value = 0;
    if (auto bad = readValue(in, value)) return bad;
    // Decoded keys are compared, so "A" and "\x41" are the same key. The value has been read by
    // now, so a malformed value is reported before a repeated key.
    if (values.contains(key)) return in.errorAt(keyAt, "the key appears twice");
    values.emplace(std::move(key), value);
    return std::nullopt;
}

} // namespace

void PrefsText::appendQuoted(std::string& out, const std::string& key) {
    out += '"';
    for (const char c : key) {
        // Plain char may be signed; a UTF-8 byte would then be negative and wrongly pass the test
        // for control bytes.
        const auto byte = static_cast<unsigned char>(c);
        if (const std::size_t index = kEscapedBytes.find(c); index != std::string_view::npos) {
            out += '\\';
            out += kEscapeLetters[index];
        } else if (byte < 0x20 || byte == 0x7f) {
            // Room for the backslash, the 'x', two digits and the terminating zero: byte 1 becomes
            // \x01.
            char escaped[5];
            std::snprintf(escaped, sizeof escaped, "\\x%02x", byte);
            out += escaped;
        } else {
            out += c;
        }
    }
    out += '"';
}

std::string PrefsText::encode(const std::map<std::string, int>& values) {
    std::string out{kHeader};
    out += '\n';
    for (const auto& [key, value] : values) {
        appendQuoted(out, key);
        out += ' ';
        out += std::to_string(value);
        out += '\n';
    }
    return out;
}

PrefsText::Parsed PrefsText::parse(std::string_view text) {
    Parsed parsed;
    int lineNumber = 0;
    std::size_t start = 0;
    while (start < text.size()) {
        ++lineNumber;
        const std::size_t end = text.find('\n', start);
        const std::string_view line = text.substr(start, end == std::string_view::npos ? end : end - start);
        LineReader in(line, lineNumber);
        if (end == std::string_view::npos) {
            // Moves to the end so that the error names the column where the '\n' is missing.
            in.skip(line.size());
            parsed.error = in.error("the last line has no end (the store was cut short)");
            break;
        }
        if (lineNumber == 1) {
            // The match is exact, so a header followed by a space or a '\r' is refused too.
            if (line != kHeader)
                parsed.error = in.error("expected the header \"" + std::string(kHeader) + "\"");
        } else {
            parsed.error = readEntry(in, parsed.values);
        }
        if (parsed.error) break;
        start = end + 1;
    }
    if (!parsed.error && lineNumber == 0) parsed.error = Error{1, 1, "the store is empty (no header)"};
    // Entries before the fault are already in the map; they are dropped so that a caller gets the
    // whole store or none of it.
    if (parsed.error) parsed.values.clear();
    return parsed;
}

} // namespace lg

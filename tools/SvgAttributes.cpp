/*
 * Picks the attributes of an SVG's root element out of the text with a small scanner instead of an
 * XML parser. read loads the file and hands it to parse, which finds the start tag and fills
 * values_ up to the tag's end; value and viewSize then answer from that map. Each parse clears the
 * map first, so an object can be used again. Values are kept as written, with XML entities left
 * undecoded.
 */
#include "tools/SvgAttributes.h"

#include <cctype>
#include <fstream>
#include <sstream>
#include <vector>

namespace lg::tools {

namespace {

bool isNameChar(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_' || c == ':' || c == '.';
}

// The position just after "<svg" when it starts an element, skipping comments and the
// XML prolog; npos when there is none.
std::size_t rootElementStart(const std::string& text) {
    std::size_t at = 0;
    while ((at = text.find("<svg", at)) != std::string::npos) {
        std::size_t end = at + 4;
        // Looks back for the nearest comment opening and asks whether its end lies beyond this
        // match. An unclosed comment gives npos, which is larger than any position and so counts
        // as inside too.
        std::size_t comment = text.rfind("<!--", at);
        bool inComment = comment != std::string::npos && text.find("-->", comment) > at;
        // The character after "<svg" must not continue the name, or an element such as <svgfoo>
        // would pass for the root.
        if (!inComment && end < text.size() && !isNameChar(text[end])) return end;
        at = end;
    }
    return std::string::npos;
}

// Numbers separated by white space and/or commas, as in a viewBox.
std::vector<double> numberList(const std::string& text) {
    std::string spaced = text;
    for (char& c : spaced)
        if (c == ',') c = ' ';
    std::istringstream in(spaced);
    std::vector<double> numbers;
    double number = 0;
    while (in >> number)
        numbers.push_back(number);
    // A clean list ends with the stream at its end. "0 0 10 x" stops at the x instead, and the
    // emptied list then fails the count in viewSize.
    if (!in.eof()) numbers.clear(); // something that is not a number
    return numbers;
}

// A length in pixels: a number, optionally followed by "px".
bool pixelLength(std::string text, double& out) {
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back())))
        text.pop_back();
    // A bare "px" is too short to be trimmed and fails as a number below, as does "50%", where the
    // sign is left over.
    if (text.size() > 2 && text.compare(text.size() - 2, 2, "px") == 0) text.resize(text.size() - 2);
    std::istringstream in(text);
    std::string rest;
    return (in >> out) && !(in >> rest) && out > 0;
}

} // namespace

bool SvgAttributes::read(const std::string& path, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = path + ": cannot open the SVG file";
        return false;
    }
    std::ostringstream text;
    text << in.rdbuf();
    if (!parse(text.str(), error)) {
        error = path + ": " + error;
        return false;
    }
    return true;
}

bool SvgAttributes::parse(const std::string& text, std::string& error) {
    values_.clear();
    std::size_t at = rootElementStart(text);
    if (at == std::string::npos) {
        error = "no <svg> element";
        return false;
    }
    while (at < text.size()) {
        while (at < text.size() && std::isspace(static_cast<unsigned char>(text[at])))
            ++at;
        if (at >= text.size() || text[at] == '>' || text[at] == '/') return true;
        std::size_t nameStart = at;
        while (at < text.size() && isNameChar(text[at]))
            ++at;
        std::string name = text.substr(nameStart, at - nameStart);
        while (at < text.size() && std::isspace(static_cast<unsigned char>(text[at])))
            ++at;
        // The length is tested before text[at + 1] is read. A name without a quoted value is an
        // error, even where HTML would allow it.
        if (name.empty() || at + 1 >= text.size() || text[at] != '=' ||
            (text[at + 1] != '"' && text[at + 1] != '\'')) {
            error = "malformed attribute in the <svg> element near \"" + text.substr(nameStart, 20) + "\"";
            return false;
        }
        // Only the same kind of quote closes the value, so the other kind may appear inside it.
        char quote = text[at + 1];
        std::size_t valueEnd = text.find(quote, at + 2);
        if (valueEnd == std::string::npos) {
            error = "unterminated value of attribute \"" + name + "\"";
            return false;
        }
        // With `at` on the equals sign, the value starts two further on. If a name appears twice,
        // the last value wins.
        values_[name] = text.substr(at + 2, valueEnd - at - 2);
        at = valueEnd + 1;
    }
    error = "unterminated <svg> element";
    return false;
}

// A viewBox takes precedence: if it is malformed the call fails and does not fall back to width
// and height. Its origin is ignored, so "10 10 64 32" gives 64 by 32.
bool SvgAttributes::viewSize(double& width, double& height, std::string& error) const {
    if (has("viewBox")) {
        std::vector<double> box = numberList(value("viewBox"));
        if (box.size() != 4 || box[2] <= 0 || box[3] <= 0) {
            error =
                "viewBox=\"" + value("viewBox") + "\" must be four numbers with a positive width and height";
            return false;
        }
        width = box[2];
        height = box[3];
        return true;
    }
    if (!has("width") || !has("height")) {
        error = "the <svg> element has neither a viewBox nor a width and a height";
        return false;
    }
    auto pixels = [this, &error](const char* name, double& out) {
        if (pixelLength(value(name), out)) return true;
        error = std::string(name) + "=\"" + value(name) +
                "\" is not a positive length in px; give the <svg> a viewBox";
        return false;
    };
    // Stops at the first bad one, so `error` speaks of the width when both are wrong.
    return pixels("width", width) && pixels("height", height);
}

std::string SvgAttributes::value(const std::string& name) const {
    auto it = values_.find(name);
    return it == values_.end() ? std::string() : it->second;
}

} // namespace lg::tools

/*
 * Parses a JSON file and reads checked values out of it, reporting problems as a JsonError that
 * says where they are. readJsonFile gives syntax errors a line and column; a JsonObject then wraps
 * one object of the parsed tree, and its typed getters go through member() for presence and fail()
 * for the message. Nested objects extend the pointer on the way down.
 */
#include "tools/JsonReader.h"

#include <algorithm>
#include <fstream>
#include <sstream>

namespace lg::tools {

namespace {

// `byte` counts from 1, so only the characters before it are walked: byte 4 of "{", newline,
// space, "x" gives 2:2. Columns count bytes.
std::string lineAndColumn(const std::string& text, std::size_t byte) {
    std::size_t line = 1, column = 1;
    for (std::size_t i = 0; i + 1 < byte && i < text.size(); ++i) {
        if (text[i] == '\n') {
            ++line;
            column = 1;
        } else {
            ++column;
        }
    }
    return std::to_string(line) + ":" + std::to_string(column);
}

// A JSON pointer step escapes "~" and "/".
std::string pointerStep(const std::string& key) {
    // A single pass keeps the "~" added for a "/" from being escaped again: "a/b~c" becomes
    // "a~1b~0c".
    std::string step;
    for (char c : key) {
        if (c == '~')
            step += "~0";
        else if (c == '/')
            step += "~1";
        else
            step += c;
    }
    return step;
}

std::string rangeText(double min, double max) {
    std::ostringstream text;
    text << "from " << min << " to " << max;
    return text.str();
}

} // namespace

nlohmann::json readJsonFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw JsonError(path + ": cannot read the file");
    std::ostringstream buffer;
    buffer << in.rdbuf();
    std::string text = buffer.str();
    try {
        return nlohmann::json::parse(text);
    } catch (const nlohmann::json::parse_error& e) {
        std::string message = e.what();
        std::size_t colon = message.rfind(": ");
        throw JsonError(path + ": " + lineAndColumn(text, e.byte) + ": " +
                        (colon == std::string::npos ? message : message.substr(colon + 2)));
    }
}

// Only a reference to `value` is kept, so the parsed document must outlive this object and those
// made from it by object().
JsonObject::JsonObject(const nlohmann::json& value, std::string file, std::string place)
    : value_(value), file_(std::move(file)), place_(std::move(place)) {
    if (!value_.is_object()) fail(place_.empty() ? "/" : place_, "expected an object");
}

std::string JsonObject::placeOf(const std::string& key) const {
    return place_ + "/" + pointerStep(key);
}

void JsonObject::fail(const std::string& place, const std::string& what) const {
    throw JsonError(file_ + ": " + place + ": " + what);
}

const nlohmann::json& JsonObject::member(const char* key) const {
    auto it = value_.find(key);
    // An absent member has no value to point at, so the error names the enclosing object, "/" for
    // the root.
    if (it == value_.end()) fail(place_.empty() ? "/" : place_, std::string("missing \"") + key + "\"");
    return *it;
}

double JsonObject::requiredNumber(const char* key, double min, double max) const {
    const nlohmann::json& value = member(key);
    if (!value.is_number()) fail(placeOf(key), "expected a number");
    double number = value.get<double>();
    if (number < min || number > max) fail(placeOf(key), "must be " + rangeText(min, max));
    return number;
}

double JsonObject::number(const char* key, double fallback, double min, double max) const {
    // A null value counts as present and fails the type check; the fallback itself is not
    // range-checked.
    return has(key) ? requiredNumber(key, min, max) : fallback;
}

int JsonObject::integer(const char* key, int fallback, int min, int max) const {
    return has(key) ? requiredInteger(key, min, max) : fallback;
}

int JsonObject::requiredInteger(const char* key, int min, int max) const {
    const nlohmann::json& value = member(key);
    // A number written as 3.0 is parsed as floating point and refused here.
    if (!value.is_number_integer()) fail(placeOf(key), "expected a whole number");
    // Compared before the cast to int, so 3000000000 is reported as out of range instead of
    // wrapping.
    long long number = value.get<long long>();
    if (number < min || number > max) fail(placeOf(key), "must be " + rangeText(min, max));
    return static_cast<int>(number);
}

bool JsonObject::boolean(const char* key, bool fallback) const {
    if (!has(key)) return fallback;
    const nlohmann::json& value = member(key);
    if (!value.is_boolean()) fail(placeOf(key), "expected true or false");
    return value.get<bool>();
}

std::string JsonObject::requiredString(const char* key) const {
    const nlohmann::json& value = member(key);
    // An empty string is refused even for string(), whose fallback stands in only for a missing
    // key.
    if (!value.is_string() || value.get_ref<const std::string&>().empty())
        fail(placeOf(key), "expected a non-empty string");
    return value.get<std::string>();
}

std::string JsonObject::string(const char* key, const std::string& fallback) const {
    return has(key) ? requiredString(key) : fallback;
}

JsonObject JsonObject::object(const char* key) const {
    return JsonObject(member(key), file_, placeOf(key));
}

void JsonObject::allowOnly(std::initializer_list<const char*> known) const {
    // Catches a misspelt optional key, which would otherwise silently take its fallback.
    for (const auto& item : value_.items()) {
        bool isKnown =
            std::any_of(known.begin(), known.end(), [&](const char* k) { return item.key() == k; });
        if (!isKnown) fail(placeOf(item.key()), "unknown key \"" + item.key() + "\"");
    }
}

} // namespace lg::tools

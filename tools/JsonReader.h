#pragma once

#include <initializer_list>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>

namespace lg::tools {

// A problem in a JSON file of the pipeline (a recipe, an atlas); what() reads
// "FILE: PLACE: what is wrong", the place being a JSON pointer to the value (or line and
// column for a syntax error).
class JsonError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// Reads a whole JSON file; throws JsonError when it cannot be read or parsed.
nlohmann::json readJsonFile(const std::string& path);

// Checked reading of one JSON object of such a file. Every failure throws a JsonError
// naming the file and the JSON pointer of the value.
class JsonObject {
  public:
    // Throws when `value` is not an object.
    JsonObject(const nlohmann::json& value, std::string file, std::string place);

    bool has(const char* key) const { return value_.contains(key); }
    double number(const char* key, double fallback, double min, double max) const;
    double requiredNumber(const char* key, double min, double max) const;
    int integer(const char* key, int fallback, int min, int max) const;
    int requiredInteger(const char* key, int min, int max) const;
    bool boolean(const char* key, bool fallback) const;
    std::string string(const char* key, const std::string& fallback) const;
    std::string requiredString(const char* key) const;
    JsonObject object(const char* key) const;
    // The member itself, for lists and values of several shapes.
    const nlohmann::json& member(const char* key) const;

    // Throws when the object has a key that is not among `known`.
    void allowOnly(std::initializer_list<const char*> known) const;

    const nlohmann::json& json() const { return value_; }
    const std::string& file() const { return file_; }
    // The JSON pointer of a member ("/sounds/pop1/freq").
    std::string placeOf(const std::string& key) const;
    const std::string& place() const { return place_; }
    [[noreturn]] void fail(const std::string& place, const std::string& what) const;

  private:
    const nlohmann::json& value_;
    std::string file_;
    std::string place_;
};

} // namespace lg::tools

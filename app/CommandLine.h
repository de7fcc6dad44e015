#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace lg {

// What one run of the binary was asked to do.
struct AppOptions {
    bool help = false;
    bool headless = false;
    std::string scene; // empty: the default start scene
    std::optional<std::uint64_t> seed;
    std::string prefsPath;      // empty: the platform's own place
    std::string settingsPath;   // empty: only the asset folder's settings.json
    std::string screenshotPath; // empty: no screenshot
    double screenshotAt = 0;    // game seconds
    bool screenshotAtGiven = false;
    int width = 1280;
    int height = 720;
    std::optional<double> quitAfter; // game seconds
    std::string assetsDir;           // empty: the folder compiled into the binary
    std::string language;            // a shipped language's tag; empty: the stored or the system's
    bool autoplay = false;           // the built-in player plays
    bool stubborn = false;           // ... making a child's mistakes at every station stage first
    bool monkey = false;             // a random child plays, seeded by `seed`
    bool switchPlay = false;         // one-switch play whatever the preference says
    std::optional<int> dish;         // the dish it cooks (first)
    int rounds = 1;                  // rounds of the whole road it plays

    bool takesScreenshot() const { return !screenshotPath.empty(); }
};

// The binary's arguments. Pure: no I/O and no exit, so every case can be tested. Each flag is
// one row of a table (name, value, help, how it sets the options); a new flag is a new row.
class CommandLine {
  public:
    struct Result {
        AppOptions options;
        std::string error; // empty when the arguments were good
        bool ok() const { return error.empty(); }
    };

    // `args` without the program name. Accepts "--flag value" and "--flag=value".
    static Result parse(const std::vector<std::string>& args);
    static std::string usage(std::string_view program);
    // True for a flag that takes no value (--autoplay); false for one that does, or no flag.
    static bool isSwitch(std::string_view name);

  private:
    // Returns an error text, empty when the value was good.
    using Apply = std::string (*)(AppOptions&, const std::string& value);
    struct Flag {
        const char* name;
        const char* valueName; // nullptr for a switch
        const char* help;
        Apply apply;
    };
    static const std::vector<Flag>& flags();
    static const Flag* findFlag(std::string_view name);
    static std::string checkCombination(const AppOptions& options);
};

} // namespace lg

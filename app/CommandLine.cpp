/*
 * Turns the program's arguments into an AppOptions or a one-line error. parse() reads them left to
 * right, finds each in the table that flags() holds, and hands its value to that entry's apply
 * function, which writes the options and returns an empty string or the message to show. The first
 * error ends the parse. Rules between flags wait in checkCombination() until the last argument is
 * read, so the order of the flags does not matter. usage() prints the same table, so a new entry
 * there is parsed and listed in the help at once.
 */
#include "app/CommandLine.h"

#include "engine/core/InQuotes.h"
#include "engine/core/Language.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <set>

namespace lg {
namespace {

// Both limits are allowed values: 16x8192 passes, while a side of 15 or 8193 is refused.
constexpr int kMinSide = 16;
constexpr int kMaxSide = 8192;
// 0 is the station's own "no dish" case.
constexpr int kLastDish = 6;

// Accepts the text only when the whole of it is one number that fits the type. std::from_chars
// ignores the locale and takes no leading space or plus sign, and no minus sign for an unsigned
// type.
template <class Number> std::optional<Number> parseNumber(std::string_view text) {
    Number value{};
    const char* end = text.data() + text.size();
    auto [stop, problem] = std::from_chars(text.data(), end, value);
    // "12px" parses as 12 without a problem and stops at the p, so only the comparison with end
    // refuses it. A number too large for the type is reported through problem.
    if (text.empty() || problem != std::errc() || stop != end) return std::nullopt;
    return value;
}

std::optional<double> parseSeconds(std::string_view text) {
    auto seconds = parseNumber<double>(text);
    // from_chars reads "inf" and "nan" as valid doubles, and nan < 0 is false, so the sign test
    // alone would let both through.
    if (!seconds || !std::isfinite(*seconds) || *seconds < 0) return std::nullopt;
    return seconds;
}

// On a refused value the target is left empty, not at what it held before.
std::string setSeconds(std::optional<double>& target, const char* flag, const std::string& value) {
    target = parseSeconds(value);
    if (!target)
        return std::string(flag) + ": " + inQuotes(value) + " is not a number of seconds (0 or more)";
    return {};
}

// Splits at the first lowercase x: "1280x720x2" leaves "720x2" for the height, which is no number.
// The options are written only after both sides pass, so a refused size leaves them as they were.
std::string setSize(AppOptions& o, const std::string& value) {
    auto cross = value.find('x');
    std::optional<int> width, height;
    // Without this test a value with no x would pass as a square: npos + 1 wraps to 0, so both
    // halves of "720" would be the whole text.
    if (cross != std::string::npos) {
        width = parseNumber<int>(std::string_view(value).substr(0, cross));
        height = parseNumber<int>(std::string_view(value).substr(cross + 1));
    }
    if (!width || !height)
        return "--size: " + inQuotes(value) + " is not WIDTHxHEIGHT (for example 1280x720)";
    auto inRange = [](int side) { return side >= kMinSide && side <= kMaxSide; };
    if (!inRange(*width) || !inRange(*height))
        return "--size: " + inQuotes(value) + ": each side must be " + std::to_string(kMinSide) + " to " +
               std::to_string(kMaxSide) + " pixels";
    o.width = *width;
    o.height = *height;
    return {};
}

// The seed spans the full unsigned 64-bit range: "-1" is refused, and so is 18446744073709551616,
// one past the largest.
std::string setSeed(AppOptions& o, const std::string& value) {
    o.seed = parseNumber<std::uint64_t>(value);
    if (!o.seed) return "--seed: " + inQuotes(value) + " is not a whole number (0 or more)";
    return {};
}

std::string setDish(AppOptions& o, const std::string& value) {
    o.dish = parseNumber<int>(value);
    if (!o.dish || *o.dish < 0 || *o.dish > kLastDish)
        return "--dish: " + inQuotes(value) + " is not a dish (0 to " + std::to_string(kLastDish) + ")";
    return {};
}

std::string setRounds(AppOptions& o, const std::string& value) {
    std::optional<int> rounds = parseNumber<int>(value);
    if (!rounds || *rounds < 1)
        return "--rounds: " + inQuotes(value) + " is not a number of rounds (1 or more)";
    o.rounds = *rounds;
    return {};
}

std::string setLanguage(AppOptions& o, const std::string& value) {
    // The tag that match() returns is what gets stored, not the text as typed.
    std::optional<std::string> tag = languages::match(value);
    if (!tag) {
        std::string shipped;
        for (const Language& language : languages::all())
            shipped += (shipped.empty() ? "" : ", ") + std::string(language.tag);
        return "--lang: \"" + value + "\" is not a language of the game (" + shipped + ")";
    }
    o.language = *tag;
    return {};
}

// Refuses "--scene=" and the like, because an empty string in the options stands for a flag that
// was not given: App then picks its own scene or asset folder.
std::string setText(std::string& target, const char* flag, const std::string& value) {
    if (value.empty()) return std::string(flag) + ": the value is empty";
    target = value;
    return {};
}

} // namespace

// Built on the first call and kept until the program ends, so pointers to its entries stay valid.
// A null valueName marks a switch that takes no value. usage() lists the entries in this order.
const std::vector<CommandLine::Flag>& CommandLine::flags() {
    static const std::vector<Flag> table = {
        {"--help", nullptr, "show this help and exit",
         [](AppOptions& o, const std::string&) {
             o.help = true;
             return std::string();
         }},
        {"--headless", nullptr, "no window and no sound; fixed 1/60 s steps as fast as the CPU allows",
         [](AppOptions& o, const std::string&) {
             o.headless = true;
             return std::string();
         }},
        {"--scene", "NAME", "start in this scene",
         [](AppOptions& o, const std::string& v) { return setText(o.scene, "--scene", v); }},
        {"--seed", "S", "seed of the random number generator",
         [](AppOptions& o, const std::string& v) { return setSeed(o, v); }},
        {"--prefs", "PATH", "preference file (default: the platform's own place)",
         [](AppOptions& o, const std::string& v) { return setText(o.prefsPath, "--prefs", v); }},
        {"--settings", "PATH", "a JSON file whose keys override those of the game's settings.json",
         [](AppOptions& o, const std::string& v) { return setText(o.settingsPath, "--settings", v); }},
        {"--screenshot", "OUT.png", "render offscreen, write the picture and exit",
         [](AppOptions& o, const std::string& v) { return setText(o.screenshotPath, "--screenshot", v); }},
        {"--at", "SECONDS", "game time of the screenshot (default 0)",
         [](AppOptions& o, const std::string& v) {
             // screenshotAt is a plain double, so the optional result is parsed into a local
             // first.
             std::optional<double> at;
             auto error = setSeconds(at, "--at", v);
             o.screenshotAt = at.value_or(0);
             // Needed because 0 is also the default: it tells "--at 0" from no --at at all.
             o.screenshotAtGiven = true;
             return error;
         }},
        {"--size", "WxH", "window and screenshot size in pixels (default 1280x720)",
         [](AppOptions& o, const std::string& v) { return setSize(o, v); }},
        {"--quit-after", "SECONDS", "quit after this much game time",
         [](AppOptions& o, const std::string& v) { return setSeconds(o.quitAfter, "--quit-after", v); }},
        {"--autoplay", nullptr, "the built-in player plays the game through the pointer, as a child would",
         [](AppOptions& o, const std::string&) {
             o.autoplay = true;
             return std::string();
         }},
        {"--stubborn", nullptr,
         "with --autoplay: the player makes a child's mistakes at every station stage first",
         [](AppOptions& o, const std::string&) {
             o.stubborn = true;
             return std::string();
         }},
        {"--monkey", nullptr, "a random child taps, drags, holds and presses back (seeded by --seed)",
         [](AppOptions& o, const std::string&) {
             o.monkey = true;
             return std::string();
         }},
        {"--switch", nullptr,
         "play by one switch: the highlight steps on by itself (with --autoplay: the player uses one key)",
         [](AppOptions& o, const std::string&) {
             o.switchPlay = true;
             return std::string();
         }},
        {"--dish", "N", "the dish to cook, 1 to 6, or 0 for none (the built-in player picks it)",
         [](AppOptions& o, const std::string& v) { return setDish(o, v); }},
        {"--rounds", "K", "how many rounds of the whole road the built-in player plays (default 1)",
         [](AppOptions& o, const std::string& v) { return setRounds(o, v); }},
        {"--assets", "DIR", "the built asset folder (default: the one of this build)",
         [](AppOptions& o, const std::string& v) { return setText(o.assetsDir, "--assets", v); }},
        {"--lang", "TAG", "the language of the game's words (default: the one chosen, else the system's)",
         [](AppOptions& o, const std::string& v) { return setLanguage(o, v); }},
    };
    return table;
}

const CommandLine::Flag* CommandLine::findFlag(std::string_view name) {
    // The match is exact, with no abbreviations, and the name must come without any "=value" part.
    for (const Flag& flag : flags())
        if (name == flag.name) return &flag;
    return nullptr;
}

// False for an unknown name as well as for a flag that needs a value.
bool CommandLine::isSwitch(std::string_view name) {
    const Flag* flag = findFlag(name);
    return flag != nullptr && flag->valueName == nullptr;
}

// The first broken rule gives the message: --stubborn with --switch but no --autoplay is told
// about --autoplay. --dish needs no --autoplay, since App sets the dish for a run played by hand
// too.
std::string CommandLine::checkCombination(const AppOptions& options) {
    if (options.screenshotAtGiven && !options.takesScreenshot()) return "--at only goes with --screenshot";
    // quitAfter is tested for being present, not for its value, so "--quit-after 0" conflicts as
    // well.
    if (options.quitAfter && options.takesScreenshot())
        return "--quit-after does not go with --screenshot: the screenshot ends the run";
    if (options.stubborn && !options.autoplay) return "--stubborn only goes with --autoplay";
    if (options.monkey && options.autoplay)
        return "--monkey does not go with --autoplay: one child at a time";
    if (options.monkey && options.takesScreenshot()) return "--monkey does not go with --screenshot";
    if (options.stubborn && options.switchPlay)
        return "--stubborn does not go with --switch: the switch player makes no mistakes";
    return {};
}

CommandLine::Result CommandLine::parse(const std::vector<std::string>& args) {
    Result result;
    // Holds views of the table's names, not of the arguments, so "--seed=1" and "--seed 2" count
    // as the same flag.
    std::set<std::string_view> seen;
    for (std::size_t i = 0; i < args.size(); ++i) {
        std::string_view arg = args[i];
        auto equals = arg.find('=');
        // With no equals sign, equals is npos and the name is the whole argument. Only the first
        // one splits: "--prefs=a=b" gives the value "a=b".
        std::string_view name = arg.substr(0, equals);
        const Flag* flag = arg.starts_with("--") ? findFlag(name) : nullptr;
        if (!flag) {
            result.error = "unknown argument " + inQuotes(arg);
            return result;
        }
        if (!seen.insert(flag->name).second) {
            result.error = std::string(flag->name) + " is given twice";
            return result;
        }
        std::string value;
        if (flag->valueName && equals != std::string_view::npos) {
            value = std::string(arg.substr(equals + 1));
        } else if (flag->valueName) {
            // The next argument is taken as the value whatever it looks like, so "--dish -1"
            // reaches setDish(), which answers with the allowed range.
            if (i + 1 >= args.size()) {
                result.error =
                    std::string(flag->name) + " needs a value: " + flag->name + " " + flag->valueName;
                return result;
            }
            // Steps past the value, or the loop would read it as a flag of its own.
            value = args[++i];
        } else if (equals != std::string_view::npos) {
            result.error = std::string(flag->name) + " takes no value";
            return result;
        }
        // On an error the options keep what earlier flags set, so they count only when the result
        // is ok.
        result.error = flag->apply(result.options, value);
        if (!result.ok()) return result;
    }
    result.error = checkCombination(result.options);
    return result;
}

std::string CommandLine::usage(std::string_view program) {
    std::string text = "Usage: " + std::string(program) + " [OPTIONS]\n\nOptions:\n";
    for (const Flag& flag : flags()) {
        std::string left = std::string("  ") + flag.name;
        if (flag.valueName) left += std::string(" ") + flag.valueName;
        // Pads the left column to 26 characters, with at least two spaces before the help: "
        // --quit-after SECONDS" is 22 long and grows to 26, while one of 30 would become 32 and
        // push its help to the right.
        left.resize(std::max<std::size_t>(left.size() + 2, 26), ' ');
        text += left + flag.help + "\n";
    }
    return text;
}

} // namespace lg

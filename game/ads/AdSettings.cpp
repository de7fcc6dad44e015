/*
 * Turns the "ads" object of one or two JSON files into an AdSettings, or into the first problem
 * met. At its heart is a table that pairs a JSON pointer with a reader, which checks one value and
 * stores it; the key check, the check for missing settings and the reading all walk this table. A
 * file is read, parsed, checked for unknown keys and then handed to the readers. Problems travel
 * as exceptions: a reader throws one without a place, the place is added on the way up, and at
 * file level it becomes a returned Error.
 */
#include "game/ads/AdSettings.h"

#include "engine/core/Files.h"
#include "engine/core/JsonSyntax.h"
#include "platform/SmallFile.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <utility>
#include <vector>

namespace lg {

namespace {

using json = nlohmann::json;

constexpr const char* kSection = "ads";

// Thrown to give up on a file; applyFile catches it and adds the file's path.
struct Problem {
    // The place a syntax error gives, "/" for the whole document, or a JSON pointer that starts at
    // "/ads".
    std::string place;
    std::string what;
};

// A value the reader of one setting refuses.
struct BadValue {
    // Carries no place, since a reader does not know which path it serves; apply adds it.
    std::string what;
};

// Goes through shortened because the wrong value may be a whole object or array.
std::string found(const json& value) {
    return shortened(value.dump());
}

std::string readString(const json& value) {
    if (!value.is_string()) throw BadValue{"expected a string, found " + found(value)};
    return value.get<std::string>();
}

using Reader = std::function<void(AdSettings&, const json&)>;

// The reader is called long after this function has returned, so it captures the member pointer by
// value. The field is written after the checks, so a refused value leaves it as it was.
Reader identifier(std::string AdNetworkSettings::*member) {
    return [member](AdSettings& s, const json& v) {
        std::string text = readString(v);
        if (text.empty()) throw BadValue{"an identifier cannot be empty"};
        s.*member = std::move(text);
    };
}

// Goes into a store address: empty, or dot-separated parts of letters, digits and
// underscores, each starting with a letter.
bool isPackageName(const std::string& text) {
    const auto letter = [](char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); };
    // True at the start and after each dot, where only a letter will do. This refuses "1com",
    // ".com" and "com..game".
    bool partStart = true;
    for (char c : text) {
        if (partStart) {
            if (!letter(c)) return false;
            partStart = false;
        } else if (c == '.') {
            partStart = true;
        } else if (!letter(c) && !(c >= '0' && c <= '9') && c != '_') {
            return false;
        }
    }
    // Still waiting for a part here means that the text ended in a dot, as in "com.", or was
    // empty; only the empty one passes.
    return !partStart || text.empty();
}

// Unlike identifier, this accepts an empty string, which isPackageName lets through.
Reader packageName(std::string AdNetworkSettings::*member) {
    return [member](AdSettings& s, const json& v) {
        std::string text = readString(v);
        if (!isPackageName(text))
            throw BadValue{"\"" + shortened(text) + "\" is not a package name (for example com.studio.game)"};
        s.*member = std::move(text);
    };
}

// `owner` picks the struct inside AdSettings that holds the member. The same member pointer thus
// serves both house networks: with nimbo it writes to one, with korva to the other.
template <class Owner> Reader flag(bool Owner::*member, Owner& (*owner)(AdSettings&)) {
    return [member, owner](AdSettings& s, const json& v) {
        if (!v.is_boolean()) throw BadValue{"expected true or false, found " + found(v)};
        owner(s).*member = v.get<bool>();
    };
}

// Both limits are allowed values, and whole numbers are accepted too. With limits 0 and 1, a 1 is
// stored and 1.5 gives "expected a number from 0 to 1, found 1.5".
template <class Owner>
Reader number(double Owner::*member, Owner& (*owner)(AdSettings&), double low, double high) {
    return [member, owner, low, high](AdSettings& s, const json& v) {
        char range[64];
        std::snprintf(range, sizeof range, "expected a number from %g to %g, found ", low, high);
        if (!v.is_number()) throw BadValue{range + found(v)};
        double x = v.get<double>();
        // Asks for "not inside" rather than "outside", so a NaN, for which both comparisons are
        // false, would be refused as well.
        if (!(x >= low && x <= high)) throw BadValue{range + found(v)};
        owner(s).*member = x;
    };
}

// Names must match exactly, case included: for kSizes, "banner" is refused as not one of Banner,
// SmartBanner.
template <class Enum, std::size_t N>
Reader choice(Enum AdNetworkSettings::*member, const std::array<std::pair<const char*, Enum>, N>& names) {
    return [member, names](AdSettings& s, const json& v) {
        std::string text = readString(v);
        for (const auto& [name, value] : names)
            if (text == name) {
                s.*member = value;
                return;
            }
        std::string known;
        for (const auto& entry : names)
            known += (known.empty() ? "" : ", ") + std::string(entry.first);
        throw BadValue{"\"" + shortened(text) + "\" is not one of " + known};
    };
}

// Returns the base part: &AdSettings::TestMode is a pointer to a member of AdNetworkSettings,
// where it is declared, and flag needs an owner of that same type.
AdNetworkSettings& networks(AdSettings& s) {
    return s;
}
HouseAdSettings& house(AdSettings& s) {
    return s.houseAds;
}
HouseNetworkSettings& nimbo(AdSettings& s) {
    return s.houseAds.nimbo;
}
HouseNetworkSettings& korva(AdSettings& s) {
    return s.houseAds.korva;
}

constexpr std::array<std::pair<const char*, AdPosition>, 7> kPositions{{
    {"top", AdPosition::Top},
    {"bottom", AdPosition::Bottom},
    {"topLeft", AdPosition::TopLeft},
    {"topRight", AdPosition::TopRight},
    {"bottomLeft", AdPosition::BottomLeft},
    {"bottomRight", AdPosition::BottomRight},
    {"center", AdPosition::Center},
}};
constexpr std::array<std::pair<const char*, AdSizes>, 2> kSizes{{
    {"Banner", AdSizes::Banner},
    {"SmartBanner", AdSizes::SmartBanner},
}};
constexpr std::array<std::pair<const char*, BannerStatus>, 2> kStatuses{{
    {"Show", BannerStatus::Show},
    {"Hide", BannerStatus::Hide},
}};

// A day is longer than any wait a setting could sensibly ask for.
constexpr double kLongest = 86400;
// Children's-app rules: an interstitial can be closed within 5 seconds.
constexpr double kLatestCloseButton = 5;

struct Entry {
    std::string path; // below the section, "/houseAds/nimbo/fillRate"
    Reader read;
};

// The settings both networks share. `supported` is not among them: entries adds it for korva
// alone, so under nimbo it is refused as unknown.
std::vector<Entry> networkEntries(const std::string& prefix, HouseNetworkSettings& (*owner)(AdSettings&)) {
    return {
        {prefix + "/initSeconds", number(&HouseNetworkSettings::initSeconds, owner, 0, kLongest)},
        {prefix + "/loadSeconds", number(&HouseNetworkSettings::loadSeconds, owner, 0, kLongest)},
        {prefix + "/fillRate", number(&HouseNetworkSettings::fillRate, owner, 0, 1)},
        {prefix + "/fail", flag(&HouseNetworkSettings::fail, owner)},
    };
}

// A new setting needs a row here, or its key is refused as unknown. The table is built on the
// first call and kept, so references to it stay valid. Row order decides which missing or bad
// setting is reported first.
const std::vector<Entry>& entries() {
    static const std::vector<Entry> table = [] {
        std::vector<Entry> t = {
            {"/PackageName", packageName(&AdSettings::PackageName)},
            {"/TestMode", flag(&AdSettings::TestMode, networks)},
            {"/KorvaIdAndroid", identifier(&AdSettings::KorvaIdAndroid)},
            {"/RewardedPlacementId", identifier(&AdSettings::RewardedPlacementId)},
            {"/InterstitialPlacementId", identifier(&AdSettings::InterstitialPlacementId)},
            {"/_bannerType", choice(&AdSettings::_bannerType, kSizes)},
            {"/_bannerPosition", choice(&AdSettings::_bannerPosition, kPositions)},
            {"/Nimbo_Banner", identifier(&AdSettings::Nimbo_Banner)},
            {"/_customBannerPosition", choice(&AdSettings::_customBannerPosition, kPositions)},
            {"/statusOfCustomBanner", choice(&AdSettings::statusOfCustomBanner, kStatuses)},
            {"/Nimbo_Custom_Banner", identifier(&AdSettings::Nimbo_Custom_Banner)},
            {"/Nimbo_Interstitial1", identifier(&AdSettings::Nimbo_Interstitial1)},
            {"/Nimbo_Interstitial2", identifier(&AdSettings::Nimbo_Interstitial2)},
            {"/Nimbo_Interstitial3", identifier(&AdSettings::Nimbo_Interstitial3)},
            {"/Nimbo_Rewarded", identifier(&AdSettings::Nimbo_Rewarded)},
            {"/houseAds/korva/supported", flag(&HouseNetworkSettings::supported, korva)},
            {"/houseAds/closeButtonSeconds",
             number(&HouseAdSettings::closeButtonSeconds, house, 0, kLatestCloseButton)},
            {"/houseAds/rewardedClipSeconds", number(&HouseAdSettings::rewardedClipSeconds, house, 0, 120)},
            {"/houseAds/adLifetimeSeconds", number(&HouseAdSettings::adLifetimeSeconds, house, 0, kLongest)},
            {"/houseAds/quietSecondsAfterLaunch",
             number(&HouseAdSettings::quietSecondsAfterLaunch, house, 0, kLongest)},
        };
        for (auto group :
             {networkEntries("/houseAds/nimbo", nimbo), networkEntries("/houseAds/korva", korva)})
            t.insert(t.end(), group.begin(), group.end());
        return t;
    }();
    return table;
}

// In a JSON pointer "/" separates keys and "~" starts an escape, so the key "a/b" becomes "a~1b"
// and cannot pass for two levels.
std::string escaped(const std::string& key) {
    std::string out;
    for (char c : key)
        out += c == '~' ? "~0" : c == '/' ? "~1" : std::string(1, c);
    return out;
}

// True for a setting, not for a group: "/houseAds/nimbo/fail" is an entry, "/houseAds/nimbo" is
// not.
bool isEntry(const std::string& path) {
    return std::ranges::any_of(entries(), [&](const Entry& e) { return e.path == path; });
}

// The keys an object at `path` may hold.
std::vector<std::string> keysBelow(const std::string& path) {
    std::vector<std::string> keys;
    for (const Entry& e : entries()) {
        // The added slash keeps a path from matching a longer name that merely begins alike. For
        // the section itself the path is empty, and every entry matches.
        if (!e.path.starts_with(path + "/")) continue;
        std::string rest = e.path.substr(path.size() + 1);
        // Cuts off deeper levels: below "/houseAds", "nimbo/fillRate" gives "nimbo". Without a
        // slash, find returns npos and the whole rest is the key.
        std::string key = rest.substr(0, rest.find('/'));
        if (std::ranges::find(keys, key) == keys.end()) keys.push_back(key);
    }
    return keys;
}

std::string joined(const std::vector<std::string>& keys) {
    std::string out;
    for (const std::string& key : keys)
        out += (out.empty() ? "" : ", ") + key;
    return out;
}

// Entry paths begin below the section, so messages put "/ads" back in front; an empty path gives
// "/ads" itself.
std::string at(const std::string& path) {
    return std::string("/") + kSection + path;
}

// Every key must be a setting or lead to settings, and a group must be an object.
void checkKeys(const json& object, const std::string& path) {
    if (!object.is_object()) throw Problem{at(path), "expected an object, found " + found(object)};
    const std::vector<std::string> known = keysBelow(path);
    for (const auto& item : object.items()) {
        const std::string child = path + "/" + escaped(item.key());
        // What a setting holds is left to its reader, which also refuses an object put there.
        if (isEntry(child)) continue;
        if (std::ranges::find(known, item.key()) == known.end())
            throw Problem{at(child), "unknown setting \"" + shortened(item.key()) +
                                         "\" (known here: " + joined(known) + ")"};
        // Known but not a setting, so it is a group, and its own keys are checked the same way.
        checkKeys(item.value(), child);
    }
}

json parse(const std::string& text) {
    json value;
    if (std::optional<JsonSyntaxError> error = parseJson(text, value))
        throw Problem{error->place(), error->problem};
    return value;
}

// Applies one file; a base file must give every setting.
void apply(const std::string& text, bool complete, AdSettings& settings) {
    const json document = parse(text);
    if (!document.is_object()) throw Problem{"/", "expected an object, found " + found(document)};
    auto section = document.find(kSection);
    if (section == document.end()) {
        if (complete) throw Problem{"/", "there is no \"ads\" object"};
        return;
    }
    // Runs before the readers, so a misspelt key in a base file is reported as unknown at its own
    // place, not as some other setting missing. It also ensures that the groups the pointers below
    // lead through are objects.
    checkKeys(*section, "");
    for (const Entry& entry : entries()) {
        const json::json_pointer pointer(entry.path);
        if (!section->contains(pointer)) {
            if (complete) throw Problem{at(entry.path), "missing setting"};
            // An override may leave a setting out; the value from the base file then stays.
            continue;
        }
        try {
            entry.read(settings, section->at(pointer));
        } catch (const BadValue& bad) {
            throw Problem{at(entry.path), bad.what};
        }
    }
}

// After a failure `settings` may already hold the values read before the problem; load returns the
// error and drops them.
std::optional<Error> applyFile(const std::string& path, bool complete, AdSettings& settings) {
    const platform::SmallFile file = platform::SmallFile::read(path);
    if (!file.ok()) return Error{path, "", file.problem};
    try {
        apply(file.text, complete, settings);
    } catch (const Problem& problem) {
        return Error{path, problem.place, problem.what};
    }
    return std::nullopt;
}

} // namespace

// Both files are written into the same object, so the order of the two calls is what lets the
// override win. An override that is named but cannot be read is an error, not skipped.
Result<AdSettings> AdSettings::load(const std::string& basePath, const std::string& overridePath) {
    AdSettings settings;
    if (std::optional<Error> error = applyFile(basePath, true, settings)) return *error;
    if (!overridePath.empty())
        if (std::optional<Error> error = applyFile(overridePath, false, settings)) return *error;
    return settings;
}

} // namespace lg

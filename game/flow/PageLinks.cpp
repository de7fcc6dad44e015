/*
 * Reads two addresses from the "pages" object of JSON settings and refuses those WayOut would not
 * open. PageLinks::load runs apply on the base file and then on the override, both into one
 * PageLinks, so later values replace earlier ones; the first Error ends it without a partial
 * result. PageLinks::read prefers what given holds and otherwise loads the asset folder's file.
 */
#include "game/flow/PageLinks.h"

#include "engine/core/Files.h"
#include "engine/core/JsonSyntax.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/render/Assets.h"
#include "game/outside/WayOut.h"
#include "platform/SmallFile.h"

#include <algorithm>
#include <array>
#include <nlohmann/json.hpp>
#include <utility>

namespace lg {

namespace {

using json = nlohmann::json;

constexpr const char* kSection = "pages";

// The unknown-key check, the reading loop and the list in the error message all work from this
// table, so a new address needs its entry here and the array's size raised.
constexpr std::array<std::pair<const char*, std::string PageLinks::*>, 2> kAddresses{{
    {"storePage", &PageLinks::storePage},
    {"webPage", &PageLinks::webPage},
}};

// A JSON pointer for error messages: "webPage" gives "/pages/webPage".
std::string at(const std::string& key) {
    return std::string("/") + kSection + "/" + key;
}

// Takes one address of the section; what is wrong with it, if anything.
std::optional<std::string> readAddress(const json& value, std::string& out) {
    if (!value.is_string()) return "expected a string, found " + shortened(value.dump());
    std::string address = value.get<std::string>();
    if (!WayOut::isOpenableAddress(address))
        return "\"" + shortened(address) + "\" is not an https:// or market:// address";
    // Written only after both checks, so a refused value never reaches the links.
    out = std::move(address);
    return std::nullopt;
}

std::string known() {
    std::string out;
    for (const auto& [key, member] : kAddresses)
        out += (out.empty() ? "" : ", ") + std::string(key);
    return out;
}

// Applies one file; a base file must give both addresses.
std::optional<Error> apply(const std::string& path, bool complete, PageLinks& links) {
    const platform::SmallFile file = platform::SmallFile::read(path);
    if (!file.ok()) return Error{path, "", file.problem};
    json root;
    if (std::optional<JsonSyntaxError> error = parseJson(file.text, root))
        return Error{path, error->place(), error->problem};
    if (!root.is_object()) return Error{path, "/", "expected an object"};
    auto section = root.find(kSection);
    if (section == root.end()) {
        // An override may leave the section out and then changes nothing.
        if (!complete) return std::nullopt;
        return Error{path, std::string("/") + kSection, "missing, or not an object"};
    }
    if (!section->is_object()) return Error{path, std::string("/") + kSection, "missing, or not an object"};
    // Unknown keys are looked for before any is read, so "webpage" in a base file is reported as
    // unknown rather than as a missing "webPage".
    for (const auto& item : section->items())
        if (std::ranges::none_of(kAddresses, [&](const auto& a) { return item.key() == a.first; }))
            return Error{path, at(shortened(item.key())),
                         "unknown setting \"" + shortened(item.key()) + "\" (known here: " + known() + ")"};
    for (const auto& [key, member] : kAddresses) {
        auto value = section->find(key);
        if (value == section->end()) {
            if (complete) return Error{path, at(key), "missing"};
            // The address from the base file stays in place.
            continue;
        }
        if (std::optional<std::string> problem = readAddress(*value, links.*member))
            return Error{path, at(key), *problem};
    }
    return std::nullopt;
}

} // namespace

std::optional<PageLinks>& PageLinks::given() {
    static std::optional<PageLinks> links;
    return links;
}

PageLinks PageLinks::read(World& world) {
    if (given()) return *given();
    Result<PageLinks> links = load(world.assets().path(kSettingsFile), "");
    if (links) return *links;
    world.log().error(links.error().describe());
    // One bad address leaves both empty, since load hands back either everything or an error.
    return {};
}

Result<PageLinks> PageLinks::load(const std::string& basePath, const std::string& overridePath) {
    PageLinks read;
    if (std::optional<Error> error = apply(basePath, true, read)) return *error;
    if (!overridePath.empty())
        if (std::optional<Error> error = apply(overridePath, false, read)) return *error;
    return read;
}

} // namespace lg

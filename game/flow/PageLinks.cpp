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

constexpr std::array<std::pair<const char*, std::string PageLinks::*>, 2> kAddresses{{
    {"storePage", &PageLinks::storePage},
    {"webPage", &PageLinks::webPage},
}};

std::string at(const std::string& key) {
    return std::string("/") + kSection + "/" + key;
}

// One address of the section, or the problem with it.
std::string readAddress(const json& value, const std::string& place, std::string& out) {
    if (!value.is_string()) return place + ": expected a string, found " + shortened(value.dump());
    std::string address = value.get<std::string>();
    if (!WayOut::isOpenableAddress(address))
        return place + ": \"" + shortened(address) + "\" is not an https:// or market:// address";
    out = std::move(address);
    return "";
}

std::string known() {
    std::string out;
    for (const auto& [key, member] : kAddresses)
        out += (out.empty() ? "" : ", ") + std::string(key);
    return out;
}

// Applies one file; a base file must give both addresses.
std::string apply(const std::string& path, bool complete, PageLinks& links) {
    const platform::SmallFile file = platform::SmallFile::read(path);
    if (!file.ok()) return path + ": " + file.problem;
    json root;
    if (std::optional<JsonSyntaxError> error = parseJson(file.text, root))
        return path + ": " + error->place() + ": " + error->problem;
    if (!root.is_object()) return path + ": /: expected an object";
    auto section = root.find(kSection);
    if (section == root.end()) return complete ? path + ": /" + kSection + ": missing, or not an object" : "";
    if (!section->is_object()) return path + ": /" + kSection + ": missing, or not an object";
    for (const auto& item : section->items())
        if (std::ranges::none_of(kAddresses, [&](const auto& a) { return item.key() == a.first; }))
            return path + ": " + at(shortened(item.key())) + ": unknown setting \"" + shortened(item.key()) +
                   "\" (known here: " + known() + ")";
    for (const auto& [key, member] : kAddresses) {
        auto value = section->find(key);
        if (value == section->end()) {
            if (complete) return path + ": " + at(key) + ": missing";
            continue;
        }
        if (std::string problem = readAddress(*value, at(key), links.*member); !problem.empty())
            return path + ": " + problem;
    }
    return "";
}

} // namespace

std::optional<PageLinks>& PageLinks::given() {
    static std::optional<PageLinks> links;
    return links;
}

PageLinks PageLinks::read(World& world) {
    if (given()) return *given();
    PageLinks links;
    if (std::string problem = load(world.assets().path(kSettingsFile), "", links); !problem.empty())
        world.log().error(problem);
    return links;
}

std::string PageLinks::load(const std::string& basePath, const std::string& overridePath, PageLinks& out) {
    PageLinks read;
    if (std::string error = apply(basePath, true, read); !error.empty()) return error;
    if (!overridePath.empty())
        if (std::string error = apply(overridePath, false, read); !error.empty()) return error;
    out = std::move(read);
    return "";
}

} // namespace lg

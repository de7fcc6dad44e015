#include "game/flow/PageLinks.h"

#include "engine/core/DeviceServices.h"
#include "engine/core/Files.h"
#include "engine/core/JsonSyntax.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/render/Assets.h"
#include "game/flow/GrownUpCheck.h"

#include <algorithm>
#include <nlohmann/json.hpp>

namespace lg {

namespace {

using json = nlohmann::json;

constexpr const char* kSection = "pages";

bool startsWith(const std::string& text, const std::string& prefix) {
    return text.compare(0, prefix.size(), prefix) == 0;
}

// One address of the section, or the problem with it.
std::string readAddress(const json& section, const char* key, std::string& out) {
    const std::string place = std::string("/") + kSection + "/" + key;
    if (!section.contains(key)) return place + ": missing";
    const json& value = section.at(key);
    if (!value.is_string()) return place + ": expected a string, found " + value.dump();
    std::string address = value.get<std::string>();
    if (!PageLinks::isOpenableAddress(address))
        return place + ": \"" + address + "\" is not an https:// or market:// address";
    out = std::move(address);
    return "";
}

} // namespace

bool PageLinks::isOpenableAddress(const std::string& address) {
    for (const char* scheme : {"https://", "market://"})
        if (startsWith(address, scheme) && address.size() > std::string(scheme).size()) return true;
    return false;
}

PageLinks PageLinks::read(World& world) {
    PageLinks links;
    if (std::string problem = load(world.assets().path(kSettingsFile), links); !problem.empty())
        world.log().error(problem);
    return links;
}

void PageLinks::open(World& world, const std::string& address) {
    if (!isOpenableAddress(address)) {
        world.log().error("not opening \"" + address + "\": not an https:// or market:// address");
        return;
    }
    GrownUpCheck::ask(world, [&world, address] {
        world.log().info("opening " + address);
        device::openUrl(world, address);
    });
}

std::string PageLinks::load(const std::string& path, PageLinks& out) {
    Result<std::string> file = readWholeFile(path);
    if (!file) return file.error().describe();
    const std::string& text = *file;
    json root;
    try {
        root = json::parse(text);
    } catch (const json::parse_error& e) {
        JsonSyntaxError error = JsonSyntaxError::of(text, e);
        return path + ": " + error.place() + ": " + error.problem;
    }
    if (!root.is_object() || !root.contains(kSection) || !root.at(kSection).is_object())
        return path + ": /" + kSection + ": missing, or not an object";
    PageLinks links;
    const json& section = root.at(kSection);
    for (auto [key, field] : {std::pair{"storePage", &links.storePage}, std::pair{"webPage", &links.webPage}})
        if (std::string problem = readAddress(section, key, *field); !problem.empty())
            return path + ": " + problem;
    out = std::move(links);
    return "";
}

} // namespace lg

/*
 * Builds the sound list as JSON keyed by name and writes it as indented text. Keys come out
 * sorted, whatever the order of the entries, and a repeated name keeps its last entry.
 */
#include "tools/SoundManifest.h"

#include <cmath>
#include <fstream>

namespace lg::tools {

nlohmann::json SoundManifest::toJson() const {
    nlohmann::json sounds = nlohmann::json::object();
    for (const Entry& entry : entries) {
        // Whole milliseconds: 0.12345 becomes 0.123.
        double roundedSeconds = std::round(entry.seconds * 1000) / 1000;
        sounds[entry.name] = {{"file", fileOf(entry.name)},
                              {"kind", entry.kind},
                              {"loop", entry.loop},
                              {"seconds", roundedSeconds}};
    }
    return {{"sounds", sounds}};
}

bool SoundManifest::save(const std::string& path, std::string& error) const {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << toJson().dump(1) << '\n';
    // A failed open or write also shows up here, as the stream stays failed.
    if (!out.flush()) {
        error = path + ": cannot write the sound manifest";
        return false;
    }
    return true;
}

} // namespace lg::tools

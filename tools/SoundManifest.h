#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace lg::tools {

// The list of every built sound, written as sounds/manifest.json of the asset folder:
//   {"sounds": {"pop1": {"file": "sounds/pop1.wav", "kind": "effect", "loop": false,
//                        "seconds": 0.12}, ...}}
// kind is "effect", "music" or "voice". The game can check a clip name against it.
struct SoundManifest {
    struct Entry {
        std::string name;
        std::string kind;
        double seconds = 0;
        bool loop = false;
    };
    std::vector<Entry> entries;

    static std::string fileOf(const std::string& name) { return "sounds/" + name + ".ogg"; }
    nlohmann::json toJson() const;
    // Written last by the synthesiser, so a complete manifest means complete sounds.
    bool save(const std::string& path, std::string& error) const;
};

} // namespace lg::tools

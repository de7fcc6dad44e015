#pragma once

#include "tools/SoundBuffer.h"

#include <string>
#include <vector>

namespace lg::tools {

// The spoken praise cues: which words, and how the speech synthesiser says them.
struct VoiceCues {
    struct Cue {
        std::string name; // the clip's name ("v1")
        std::string text; // what is said ("Great!")
    };
    std::string voice = "en-us+f4";
    int pitch = 70;  // 0..99
    int speed = 150; // words per minute
    double peak = 0.9;
    std::vector<Cue> cues;

    // The synthesiser's command line for one cue whose text is in `textFile`. The text goes
    // through a file, never the command line, so no text is ever read as an option.
    std::vector<std::string> command(const std::string& program, const std::string& textFile,
                                     const std::string& wavFile) const;
};

// Reads {"voice": ..., "pitch": ..., "speed": ..., "peak": ..., "cues": {"v1": "Great!"}}.
// Throws JsonError naming the file and the place.
VoiceCues readVoiceCues(const std::string& path);

// Turns raw speech into a cue: rumble filtered out, the silence around it trimmed, soft
// edges, normalised to `peak`.
SoundBuffer polishVoice(const SoundBuffer& raw, double peak);

} // namespace lg::tools

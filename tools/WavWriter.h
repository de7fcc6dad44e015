#pragma once

#include "tools/SoundBuffer.h"

#include <cstdint>
#include <string>
#include <vector>

namespace lg::tools {

// The sound as a RIFF/WAVE file of 16-bit PCM, mono: what the game's sound loader reads.
// Samples beyond -1..1 are clipped.
std::vector<std::uint8_t> encodeWav(const SoundBuffer& sound);

// Writes the file atomically (a temporary file renamed into place); false with `error`
// naming the file.
bool saveWav(const std::string& path, const SoundBuffer& sound, std::string& error);

} // namespace lg::tools

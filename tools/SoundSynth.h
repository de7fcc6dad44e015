#pragma once

#include "tools/SoundBuffer.h"
#include "tools/SoundRecipe.h"

#include <cstdint>

namespace lg::tools {

// One playing of a layer: at what pitch, for how long, how loud, with which noise.
struct LayerRun {
    double hz = 440;
    double seconds = 0.1;
    double gain = 1;
    std::uint32_t seed = 1;
};

// The layer played once, `run.seconds` long.
SoundBuffer renderLayer(const Layer& layer, const LayerRun& run, int sampleRate = SoundBuffer::kSampleRate);

// Mixes the layer and its repeats into `out`, the first starting at `start` plus the
// layer's own start, each repeat shifted in pitch and loudness from `run`. With `wrap`,
// whatever runs past the end of `out` carries on at its beginning.
void mixLayer(const Layer& layer, const LayerRun& run, double start, SoundBuffer& out, bool wrap);

// The whole recipe: every layer and its repeats mixed, then normalised to the recipe's peak.
// A loop is exactly `seconds` long, and whatever rings past its end carries on at its start.
SoundBuffer renderSound(const SoundRecipe& recipe, int sampleRate = SoundBuffer::kSampleRate);

} // namespace lg::tools

#pragma once

#include "tools/Envelope.h"
#include "tools/JsonReader.h"
#include "tools/Oscillator.h"

#include <cstdint>
#include <string>
#include <vector>

namespace lg::tools {

struct Partial {
    double ratio = 1; // frequency, relative to the layer's
    double gain = 1;
};

struct Filter {
    enum class Kind { None, LowPass, HighPass, BandPass };
    Kind kind = Kind::None;
    double hz = 1000;
    double q = 0.707;
    double glide = 1; // the cutoff at the end over the cutoff at the start (a whoosh)
};

// One strand of a sound: a wave (or noise) with a pitch, a loudness shape and colouring,
// optionally repeated. A recipe mixes several.
struct Layer {
    Wave wave = Wave::Sine;
    double freq = 440; // Hz; for an instrument of a tune, a ratio to the note's pitch
    double glide = 1;  // the pitch at the end over the pitch at the start (exponential)
    std::vector<Partial> partials{{1, 1}};
    double at = 0;      // start, seconds into the sound
    double seconds = 0; // 0: as long as the sound (loops) or the note (tunes)
    double gain = 1;
    Envelope envelope;
    Filter filter;
    double tremoloHz = 0, tremoloDepth = 0; // loudness wobble (a rattle, a flutter)
    double vibratoHz = 0, vibratoCents = 0; // pitch wobble
    double cracklesPerSecond = 0;           // > 0: the wave comes in short random bursts
    double crackleSeconds = 0.004;
    // Repeats: one copy per entry, `every` seconds apart, each shifted by its semitones.
    std::vector<double> repeatSemitones{0};
    double repeatEvery = 0;
    double repeatGainStep = 1; // each repeat's gain over the one before
    std::uint32_t seed = 1;    // for noise and crackles, so every build sounds the same
};

struct SoundRecipe {
    std::string name;
    std::vector<Layer> layers;
    double seconds = 0; // 0: until the last layer ends
    bool loop = false;  // loops are exactly `seconds` long and seamless
    double peak = 0.8;  // loudest sample after normalising
};

// Parses one layer (`seed` is the default for its noise). Throws JsonError.
Layer parseLayer(const JsonObject& json, std::uint32_t seed);
// Parses the recipe `name` of an effects file. Throws JsonError.
SoundRecipe parseSoundRecipe(const std::string& name, const JsonObject& json);
// Reads an effects file: {"sounds": {"NAME": recipe, ...}}. Throws JsonError.
std::vector<SoundRecipe> readSoundRecipes(const std::string& path);

// A stable seed from a name (FNV-1a), so each sound gets its own noise.
std::uint32_t seedOf(const std::string& name);

} // namespace lg::tools

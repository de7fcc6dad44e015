/*
 * Turns the JSON of an effects file into SoundRecipe values for the renderer. Control runs from
 * readSoundRecipes to parseSoundRecipe for each sound, then to parseLayer for each of its layers,
 * which calls on the small parsers for partials, filter and repeats. Objects with fixed keys first
 * name the keys they accept, then read them with a default or as required, so a bad value ends the
 * whole read with a JsonError that points at the spot. Optional parts that are absent leave the
 * defaults of the structs standing.
 */
#include "tools/SoundRecipe.h"

namespace lg::tools {

namespace {

constexpr double kMaxSeconds = 60;
constexpr double kMaxHz = 20000;

// The list replaces the default partial, so the layer's own pitch sounds only if a ratio of 1 is
// listed. [[1, 1], [2, 0.5]] gives the pitch and its octave at half the gain. A gain may be zero
// or negative; only the ratio must be positive.
std::vector<Partial> parsePartials(const JsonObject& layer) {
    const nlohmann::json& list = layer.member("partials");
    std::string place = layer.placeOf("partials");
    if (!list.is_array() || list.empty()) layer.fail(place, "expected a list of [ratio, gain] pairs");
    std::vector<Partial> partials;
    for (std::size_t i = 0; i < list.size(); ++i) {
        const nlohmann::json& pair = list[i];
        // The order of the tests matters: the size must be known to be 2 before pair[0] and
        // pair[1] are looked at, and both must be numbers before get is called.
        if (!pair.is_array() || pair.size() != 2 || !pair[0].is_number() || !pair[1].is_number() ||
            pair[0].get<double>() <= 0)
            layer.fail(place + "/" + std::to_string(i), "expected [ratio, gain] with a positive ratio");
        partials.push_back({pair[0].get<double>(), pair[1].get<double>()});
    }
    return partials;
}

Filter parseFilter(const JsonObject& json) {
    json.allowOnly({"type", "hz", "q", "glide"});
    Filter filter;
    std::string type = json.requiredString("type");
    if (type == "lowpass")
        filter.kind = Filter::Kind::LowPass;
    else if (type == "highpass")
        filter.kind = Filter::Kind::HighPass;
    else if (type == "bandpass")
        filter.kind = Filter::Kind::BandPass;
    else
        json.fail(json.placeOf("type"), "\"" + type + "\" is not lowpass, highpass or bandpass");
    filter.hz = json.requiredNumber("hz", 10, kMaxHz);
    filter.q = json.number("q", filter.q, 0.1, 50);
    // A glide of 1 holds the cutoff still, and renderLayer then skips retuning the filter.
    filter.glide = json.number("glide", 1, 0.01, 100);
    return filter;
}

// Both forms end as repeatSemitones, whose size is the number of playings, the first included.
// With "every" 0.2 and "count" 3 it holds three zeros, so the copies start 0, 0.2 and 0.4 seconds
// after the layer's start.
void parseRepeat(const JsonObject& json, Layer& layer) {
    json.allowOnly({"every", "count", "semitones", "gainStep"});
    layer.repeatEvery = json.requiredNumber("every", 0.001, kMaxSeconds);
    layer.repeatGainStep = json.number("gainStep", 1, 0, 4);
    // The two are equal when both keys are given and when neither is, so one test rejects both
    // cases.
    if (json.has("semitones") == json.has("count"))
        json.fail(json.place(), "give either \"count\" or \"semitones\"");
    if (json.has("count")) {
        layer.repeatSemitones.assign(static_cast<std::size_t>(json.integer("count", 1, 1, 1000)), 0.0);
        return;
    }
    const nlohmann::json& list = json.member("semitones");
    if (!list.is_array() || list.empty()) json.fail(json.placeOf("semitones"), "expected a list of numbers");
    // The default list already holds one 0, which would otherwise play as an extra, unshifted copy
    // before the listed ones.
    layer.repeatSemitones.clear();
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (!list[i].is_number())
            json.fail(json.placeOf("semitones") + "/" + std::to_string(i), "expected a number");
        layer.repeatSemitones.push_back(list[i].get<double>());
    }
}

} // namespace

// The unsigned char keeps bytes above 127 from being sign-extended, and the product wraps at 32
// bits, so the result is the same on every platform. A change here changes the default noise of
// sounds and tunes.
std::uint32_t seedOf(const std::string& name) {
    std::uint32_t hash = 2166136261u;
    for (unsigned char c : name) {
        hash ^= c;
        hash *= 16777619u;
    }
    return hash;
}

// Shared by effects and by the instruments of tunes, so a layer without "seconds" passes here;
// parseSoundRecipe rejects it where it has no meaning.
Layer parseLayer(const JsonObject& json, std::uint32_t seed) {
    json.allowOnly({"wave", "freq", "glide", "partials", "at", "seconds", "gain", "attack", "decay",
                    "release", "filter", "tremolo", "vibrato", "crackle", "repeat", "seed"});
    Layer layer;
    std::string wave = json.string("wave", "sine");
    if (!waveNamed(wave, layer.wave))
        json.fail(json.placeOf("wave"), "\"" + wave + "\" is not sine, triangle, square, saw or noise");
    // In an instrument this is a ratio to the note, so values well below 1 have to pass.
    layer.freq = json.number("freq", layer.freq, 0.01, kMaxHz);
    layer.glide = json.number("glide", 1, 0.01, 100);
    if (json.has("partials")) layer.partials = parsePartials(json);
    layer.at = json.number("at", 0, 0, kMaxSeconds);
    // The default 0 lies outside the accepted range, so a 0 later on means that no length was
    // given.
    layer.seconds = json.number("seconds", 0, 0.001, kMaxSeconds);
    layer.gain = json.number("gain", 1, 0, 10);
    layer.envelope.attack = json.number("attack", layer.envelope.attack, 0, kMaxSeconds);
    layer.envelope.decay = json.number("decay", 0, 0, kMaxSeconds);
    layer.envelope.release = json.number("release", layer.envelope.release, 0, kMaxSeconds);
    if (json.has("filter")) layer.filter = parseFilter(json.object("filter"));
    if (json.has("tremolo")) {
        JsonObject tremolo = json.object("tremolo");
        tremolo.allowOnly({"hz", "depth"});
        layer.tremoloHz = tremolo.requiredNumber("hz", 0.01, 200);
        layer.tremoloDepth = tremolo.requiredNumber("depth", 0, 1);
    }
    if (json.has("vibrato")) {
        JsonObject vibrato = json.object("vibrato");
        vibrato.allowOnly({"hz", "cents"});
        layer.vibratoHz = vibrato.requiredNumber("hz", 0.01, 50);
        layer.vibratoCents = vibrato.requiredNumber("cents", 0, 1200);
    }
    if (json.has("crackle")) {
        JsonObject crackle = json.object("crackle");
        crackle.allowOnly({"perSecond", "seconds"});
        layer.cracklesPerSecond = crackle.requiredNumber("perSecond", 0.1, 5000);
        layer.crackleSeconds = crackle.number("seconds", layer.crackleSeconds, 0.0005, 1);
    }
    if (json.has("repeat")) parseRepeat(json.object("repeat"), layer);
    // The mask clears the top bit, so the default fits a non-negative int: 0x80000005 becomes 5.
    layer.seed =
        static_cast<std::uint32_t>(json.integer("seed", static_cast<int>(seed & 0x7fffffff), 1, 0x7fffffff));
    return layer;
}

SoundRecipe parseSoundRecipe(const std::string& name, const JsonObject& json) {
    json.allowOnly({"layers", "seconds", "loop", "peak", "about"});
    SoundRecipe recipe;
    recipe.name = name;
    recipe.loop = json.boolean("loop", false);
    // A loop has to state its length, as its layers may take theirs from it. For a one-shot, 0
    // makes renderSound work the length out from its layers.
    recipe.seconds = recipe.loop ? json.requiredNumber("seconds", 0.05, kMaxSeconds)
                                 : json.number("seconds", 0, 0.001, kMaxSeconds);
    recipe.peak = json.number("peak", recipe.peak, 0.01, 0.99);
    const nlohmann::json& layers = json.member("layers");
    if (!layers.is_array() || layers.empty()) json.fail(json.placeOf("layers"), "expected a list of layers");
    for (std::size_t i = 0; i < layers.size(); ++i) {
        JsonObject layerJson(layers[i], json.file(), json.placeOf("layers") + "/" + std::to_string(i));
        // Adding the index gives each layer of a sound its own default seed, so two noise layers
        // do not play the same noise on top of each other.
        Layer layer = parseLayer(layerJson, seedOf(name) + static_cast<std::uint32_t>(i));
        if (layer.seconds == 0 && !recipe.loop)
            layerJson.fail(layerJson.place(),
                           "missing \"seconds\" (only a loop's layers may last the whole sound)");
        recipe.layers.push_back(std::move(layer));
    }
    return recipe;
}

// The recipes come out sorted by name and not in file order, because nlohmann::json keeps the keys
// of an object sorted.
std::vector<SoundRecipe> readSoundRecipes(const std::string& path) {
    nlohmann::json root = readJsonFile(path);
    JsonObject file(root, path, "");
    file.allowOnly({"sounds"});
    JsonObject sounds = file.object("sounds");
    std::vector<SoundRecipe> recipes;
    for (const auto& item : sounds.json().items())
        recipes.push_back(
            parseSoundRecipe(item.key(), JsonObject(item.value(), path, sounds.placeOf(item.key()))));
    return recipes;
}

} // namespace lg::tools

/*
 * Reads a tune from JSON and renders it as a seamless loop. parseTune takes the tempo and bars
 * first, then the instruments, then the tracks, each of which must name an instrument already
 * read. Written notes and step patterns both become NoteEvents placed in beats from the start of
 * the tune. renderTune turns beats into seconds and plays each pitch of an event through each
 * layer of the instrument with mixLayer, wrapping what rings past the end, then adds the echo and
 * normalises.
 */
#include "tools/Tune.h"

#include "tools/SoundSynth.h"

#include <cmath>
#include <filesystem>
#include <sstream>

namespace lg::tools {

namespace {

// Sums of decimal lengths rarely land exactly on a whole number: ten notes of 0.1 add up to
// slightly less than 1.
constexpr double kBeatTolerance = 1e-6;

// Which bar of a repeating list plays in bar `bar`: a list of 2 bars repeats every 2 bars.
std::vector<std::string> barStrings(const JsonObject& track, const char* key, int bars) {
    const nlohmann::json& list = track.member(key);
    std::string place = track.placeOf(key);
    std::vector<std::string> strings;
    // A plain string is the same as a list of one bar, so it repeats in every bar.
    if (list.is_string()) {
        strings.push_back(list.get<std::string>());
    } else if (list.is_array() && !list.empty()) {
        for (std::size_t i = 0; i < list.size(); ++i) {
            if (!list[i].is_string())
                track.fail(place + "/" + std::to_string(i), "expected a string of one bar");
            strings.push_back(list[i].get<std::string>());
        }
    } else {
        track.fail(place, "expected a string or a list of strings, one per bar");
    }
    // Two bars fit a tune of 8, three do not, as the last round would be cut off. A list longer
    // than the tune fails as well, since 2 % 4 is not 0.
    if (bars % static_cast<int>(strings.size()) != 0)
        track.fail(place, std::to_string(strings.size()) + " bars do not repeat evenly over the tune's " +
                              std::to_string(bars) + " bars");
    return strings;
}

// "C4+E4+G4:0.5": the pitches and the length in beats; "r:1" is a rest (no pitches).
void parseNote(const std::string& word, std::vector<double>& hz, double& beats, std::string& problem) {
    // Without a colon the length is empty, so the read below fails and gives the same message as a
    // bad number.
    std::size_t colon = word.find(':');
    std::istringstream length(colon == std::string::npos ? "" : word.substr(colon + 1));
    std::string rest;
    if (!(length >> beats) || (length >> rest) || beats <= 0) {
        problem = "\"" + word + "\" should be NOTE:BEATS, like E5:0.5 or C4+E4:1 or r:1";
        return;
    }
    std::string pitches = word.substr(0, colon);
    // A rest returns with beats set and hz empty, which lets addNotes move on in time without
    // adding an event.
    if (pitches == "r") return;
    std::istringstream names(pitches);
    for (std::string name; std::getline(names, name, '+');) {
        double frequency = 0;
        if (!noteFrequency(name, frequency)) {
            problem = "\"" + name + "\" is not a note name like C4, F#3 or Bb5";
            return;
        }
        hz.push_back(frequency);
    }
}

// Walks the bars of the whole tune, reusing the written ones in turn: with 2 written bars, bar 5
// (counted from 0) plays index 1. Errors point at the written bar, not at the one being played.
void addNotes(const Tune& tune, const JsonObject& json, Track& track) {
    std::vector<std::string> bars = barStrings(json, "notes", tune.bars);
    for (int bar = 0; bar < tune.bars; ++bar) {
        std::size_t index = static_cast<std::size_t>(bar) % bars.size();
        std::string place = json.placeOf("notes") + (bars.size() > 1 ? "/" + std::to_string(index) : "");
        std::istringstream words(bars[index]);
        double beat = 0;
        for (std::string word; words >> word;) {
            NoteEvent event;
            std::string problem;
            parseNote(word, event.hz, event.beats, problem);
            if (!problem.empty()) json.fail(place, problem);
            // The place in the whole tune, taken before `beat` moves past the note: in bar 2 of a
            // tune with 4 beats to the bar, a note at 1.5 starts at 9.5.
            event.beat = bar * tune.beatsPerBar + beat;
            beat += event.beats;
            if (!event.hz.empty()) track.events.push_back(std::move(event));
        }
        // A bar that is too short fails just like one too long, so a wrong length cannot pass
        // unnoticed as silence or overlap.
        if (std::fabs(beat - tune.beatsPerBar) > kBeatTolerance) {
            std::ostringstream what;
            what << "the notes of this bar last " << beat << " beats, not " << tune.beatsPerBar;
            json.fail(place, what.str());
        }
    }
}

void addPattern(const Tune& tune, const JsonObject& json, Track& track) {
    int stepsPerBeat = json.integer("stepsPerBeat", 4, 1, 16);
    std::vector<std::string> bars = barStrings(json, "pattern", tune.bars);
    // The characters in one bar: 4 steps per beat and 4 beats make 16. No other characters are
    // allowed, not even spaces for grouping.
    std::size_t steps = static_cast<std::size_t>(stepsPerBeat * tune.beatsPerBar);
    for (int bar = 0; bar < tune.bars; ++bar) {
        std::size_t index = static_cast<std::size_t>(bar) % bars.size();
        const std::string& pattern = bars[index];
        std::string place = json.placeOf("pattern") + (bars.size() > 1 ? "/" + std::to_string(index) : "");
        if (pattern.size() != steps)
            json.fail(place, "a bar has " + std::to_string(steps) + " steps, this pattern " +
                                 std::to_string(pattern.size()));
        for (std::size_t step = 0; step < steps; ++step) {
            char hit = pattern[step];
            if (hit == '.') continue;
            if (hit != 'x' && hit != 'o') json.fail(place, "use x (a hit), o (a soft hit) or . (silence)");
            // The 1.0 in the list of pitches is a factor and not a note, so renderTune plays the
            // layer's "freq" as plain Hz. Step 6 of bar 1, at 4 steps per beat and 4 beats per
            // bar, starts at beat 4 + 1.5 = 5.5 and lasts 0.25.
            track.events.push_back({bar * tune.beatsPerBar + static_cast<double>(step) / stepsPerBeat,
                                    1.0 / stepsPerBeat,
                                    {1.0},
                                    hit == 'x' ? 1.0 : 0.5});
        }
    }
}

Track parseTrack(const Tune& tune, const JsonObject& json) {
    json.allowOnly({"instrument", "gain", "notes", "pattern", "stepsPerBeat", "about"});
    Track track;
    track.instrument = json.requiredString("instrument");
    // Because of this check, the lookup with at() in renderTune finds an instrument for every
    // parsed track.
    if (!tune.instruments.count(track.instrument))
        json.fail(json.placeOf("instrument"), "no instrument named \"" + track.instrument + "\"");
    track.gain = json.number("gain", 1, 0, 10);
    if (json.has("notes") == json.has("pattern"))
        json.fail(json.place(), "give either \"notes\" or \"pattern\"");
    if (json.has("notes"))
        addNotes(tune, json, track);
    else
        addPattern(tune, json, track);
    return track;
}

// Unlike in an effect, a layer here may leave out "seconds"; renderTune then takes its length from
// the note.
std::vector<Layer> parseInstrument(const std::string& name, const JsonObject& json) {
    json.allowOnly({"layers", "about"});
    const nlohmann::json& layers = json.member("layers");
    if (!layers.is_array() || layers.empty()) json.fail(json.placeOf("layers"), "expected a list of layers");
    std::vector<Layer> parsed;
    for (std::size_t i = 0; i < layers.size(); ++i) {
        JsonObject layerJson(layers[i], json.file(), json.placeOf("layers") + "/" + std::to_string(i));
        Layer layer = parseLayer(layerJson, seedOf(name) + static_cast<std::uint32_t>(i));
        // The struct's default of 440 would multiply each note's pitch by 440, so a layer without
        // "freq" needs a ratio of 1.
        if (!layerJson.has("freq")) layer.freq = 1; // played at the note's own pitch
        parsed.push_back(std::move(layer));
    }
    return parsed;
}

// Feedback echoes running round the loop. A few trips round settle it to how it would
// sound in the middle of endless playing, so the first bar already has its echoes.
void addEcho(const Echo& echo, double secondsPerBeat, SoundBuffer& out) {
    std::size_t delay = out.sampleAt(echo.beats * secondsPerBeat);
    std::size_t size = out.size();
    // A delay of 0 would make a sample feed on itself, and one longer than the buffer would push
    // the index below zero. In these cases the tune stays without echo.
    if (echo.beats <= 0 || delay == 0 || delay >= size) return;
    std::vector<float> wet(size, 0.0f);
    // Each trip begins with the echoes that the one before left at the end of `wet`, and these run
    // on into the start of the loop.
    for (int trip = 0; trip < 6; ++trip) {
        for (std::size_t n = 0; n < size; ++n) {
            // Adding size before subtracting keeps the unsigned index from going below zero: with
            // size 100, delay 30 and n 10, the source is sample 80.
            std::size_t from = (n + size - delay) % size;
            wet[n] = out[from] + static_cast<float>(echo.feedback) * wet[from];
        }
    }
    // Added only now, because the trips above must read the dry sound; otherwise echoes would
    // enter `wet` a second time.
    for (std::size_t n = 0; n < size; ++n)
        out[n] += static_cast<float>(echo.mix) * wet[n];
}

} // namespace

// Takes a capital letter, an optional # or b and one octave digit from 0 to 8. On failure hz is
// left as it was.
bool noteFrequency(const std::string& name, double& hz) {
    static const int kSteps[] = {9, 11, 0, 2, 4, 5, 7}; // A B C D E F G from C
    if (name.size() < 2 || name[0] < 'A' || name[0] > 'G') return false;
    int semitone = kSteps[name[0] - 'A'];
    std::size_t at = 1;
    // A small b here is always a flat, since note letters are capitals. `at` moves on only if
    // there is a sign.
    if (name[at] == '#' || name[at] == 'b') semitone += name[at++] == '#' ? 1 : -1;
    // Exactly one character may be left. For "F#" the length test fails first, so nothing past the
    // name is read.
    if (at + 1 != name.size() || name[at] < '0' || name[at] > '8') return false;
    // Octaves change at C, and A4 comes to (4 + 1) * 12 + 9 = 69, which gives 440 Hz; C4 is 60,
    // about 261.6 Hz. Cb4 comes to 59, the same as B3.
    int midi = (name[at] - '0' + 1) * 12 + semitone;
    hz = 440.0 * std::pow(2.0, (midi - 69) / 12.0);
    return true;
}

Tune parseTune(const std::string& name, const JsonObject& json) {
    json.allowOnly({"tempo", "beatsPerBar", "bars", "peak", "echo", "instruments", "tracks", "about"});
    Tune tune;
    tune.name = name;
    tune.tempo = json.requiredNumber("tempo", 30, 300);
    tune.beatsPerBar = json.integer("beatsPerBar", 4, 1, 16);
    tune.bars = json.integer("bars", 8, 1, 256);
    tune.peak = json.number("peak", tune.peak, 0.01, 0.99);
    if (json.has("echo")) {
        JsonObject echo = json.object("echo");
        echo.allowOnly({"beats", "feedback", "mix"});
        tune.echo = {echo.requiredNumber("beats", 0.01, 16), echo.number("feedback", 0.3, 0, 0.9),
                     echo.number("mix", 0.3, 0, 1)};
    }
    // Has to be read before the tracks, as parseTrack looks each track's instrument up in the
    // tune.
    JsonObject instruments = json.object("instruments");
    for (const auto& item : instruments.json().items())
        tune.instruments[item.key()] = parseInstrument(
            item.key(), JsonObject(item.value(), json.file(), instruments.placeOf(item.key())));
    const nlohmann::json& tracks = json.member("tracks");
    if (!tracks.is_array() || tracks.empty()) json.fail(json.placeOf("tracks"), "expected a list of tracks");
    for (std::size_t i = 0; i < tracks.size(); ++i)
        tune.tracks.push_back(parseTrack(
            tune, JsonObject(tracks[i], json.file(), json.placeOf("tracks") + "/" + std::to_string(i))));
    return tune;
}

// The tune is named after its file without folder and extension. renderTune seeds its noise from
// that name, so renaming the file changes the noise.
Tune readTune(const std::string& path) {
    nlohmann::json root = readJsonFile(path);
    return parseTune(std::filesystem::path(path).stem().string(), JsonObject(root, path, ""));
}

SoundBuffer renderTune(const Tune& tune, int sampleRate) {
    SoundBuffer out(tune.seconds(), sampleRate);
    const double beat = tune.secondsPerBeat();
    std::uint32_t seed = seedOf(tune.name);
    for (const Track& track : tune.tracks) {
        const std::vector<Layer>& layers = tune.instruments.at(track.instrument);
        for (const NoteEvent& event : track.events) {
            for (double hz : event.hz) {
                for (const Layer& layer : layers) {
                    // A layer with its own length plays it in full however short the note is.
                    // Otherwise the release is added after the written length, so one beat of 0.5
                    // seconds with a release of 0.1 plays for 0.6.
                    double seconds =
                        layer.seconds > 0 ? layer.seconds : event.beats * beat + layer.envelope.release;
                    // The seed moves on for each layer of each pitch, so repeated hits do not
                    // sound identical. Adding a note therefore shifts the seeds of all that come
                    // after it.
                    LayerRun run{hz * layer.freq, seconds, layer.gain * track.gain * event.velocity, ++seed};
                    mixLayer(layer, run, event.beat * beat, out, true);
                }
            }
        }
    }
    // The echo raises the level, so it has to be in the mix before the peak is set.
    addEcho(tune.echo, beat, out);
    out.normalize(tune.peak);
    return out;
}

} // namespace lg::tools

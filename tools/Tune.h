#pragma once

#include "tools/SoundBuffer.h"
#include "tools/SoundRecipe.h"

#include <map>
#include <string>
#include <vector>

namespace lg::tools {

// One note or chord of a track, or one hit of a beat pattern.
struct NoteEvent {
    double beat = 0;        // start, in beats from the top of the tune
    double beats = 1;       // length
    std::vector<double> hz; // the chord's pitches; one 1.0 for an unpitched hit
    double velocity = 1;
};

struct Track {
    std::string instrument;
    double gain = 1;
    std::vector<NoteEvent> events;
};

struct Echo {
    double beats = 0;    // 0: no echo
    double feedback = 0; // each echo's level over the one before
    double mix = 0;      // the echoes' level in the result
};

// A looping piece of music: instruments made of layers, tracks of notes and beat patterns,
// an echo. Played by a track of notes, a layer's "freq" is a ratio to the note's pitch
// (default 1); played by a beat pattern, it is in Hz.
struct Tune {
    std::string name;
    double tempo = 120; // beats per minute
    int beatsPerBar = 4;
    int bars = 8;
    double peak = 0.7;
    Echo echo;
    std::map<std::string, std::vector<Layer>> instruments;
    std::vector<Track> tracks;

    double secondsPerBeat() const { return 60.0 / tempo; }
    double seconds() const { return secondsPerBeat() * beatsPerBar * bars; }
};

// The pitch of a note name: "A4" is 440 Hz, "C#5", "Bb3". False for anything else.
bool noteFrequency(const std::string& name, double& hz);

// Reads a tune file. Throws JsonError naming the file and the place, for example a bar
// whose notes do not add up to a whole bar.
Tune readTune(const std::string& path);
Tune parseTune(const std::string& name, const JsonObject& json);

// The tune, exactly one loop long: notes ringing past the end carry on at the start and the
// echo runs round the loop, so it repeats without a seam.
SoundBuffer renderTune(const Tune& tune, int sampleRate = SoundBuffer::kSampleRate);

} // namespace lg::tools

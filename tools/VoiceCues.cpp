/*
 * Reads the words to speak, builds the speech program's command line for one cue, and cleans up
 * the recording. The voice, pitch and speed from the JSON file go into the command, while the
 * caller hands the peak on to polishVoice. Running the program and loading its WAV come in between
 * and are left to the caller.
 */
#include "tools/VoiceCues.h"

#include "tools/Biquad.h"
#include "tools/JsonReader.h"

#include <algorithm>
#include <cctype>

namespace lg::tools {

namespace {

bool isVoiceName(const std::string& name) {
    return !name.empty() && std::all_of(name.begin(), name.end(), [](char c) {
        return std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '+' || c == '_';
    });
}

bool isSpeakableText(const std::string& text) {
    // In the default C locale isprint refuses line breaks and non-ASCII bytes, so a cue stays one
    // plain line.
    return !text.empty() && text.size() <= 200 && std::all_of(text.begin(), text.end(), [](char c) {
        return std::isprint(static_cast<unsigned char>(c));
    });
}

} // namespace

std::vector<std::string> VoiceCues::command(const std::string& program, const std::string& textFile,
                                            const std::string& wavFile) const {
    return {program, "-v",    voice, "-p",    std::to_string(pitch), "-s", std::to_string(speed),
            "-w",    wavFile, "-f",  textFile};
}

VoiceCues readVoiceCues(const std::string& path) {
    nlohmann::json root = readJsonFile(path);
    JsonObject json(root, path, "");
    json.allowOnly({"voice", "pitch", "speed", "peak", "cues", "about"});
    VoiceCues voices;
    voices.voice = json.string("voice", voices.voice);
    if (!isVoiceName(voices.voice))
        json.fail(json.placeOf("voice"), "a voice name has only letters, digits, '-', '+' and '_'");
    voices.pitch = json.integer("pitch", voices.pitch, 0, 99);
    voices.speed = json.integer("speed", voices.speed, 80, 450);
    voices.peak = json.number("peak", voices.peak, 0.01, 0.99);
    JsonObject cues = json.object("cues");
    for (const auto& item : cues.json().items()) {
        // The type is tested first because get<std::string>() on a number would throw the JSON
        // library's own exception, not a JsonError.
        if (!item.value().is_string() || !isSpeakableText(item.value().get<std::string>()))
            cues.fail(cues.placeOf(item.key()), "expected the words to say, up to 200 printable characters");
        voices.cues.push_back({item.key(), item.value().get<std::string>()});
    }
    if (voices.cues.empty()) json.fail(json.placeOf("cues"), "lists no cue");
    return voices;
}

SoundBuffer polishVoice(const SoundBuffer& raw, double peak) {
    Biquad rumble = Biquad::highPass(90, 0.707, raw.sampleRate());
    std::vector<float> filtered(raw.samples());
    // The filter carries state from sample to sample, so they must pass in order.
    for (float& s : filtered)
        s = rumble.process(s);
    SoundBuffer voice(std::move(filtered), raw.sampleRate());
    // Trimming follows the filter, so rumble doesn't count as sound; a peak of 0.5 gives a
    // threshold of 0.01. Levelling comes last because the earlier steps can change the peak.
    voice.trimSilence(voice.peak() * 0.02f);
    voice.rampEnds(0.004, 0.03);
    voice.normalize(static_cast<float>(peak));
    return voice;
}

} // namespace lg::tools

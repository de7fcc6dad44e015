// Makes every sound of the game from the recipes in the repo.
//   sound_synth --effects effects.json --music music.json --voices voices.json
//               --espeak ESPEAK_NG --oggenc OGGENC --work SCRATCH_DIR --masters WAV_DIR
//               --out ASSET_DIR/sounds
// Writes the master NAME.wav into WAV_DIR and NAME.ogg (Ogg Vorbis, a tenth of the size)
// into the asset folder for every effect, the music and every voice cue, removes sounds no
// recipe makes any more, and writes manifest.json last.

#include "platform/headless/WavFile.h"
#include "tools/CommandArgs.h"
#include "tools/Process.h"
#include "tools/SoundManifest.h"
#include "tools/SoundSynth.h"
#include "tools/Tune.h"
#include "tools/VoiceCues.h"
#include "tools/WavWriter.h"

#include <filesystem>
#include <fstream>
#include <iostream>
#include <set>

namespace fs = std::filesystem;

namespace {

struct Options {
    std::string effects, music, voices, espeak, oggenc, work, masters, out;
};

// Vorbis quality (0 to 10): 4 keeps the short attacks of the pops and the voices; the long
// tune, a third of the download, holds at 2.
constexpr const char* kVorbisQuality = "4";
constexpr const char* kMusicVorbisQuality = "2";

class Synthesiser {
  public:
    explicit Synthesiser(Options options) : options_(std::move(options)) {}

    bool run() {
        std::error_code ec;
        fs::create_directories(options_.out, ec);
        fs::create_directories(options_.work, ec);
        fs::create_directories(options_.masters, ec);
        // Every recipe is read before anything is written, so a broken file changes nothing.
        std::vector<lg::tools::SoundRecipe> effects = lg::tools::readSoundRecipes(options_.effects);
        lg::tools::Tune tune = lg::tools::readTune(options_.music);
        lg::tools::VoiceCues voices = lg::tools::readVoiceCues(options_.voices);
        for (const lg::tools::SoundRecipe& recipe : effects)
            if (!write(recipe.name, "effect", recipe.loop, lg::tools::renderSound(recipe))) return false;
        if (!write(tune.name, "music", true, lg::tools::renderTune(tune))) return false;
        for (const lg::tools::VoiceCues::Cue& cue : voices.cues)
            if (!recordVoice(voices, cue)) return false;
        removeStaleSounds();
        return manifest_.save((fs::path(options_.out) / "manifest.json").string(), error_);
    }

    const std::string& error() const { return error_; }

  private:
    bool write(const std::string& name, const std::string& kind, bool loop,
               const lg::tools::SoundBuffer& sound) {
        if (!written_.insert(name).second) {
            error_ = "two sounds are named \"" + name + "\"";
            return false;
        }
        if (!lg::tools::saveWav(masterPath(name), sound, error_)) return false;
        const char* quality = kind == "music" ? kMusicVorbisQuality : kVorbisQuality;
        if (!lg::tools::runProgram(
                {options_.oggenc, "--quiet", "-q", quality, "-o", oggPath(name), masterPath(name)}, error_))
            return false;
        manifest_.entries.push_back({name, kind, sound.seconds(), loop});
        return true;
    }

    bool recordVoice(const lg::tools::VoiceCues& voices, const lg::tools::VoiceCues::Cue& cue) {
        std::string textFile = (fs::path(options_.work) / (cue.name + ".txt")).string();
        std::string rawFile = (fs::path(options_.work) / (cue.name + ".wav")).string();
        std::ofstream(textFile, std::ios::binary | std::ios::trunc) << cue.text << '\n';
        if (!lg::tools::runProgram(voices.command(options_.espeak, textFile, rawFile), error_)) {
            error_ = options_.voices + ": cue \"" + cue.name + "\": " + error_;
            return false;
        }
        std::optional<lg::platform::WavFile> raw =
            lg::platform::WavFile::load(rawFile, lg::platform::WavFile::Contents::Samples, error_);
        if (!raw) return false;
        return write(cue.name, "voice", false, lg::tools::polishVoice(monoOf(*raw), voices.peak));
    }

    static lg::tools::SoundBuffer monoOf(const lg::platform::WavFile& wav) {
        std::vector<float> samples(wav.frameCount(), 0.0f);
        const std::vector<std::int16_t>& interleaved = wav.samples();
        const std::size_t channels = static_cast<std::size_t>(wav.channels());
        for (std::size_t i = 0; i < interleaved.size(); ++i)
            samples[i / channels] +=
                static_cast<float>(interleaved[i]) / (32768.0f * static_cast<float>(channels));
        return lg::tools::SoundBuffer(std::move(samples), wav.sampleRate());
    }

    void removeStaleSounds() const {
        std::error_code ec;
        for (const fs::directory_entry& entry : fs::directory_iterator(options_.out, ec)) {
            const fs::path& path = entry.path();
            // WAVs in the asset folder are left from before the sounds were compressed.
            const bool sound = path.extension() == ".ogg" || path.extension() == ".wav";
            if (sound && (path.extension() == ".wav" || !written_.count(path.stem().string())))
                fs::remove(path, ec);
        }
    }

    std::string masterPath(const std::string& name) const {
        return (fs::path(options_.masters) / (name + ".wav")).string();
    }

    std::string oggPath(const std::string& name) const {
        return (fs::path(options_.out) / (name + ".ogg")).string();
    }

    Options options_;
    lg::tools::SoundManifest manifest_;
    std::set<std::string> written_;
    std::string error_;
};

int fail(const std::string& message) {
    std::cerr << "sound_synth: " << message << '\n';
    return 1;
}

} // namespace

int main(int argc, char** argv) {
    lg::tools::CommandArgs args(argc, argv);
    Options options{args.value("--effects"), args.value("--music"),  args.value("--voices"),
                    args.value("--espeak"),  args.value("--oggenc"), args.value("--work"),
                    args.value("--masters"), args.value("--out")};
    if (!args.ok() || options.effects.empty() || options.music.empty() || options.voices.empty() ||
        options.espeak.empty() || options.oggenc.empty() || options.work.empty() || options.masters.empty() ||
        options.out.empty())
        return fail("usage: sound_synth --effects FILE --music FILE --voices FILE --espeak PROGRAM "
                    "--oggenc PROGRAM --work DIR --masters DIR --out DIR");
    Synthesiser synthesiser(std::move(options));
    try {
        if (!synthesiser.run()) return fail(synthesiser.error());
    } catch (const lg::tools::JsonError& error) {
        return fail(error.what());
    }
    return 0;
}

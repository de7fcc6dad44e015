// Checks every sound the build made: the WAV masters the synthesiser wrote, and the Ogg Vorbis
// files the game plays, against them.

#include "platform/headless/SoundFile.h"
#include "platform/headless/WavFile.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace lg::test {
namespace {

const std::string kSounds = std::string(LG_ASSET_DIR) + "/sounds/";
const std::string kMasters = std::string(LG_ASSET_WORK) + "/sounds/";

struct BuiltSound {
    std::string name, kind;
    double seconds = 0;
    bool loop = false;
};

std::vector<BuiltSound> manifest() {
    std::ifstream in(kSounds + "manifest.json");
    nlohmann::json json = nlohmann::json::parse(in, nullptr, false);
    std::vector<BuiltSound> sounds;
    if (json.is_discarded()) return sounds;
    for (const auto& [name, entry] : json["sounds"].items())
        sounds.push_back({name, entry["kind"], entry["seconds"], entry["loop"]});
    return sounds;
}

struct Levels {
    double peak = 0, rms = 0;
    int fullScale = 0;  // samples at the very limit: clipping
    double seam = 0;    // the jump from the last sample round to the first
    double p99Step = 0; // a large but ordinary step between neighbours
    double edges = 0;   // the first and last samples
};

Levels measure(const std::vector<std::int16_t>& samples) {
    Levels levels;
    std::vector<double> steps;
    double sum = 0;
    for (std::size_t i = 0; i < samples.size(); ++i) {
        double s = samples[i] / 32768.0;
        levels.peak = std::max(levels.peak, std::fabs(s));
        sum += s * s;
        if (std::abs(samples[i]) >= 32767) ++levels.fullScale;
        if (i > 0) steps.push_back(std::fabs(s - samples[i - 1] / 32768.0));
    }
    levels.rms = std::sqrt(sum / static_cast<double>(samples.size()));
    std::sort(steps.begin(), steps.end());
    levels.p99Step = steps[steps.size() * 99 / 100];
    levels.seam = std::fabs(samples.back() - samples.front()) / 32768.0;
    levels.edges = std::max(std::abs(samples.front()), std::abs(samples.back())) / 32768.0;
    return levels;
}

TEST(BuiltSounds, TheManifestListsEffectsTheTuneAndTheVoices) {
    std::vector<BuiltSound> sounds = manifest();
    ASSERT_FALSE(sounds.empty()) << kSounds << "manifest.json is missing or broken";
    auto count = [&](const std::string& kind) {
        return std::count_if(sounds.begin(), sounds.end(),
                             [&](const BuiltSound& s) { return s.kind == kind; });
    };
    EXPECT_GE(count("effect"), 15);
    EXPECT_EQ(count("music"), 1);
    EXPECT_EQ(count("voice"), 4);
    for (const char* name :
         {"pop1", "pop9", "button", "chime", "sparkle", "stars", "shake", "clock_tick", "sizzle", "whoosh",
          "music", "voice_great", "voice_yummy", "voice_well_done", "voice_super"})
        EXPECT_TRUE(std::any_of(sounds.begin(), sounds.end(), [&](const BuiltSound& s) {
            return s.name == name;
        })) << name;
}

TEST(BuiltSounds, EveryOneIsLoudEnoughNeverClipsAndStartsAndStopsCleanly) {
    for (const BuiltSound& sound : manifest()) {
        SCOPED_TRACE(sound.name);
        std::string error;
        std::optional<platform::WavFile> wav = platform::WavFile::load(
            kMasters + sound.name + ".wav", platform::WavFile::Contents::Samples, error);
        ASSERT_TRUE(wav) << error;
        EXPECT_NEAR(wav->duration(), sound.seconds, 0.001) << "the manifest tells the real length";
        Levels levels = measure(wav->samples());
        EXPECT_GE(levels.peak, 0.3) << "too quiet to hear over the music";
        EXPECT_LE(levels.peak, 0.95) << "no headroom";
        EXPECT_EQ(levels.fullScale, 0) << "clipped";
        EXPECT_GE(levels.rms, 0.02) << "hardly any sound in it";
        EXPECT_LE(levels.rms, 0.4) << "a wall of noise";
        if (sound.loop) {
            EXPECT_LE(levels.seam, std::max(levels.p99Step, 0.01)) << "a click where the loop closes";
        } else {
            EXPECT_LE(levels.edges, 0.01) << "a click at the start or end";
        }
    }
}

// RMS of every 50 ms window, 0..1.
std::vector<double> loudness(const std::vector<std::int16_t>& samples, int sampleRate) {
    const std::size_t window = static_cast<std::size_t>(sampleRate / 20);
    std::vector<double> out;
    for (std::size_t start = 0; start + window <= samples.size(); start += window) {
        double sum = 0;
        for (std::size_t i = start; i < start + window; ++i)
            sum += (samples[i] / 32768.0) * (samples[i] / 32768.0);
        out.push_back(std::sqrt(sum / static_cast<double>(window)));
    }
    return out;
}

// Lossy, but what a child hears: the same length, no clipping, and close to the master.
TEST(BuiltSounds, TheShippedVorbisFilesAreTheirMastersCompressed) {
    for (const BuiltSound& sound : manifest()) {
        SCOPED_TRACE(sound.name);
        std::string error;
        std::optional<platform::WavFile> master = platform::WavFile::load(
            kMasters + sound.name + ".wav", platform::WavFile::Contents::Samples, error);
        ASSERT_TRUE(master) << error;
        std::optional<platform::SoundFile> shipped = platform::SoundFile::load(
            kSounds + sound.name + ".ogg", platform::WavFile::Contents::Samples, error);
        ASSERT_TRUE(shipped) << error;
        EXPECT_EQ(shipped->frameCount, master->frameCount()) << "a loop keeps its length";
        EXPECT_EQ(shipped->sampleRate, master->sampleRate());
        ASSERT_EQ(shipped->samples.size(), master->samples().size());
        ASSERT_EQ(shipped->channels, 1) << "the windows below are of mono samples";
        // Noise (the sizzle, the grater, the shaker) is coded by its loudness, not sample by
        // sample, so it is the loudness of every 50 ms that has to hold, and the peak roughly.
        const std::vector<double> heard = loudness(shipped->samples, master->sampleRate());
        const std::vector<double> made = loudness(master->samples(), master->sampleRate());
        for (std::size_t w = 0; w < made.size(); ++w)
            EXPECT_NEAR(heard[w], made[w], 0.02 + 0.15 * made[w]) << "at " << w * 50 << " ms";
        const double peak = measure(master->samples()).peak;
        EXPECT_NEAR(measure(shipped->samples).peak, peak, 0.2 * peak);
        EXPECT_EQ(measure(shipped->samples).fullScale, 0) << "clipped";
    }
    EXPECT_FALSE(std::filesystem::exists(kSounds + "music.wav")) << "only the compressed sounds ship";
}

std::vector<std::int16_t> samplesOf(const std::string& name) {
    std::string error;
    std::optional<platform::WavFile> wav =
        platform::WavFile::load(kMasters + name + ".wav", platform::WavFile::Contents::Samples, error);
    EXPECT_TRUE(wav) << error;
    return wav ? wav->samples() : std::vector<std::int16_t>{};
}

double decibels(double rms) {
    return 20 * std::log10(std::max(rms, 1e-9));
}

// RMS in dB of each window of `seconds`, the last one wrapping round to the start.
std::vector<double> windowLevels(const std::vector<std::int16_t>& samples, double seconds) {
    const std::size_t window = static_cast<std::size_t>(seconds * 44100);
    std::vector<double> levels;
    for (std::size_t start = 0; window > 0 && start < samples.size(); start += window / 2) {
        double sum = 0;
        for (std::size_t i = 0; i < window; ++i) {
            double s = samples[(start + i) % samples.size()] / 32768.0;
            sum += s * s;
        }
        levels.push_back(decibels(std::sqrt(sum / static_cast<double>(window))));
    }
    return levels;
}

TEST(BuiltSounds, TheTuneLoopsForAMinuteOrMoreAtAnEvenLevel) {
    std::vector<BuiltSound> sounds = manifest();
    auto music =
        std::find_if(sounds.begin(), sounds.end(), [](const BuiltSound& s) { return s.kind == "music"; });
    ASSERT_NE(music, sounds.end());
    EXPECT_TRUE(music->loop);
    EXPECT_GE(music->seconds, 60) << "a short loop repeats too often to bear";
    // Four-second windows, including the ones across the loop point: a tune that fades
    // out and jumps back at the loop is heard as a seam.
    std::vector<double> levels = windowLevels(samplesOf(music->name), 4.0);
    ASSERT_FALSE(levels.empty());
    auto [quietest, loudest] = std::minmax_element(levels.begin(), levels.end());
    EXPECT_LE(*loudest - *quietest, 3.0) << "from " << *quietest << " dB to " << *loudest << " dB";
}

// The cooking sounds play over the tune and must not drown in it: the loudest tenth of a
// second of each is above the tune's average, which the scenes play at a little over half
// volume besides (some 5 dB down).
TEST(BuiltSounds, TheCookingSoundsStandAboveTheTune) {
    const std::vector<std::int16_t> tune = samplesOf("music");
    ASSERT_FALSE(tune.empty());
    const std::vector<double> tuneWhole = windowLevels(tune, static_cast<double>(tune.size()) / 44100);
    for (const char* name : {"shake", "clock_tick", "grate", "sizzle", "strike", "pour", "shutter"}) {
        SCOPED_TRACE(name);
        std::vector<double> levels = windowLevels(samplesOf(name), 0.1);
        ASSERT_FALSE(levels.empty());
        EXPECT_GE(*std::max_element(levels.begin(), levels.end()), tuneWhole.front() + 3);
    }
}

} // namespace
} // namespace lg::test

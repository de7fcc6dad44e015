/*
 * Checks the sound tools from the single wave up to the finished effect, by measuring the samples.
 * Small helpers build layers and recipes, and others reduce a stretch of a buffer to one number,
 * its loudness or its pitch. The oscillator and envelope are tested alone, then whole recipes are
 * rendered for repeatability, level, length, pitch and loop seams. The last tests give the buffer
 * a handful of samples at a low rate, so that the result can be written out in full.
 */
#include "tools/SoundSynth.h"

#include "tools/Envelope.h"
#include "tools/Oscillator.h"
#include "tools/SoundBuffer.h"

#include <cmath>
#include <gtest/gtest.h>

namespace lg::test {
namespace {

using tools::Layer;
using tools::SoundBuffer;
using tools::SoundRecipe;
using tools::Wave;

// The range leaves out `to`. An empty one gives 0 instead of dividing by zero.
double rms(const SoundBuffer& sound, std::size_t from, std::size_t to) {
    double sum = 0;
    for (std::size_t i = from; i < to; ++i)
        sum += static_cast<double>(sound[i]) * sound[i];
    return to > from ? std::sqrt(sum / static_cast<double>(to - from)) : 0;
}

double rms(const SoundBuffer& sound) {
    return rms(sound, 0, sound.size());
}

// Upward zero crossings per second: the pitch of a plain wave.
double measuredHz(const SoundBuffer& sound, std::size_t from, std::size_t to) {
    // The count is a whole number, so short windows are coarse: over 0.1 s one crossing more or
    // less shifts the result by 10 Hz, over 0.08 s by 12.5 Hz. The tolerances of the callers have
    // to leave room for that.
    int crossings = 0;
    for (std::size_t i = from + 1; i < to; ++i)
        if (sound[i - 1] < 0 && sound[i] >= 0) ++crossings;
    return crossings * sound.sampleRate() / static_cast<double>(to - from);
}

// Sets only the basics; gain, envelope, filter, repeats and seed keep the defaults of Layer, and
// the tests change the ones they are about.
Layer tone(Wave wave, double hz, double seconds) {
    Layer layer;
    layer.wave = wave;
    layer.freq = hz;
    layer.seconds = seconds;
    return layer;
}

SoundRecipe recipeOf(std::vector<Layer> layers, double peak = 0.8) {
    SoundRecipe recipe;
    recipe.name = "test";
    recipe.layers = std::move(layers);
    recipe.peak = peak;
    return recipe;
}

TEST(Oscillator, PlaysTheAskedPitchWithinRange) {
    // 441 Hz at 44100 samples a second is 100 samples a cycle, and the buffer holds one second, so
    // about 441 crossings are expected.
    for (Wave wave : {Wave::Sine, Wave::Triangle, Wave::Square, Wave::Saw}) {
        tools::Oscillator oscillator(wave);
        std::vector<float> samples(44100);
        for (float& s : samples)
            s = oscillator.next(441, 44100);
        SoundBuffer sound(samples, 44100);
        EXPECT_NEAR(measuredHz(sound, 0, sound.size()), 441, 2) << static_cast<int>(wave);
        EXPECT_LE(sound.peak(), 1.1f) << "smoothed jumps overshoot only a little";
    }
}

TEST(Oscillator, NoiseIsTheSameForTheSameSeedOnly) {
    tools::Oscillator a(Wave::Noise, 7), b(Wave::Noise, 7), c(Wave::Noise, 8);
    bool allSame = true, anyDifferent = false;
    for (int i = 0; i < 100; ++i) {
        // All three must advance together, one sample a round, for the comparison to be between
        // the same positions.
        float x = a.next(0, 44100), y = b.next(0, 44100), z = c.next(0, 44100);
        allSame = allSame && x == y;
        anyDifferent = anyDifferent || x != z;
        EXPECT_LE(std::fabs(x), 1.0f);
    }
    EXPECT_TRUE(allSame);
    EXPECT_TRUE(anyDifferent);
}

TEST(Envelope, RisesFallsAndFadesOutBeforeTheEnd) {
    // Attack, decay and release in seconds; level() takes the time and the length of the sound. At
    // 0.99 of 1 s the decay has run for 0.98 s, giving exp(-9.8), and 0.01 of the 0.02 s release
    // is left, which halves it.
    tools::Envelope envelope{0.01, 0.1, 0.02};
    EXPECT_DOUBLE_EQ(envelope.level(0, 1), 0);
    EXPECT_DOUBLE_EQ(envelope.level(0.005, 1), 0.5);
    EXPECT_DOUBLE_EQ(envelope.level(0.01, 1), 1);
    EXPECT_NEAR(envelope.level(0.11, 1), std::exp(-1.0), 1e-12) << "one time constant after the attack";
    EXPECT_NEAR(envelope.level(0.99, 1), 0.5 * std::exp(-9.8), 1e-12) << "half way through the release";
    EXPECT_DOUBLE_EQ(envelope.level(1, 1), 0);
    tools::Envelope held{0.01, 0, 0.02};
    EXPECT_DOUBLE_EQ(held.level(0.5, 1), 1) << "no decay holds the level";
    EXPECT_DOUBLE_EQ(envelope.withFasterDecay(4).decay, 0.025);
}

TEST(SoundSynth, SameRecipeSameSamples) {
    Layer noise = tone(Wave::Noise, 0, 0.2);
    // Crackles and a filter on top of the noise bring more of the renderer under the check for
    // identical samples.
    noise.cracklesPerSecond = 200;
    noise.filter = {tools::Filter::Kind::BandPass, 3000, 1, 2};
    SoundRecipe recipe = recipeOf({tone(Wave::Square, 300, 0.2), noise});
    SoundBuffer first = tools::renderSound(recipe);
    EXPECT_EQ(tools::renderSound(recipe).samples(), first.samples());
    recipe.layers[1].seed += 1;
    EXPECT_NE(tools::renderSound(recipe).samples(), first.samples()) << "another seed, other noise";
}

TEST(SoundSynth, NormalisesToThePeakAndNeverClips) {
    Layer loud = tone(Wave::Saw, 220, 0.3);
    // Two saws at gain 8 add up to far more than full scale, so the asked peak is met only if the
    // finished mix is scaled down.
    loud.gain = 8;
    for (double peak : {0.3, 0.8, 0.99}) {
        SoundBuffer sound = tools::renderSound(recipeOf({loud, loud, tone(Wave::Sine, 330, 0.3)}, peak));
        EXPECT_NEAR(sound.peak(), peak, 1e-6);
        EXPECT_GT(rms(sound), peak / 10) << "a sustained tone carries real energy";
    }
}

TEST(SoundSynth, OneShotsLastUntilTheLastRepeatEndsAndStartAndEndSilent) {
    Layer blip = tone(Wave::Sine, 880, 0.1);
    blip.at = 0.05;
    // The repeats start at 0.05, 0.25 and 0.45 s and the last ends at 0.55 s. The windows measured
    // below stay 0.01 s inside the second and third, so that no silence or neighbouring note is
    // counted.
    blip.repeatSemitones = {0, 12, 7};
    blip.repeatEvery = 0.2;
    SoundBuffer sound = tools::renderSound(recipeOf({blip}));
    EXPECT_NEAR(sound.seconds(), 0.05 + 0.4 + 0.1, 1e-4);
    EXPECT_EQ(sound[0], 0.0f);
    EXPECT_EQ(sound[sound.size() - 1], 0.0f);
    double second = measuredHz(sound, sound.sampleAt(0.26), sound.sampleAt(0.34));
    double third = measuredHz(sound, sound.sampleAt(0.46), sound.sampleAt(0.54));
    EXPECT_NEAR(second, 1760, 40) << "the second repeat is an octave up";
    EXPECT_NEAR(third, 880 * std::pow(2.0, 7 / 12.0), 40) << "the third a fifth up";
}

TEST(SoundSynth, AGlideSweepsThePitchFromStartToEnd) {
    Layer sweep = tone(Wave::Sine, 400, 1.0);
    // The pitch doubles over the second, as 400 * 2^t. Each window is compared with the pitch at
    // its middle: about 414 Hz at 0.05 s and 773 Hz at 0.95 s.
    sweep.glide = 2;
    SoundBuffer sound = tools::renderSound(recipeOf({sweep}));
    EXPECT_NEAR(measuredHz(sound, sound.sampleAt(0.0), sound.sampleAt(0.1)), 400 * std::pow(2.0, 0.05), 15);
    EXPECT_NEAR(measuredHz(sound, sound.sampleAt(0.9), sound.sampleAt(1.0)), 400 * std::pow(2.0, 0.95), 25);
}

TEST(SoundSynth, ALoopIsExactlyItsLengthAndRingsOverTheSeam) {
    SoundRecipe recipe = recipeOf({});
    recipe.loop = true;
    recipe.seconds = 1.0;
    Layer late = tone(Wave::Sine, 500, 0.3);
    // The note would end at 1.2 s, so its last 0.2 s must wrap round to the start of the loop.
    late.at = 0.9;
    recipe.layers = {late};
    SoundBuffer sound = tools::renderSound(recipe);
    EXPECT_EQ(sound.size(), 44100u);
    double early = 0;
    for (std::size_t i = 0; i < sound.sampleAt(0.15); ++i)
        early = std::max(early, static_cast<double>(std::fabs(sound[i])));
    EXPECT_GT(early, 0.5) << "the note started at 0.9 s carries on at the start";
}

TEST(SoundSynth, ALoopOfNoiseHasNoSeam) {
    // A length of 0 lets the layer last the whole loop.
    SoundRecipe recipe = recipeOf({tone(Wave::Noise, 0, 0)});
    recipe.loop = true;
    recipe.seconds = 0.5;
    recipe.layers[0].filter = {tools::Filter::Kind::LowPass, 800, 0.707, 1};
    SoundBuffer sound = tools::renderSound(recipe);
    ASSERT_EQ(sound.size(), sound.sampleAt(0.5));
    // Noise has no smooth course to compare with, so the biggest step between neighbours serves as
    // the measure for the step across the seam. Fading both ends to silence would pass that too,
    // which is why the loudness of the first 0.05 s is checked as well.
    double largestStep = 0;
    for (std::size_t i = 1; i < sound.size(); ++i)
        largestStep = std::max(largestStep, static_cast<double>(std::fabs(sound[i] - sound[i - 1])));
    EXPECT_LE(std::fabs(sound[0] - sound[sound.size() - 1]), largestStep)
        << "going round the loop jumps no more than any step inside it";
    EXPECT_GT(rms(sound, 0, sound.sampleAt(0.05)), rms(sound) / 2)
        << "the crossfade leaves no hole at the start";
}

TEST(SoundBuffer, MixingWrapsOnlyWhenAsked) {
    SoundBuffer base(std::vector<float>(10, 0.0f), 10);
    // At 10 samples a second, 0.8 s is sample 8. Two of the four samples fit before the end; mix()
    // drops the other two, while mixWrapped() adds them at samples 0 and 1.
    SoundBuffer tail(std::vector<float>{1, 1, 1, 1}, 10);
    SoundBuffer cut = base;
    cut.mix(tail, 0.8);
    EXPECT_EQ(cut.samples(), (std::vector<float>{0, 0, 0, 0, 0, 0, 0, 0, 1, 1}));
    base.mixWrapped(tail, 0.8, 0.5f);
    EXPECT_EQ(base.samples(), (std::vector<float>{0.5f, 0.5f, 0, 0, 0, 0, 0, 0, 0.5f, 0.5f}));
}

TEST(SoundBuffer, TrimsQuietEndsAndRampsWithoutAJump) {
    SoundBuffer sound(std::vector<float>{0.001f, 0, 0.5f, -0.8f, 0.6f, 0.002f, 0}, 100);
    sound.trimSilence(0.01f);
    EXPECT_EQ(sound.samples(), (std::vector<float>{0.5f, -0.8f, 0.6f}));
    SoundBuffer ramped(std::vector<float>(100, 1.0f), 100);
    // 0.1 s at this rate is 10 samples, so sample 5 is half way up the ramp.
    ramped.rampEnds(0.1, 0.1);
    EXPECT_EQ(ramped[0], 0.0f);
    EXPECT_EQ(ramped[99], 0.0f);
    EXPECT_EQ(ramped[50], 1.0f);
    EXPECT_FLOAT_EQ(ramped[5], 0.5f);
}

} // namespace
} // namespace lg::test

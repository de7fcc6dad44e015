/*
 * Renders a recipe into samples. renderSound sizes the buffer, mixes in layer after layer and
 * scales the sum to the recipe's peak; mixLayer plays a layer once per repeat, and renderLayer
 * computes one such playing. There the summed oscillators pass through crackle, filter, tremolo
 * and gain, in that order. In a loop, layers with their own length wrap past the end, while a
 * layer without one is rendered too long and crossfaded onto itself. The seeds for noise are
 * derived from the layer's seed and the repeat and partial numbers.
 */
#include "tools/SoundSynth.h"

#include "tools/Biquad.h"
#include "tools/Noise.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace lg::tools {

namespace {

const double kTwoPi = 2 * std::acos(-1.0);

// A sweeping filter is retuned this often (in samples): smooth to the ear, cheap to run.
constexpr std::size_t kFilterRetuneSamples = 32;

// The cutoff comes in apart from filter.hz, so that a sweep can ask for the same filter at another
// frequency. Kind None gives nullopt, which renderLayer takes as no filtering.
std::optional<Biquad> filterAt(const Filter& filter, double hz, int sampleRate) {
    switch (filter.kind) {
    case Filter::Kind::LowPass:
        return Biquad::lowPass(hz, filter.q, sampleRate);
    case Filter::Kind::HighPass:
        return Biquad::highPass(hz, filter.q, sampleRate);
    case Filter::Kind::BandPass:
        return Biquad::bandPass(hz, filter.q, sampleRate);
    case Filter::Kind::None:
        break;
    }
    return std::nullopt;
}

// Short random bursts: each starts at a random height and dies away over `seconds`.
class CrackleGate {
  public:
    // The chance is per sample: 20 crackles a second at 40000 samples a second give 0.0005. The
    // level falls to about 37% (1/e) in crackleSeconds, so 0.004 seconds at that rate take 160
    // samples. The seed is altered so that the gate does not share the first oscillator's.
    CrackleGate(const Layer& layer, std::uint32_t seed, int sampleRate)
        : chance_(layer.cracklesPerSecond / sampleRate),
          fall_(std::exp(-1.0 / (layer.crackleSeconds * sampleRate))), noise_(seed ^ 0x5bd1e995u) {}

    // Must be called once per sample, since each call moves the decay on. Taking the larger level
    // means that a weak new burst never cuts off a louder one still ringing.
    double next() {
        level_ *= fall_;
        if (noise_.unit() < chance_)
            level_ = std::max(level_, 0.3 + 0.7 * static_cast<double>(noise_.unit()));
        return level_;
    }

  private:
    double chance_, fall_;
    double level_ = 0;
    Noise noise_;
};

double semitonesToRatio(double semitones) {
    return std::pow(2.0, semitones / 12.0);
}

// A layer as long as the loop: rendered a little longer and folded onto itself.
void mixWholeLoopLayer(const SoundRecipe& recipe, const Layer& layer, SoundBuffer& out) {
    // The overlap is 0.1 seconds for loops of 0.4 seconds or more and a quarter of shorter ones: a
    // loop of 0.2 seconds gets 0.05.
    double crossfade = std::min(0.1, recipe.seconds / 4);
    SoundBuffer whole = renderLayer(layer, {layer.freq, recipe.seconds + crossfade, layer.gain, layer.seed},
                                    out.sampleRate());
    whole.crossfadeLoop(recipe.seconds);
    out.mixWrapped(whole, layer.at);
}

double endOf(const Layer& layer) {
    return layer.at + static_cast<double>(layer.repeatSemitones.size() - 1) * layer.repeatEvery +
           layer.seconds;
}

} // namespace

SoundBuffer renderLayer(const Layer& layer, const LayerRun& run, int sampleRate) {
    SoundBuffer out(run.seconds, sampleRate);
    std::vector<Oscillator> oscillators;
    std::vector<Envelope> envelopes;
    for (std::size_t i = 0; i < layer.partials.size(); ++i) {
        oscillators.emplace_back(layer.wave, run.seed + static_cast<std::uint32_t>(i));
        // Partials above the layer's pitch are given a faster decay; max keeps those below it,
        // such as a ratio of 0.5, at the layer's own.
        envelopes.push_back(layer.envelope.withFasterDecay(std::max(1.0, layer.partials[i].ratio)));
    }
    std::optional<Biquad> filter = filterAt(layer.filter, layer.filter.hz, sampleRate);
    const bool sweeping = layer.filter.glide != 1;
    std::optional<CrackleGate> crackle;
    if (layer.cracklesPerSecond > 0) crackle.emplace(layer, run.seed, sampleRate);

    for (std::size_t n = 0; n < out.size(); ++n) {
        double t = static_cast<double>(n) / sampleRate;
        // The exponent runs from 0 to 1 over the playing, so equal times cover equal musical
        // intervals. With a glide of 2, halfway through the pitch is 1.414 times the start.
        double hz = run.hz * std::pow(layer.glide, t / run.seconds);
        if (layer.vibratoCents > 0)
            hz *= std::pow(2.0, layer.vibratoCents / 1200 * std::sin(kTwoPi * layer.vibratoHz * t));
        double value = 0;
        for (std::size_t i = 0; i < oscillators.size(); ++i) {
            const Partial& partial = layer.partials[i];
            value += partial.gain * envelopes[i].level(t, run.seconds) *
                     oscillators[i].next(hz * partial.ratio, sampleRate);
        }
        if (crackle) value *= crackle->next();
        // The filter exists only when the kind is not None, so filterAt returns a value here and
        // may be dereferenced.
        if (filter && sweeping && n % kFilterRetuneSamples == 0)
            filter->retune(*filterAt(
                layer.filter, layer.filter.hz * std::pow(layer.filter.glide, t / run.seconds), sampleRate));
        if (filter) value = filter->process(static_cast<float>(value));
        // The factor starts at 1 and dips to 1 - depth halfway through each wobble: a depth of 0.4
        // swings between 1 and 0.6.
        if (layer.tremoloDepth > 0)
            value *= 1 - layer.tremoloDepth * (0.5 - 0.5 * std::cos(kTwoPi * layer.tremoloHz * t));
        out[n] = static_cast<float>(value * run.gain);
    }
    return out;
}

void mixLayer(const Layer& layer, const LayerRun& run, double start, SoundBuffer& out, bool wrap) {
    double gain = run.gain;
    for (std::size_t k = 0; k < layer.repeatSemitones.size(); ++k, gain *= layer.repeatGainStep) {
        // The wide step between repeats keeps their seeds apart from those of the partials, which
        // count up by one from run.seed; with a step of 1, the second repeat would reuse the
        // second partial's seed.
        LayerRun repeat{run.hz * semitonesToRatio(layer.repeatSemitones[k]), run.seconds, gain,
                        run.seed + static_cast<std::uint32_t>(k) * 7919u};
        SoundBuffer played = renderLayer(layer, repeat, out.sampleRate());
        double at = start + layer.at + static_cast<double>(k) * layer.repeatEvery;
        if (wrap)
            out.mixWrapped(played, at);
        else
            out.mix(played, at);
    }
}

SoundBuffer renderSound(const SoundRecipe& recipe, int sampleRate) {
    double length = recipe.seconds;
    if (!recipe.loop && length == 0)
        for (const Layer& layer : recipe.layers)
            length = std::max(length, endOf(layer));
    SoundBuffer out(length, sampleRate);
    for (const Layer& layer : recipe.layers) {
        if (recipe.loop && layer.seconds == 0)
            mixWholeLoopLayer(recipe, layer, out);
        else
            mixLayer(layer, {layer.freq, layer.seconds, layer.gain, layer.seed}, 0, out, recipe.loop);
    }
    // A one-shot cut short by its length still ends without a click.
    if (!recipe.loop) out.rampEnds(0, 0.004);
    // Comes last, so the peak is measured on the finished mix, after the ramp.
    out.normalize(recipe.peak);
    return out;
}

} // namespace lg::tools

/*
 * Edits a mono float buffer in place: mixing, levelling, ramping, looping and trimming. Times
 * become sample indices through sampleAt, which takes negative ones as 0. Mixing neither resamples
 * nor limits, so both buffers need the same rate, and sums can pass 1 until normalize or scale
 * brings them down.
 */
#include "tools/SoundBuffer.h"

#include <algorithm>
#include <cmath>

namespace lg::tools {

SoundBuffer::SoundBuffer(double seconds, int sampleRate)
    : samples_(static_cast<std::size_t>(std::lround(std::max(0.0, seconds) * sampleRate)), 0.0f),
      sampleRate_(sampleRate) {}

SoundBuffer::SoundBuffer(std::vector<float> samples, int sampleRate)
    : samples_(std::move(samples)), sampleRate_(sampleRate) {}

std::size_t SoundBuffer::sampleAt(double seconds) const {
    return static_cast<std::size_t>(std::lround(std::max(0.0, seconds) * sampleRate_));
}

void SoundBuffer::mix(const SoundBuffer& other, double seconds, float gain) {
    std::size_t start = sampleAt(seconds);
    for (std::size_t i = 0; i < other.size() && start + i < size(); ++i)
        samples_[start + i] += other[i] * gain;
}

void SoundBuffer::mixWrapped(const SoundBuffer& other, double seconds, float gain) {
    if (samples_.empty()) return;
    // A sound longer than the buffer goes round more than once and adds onto itself; the empty
    // check above keeps % from dividing by zero.
    std::size_t start = sampleAt(seconds) % size();
    for (std::size_t i = 0; i < other.size(); ++i)
        samples_[(start + i) % size()] += other[i] * gain;
}

void SoundBuffer::scale(float gain) {
    for (float& s : samples_)
        s *= gain;
}

float SoundBuffer::peak() const {
    float p = 0;
    for (float s : samples_)
        p = std::max(p, std::fabs(s));
    return p;
}

void SoundBuffer::normalize(float level) {
    float p = peak();
    if (p > 0) scale(level / p);
}

void SoundBuffer::rampEnds(double attackSeconds, double releaseSeconds) {
    // Ramps are cut to the sound's size, and where both overlap their gains multiply. Four attack
    // samples get 0, 0.25, 0.5 and 0.75.
    std::size_t attack = std::min(size(), sampleAt(attackSeconds));
    std::size_t release = std::min(size(), sampleAt(releaseSeconds));
    for (std::size_t i = 0; i < attack; ++i)
        samples_[i] *= static_cast<float>(i) / static_cast<float>(attack);
    for (std::size_t i = 0; i < release; ++i)
        samples_[size() - 1 - i] *= static_cast<float>(i) / static_cast<float>(release);
}

void SoundBuffer::crossfadeLoop(double loopSeconds) {
    std::size_t loop = std::min(size(), sampleAt(loopSeconds));
    std::size_t fade = size() - loop;
    const double quarterTurn = std::acos(0.0);
    for (std::size_t i = 0; i < fade; ++i) {
        // With 10 samples and a loop of 8, t is 0.25, then 0.75: new sample 0 is mostly old sample
        // 8, the one that followed the last sample kept, so the wrap carries on where the end left
        // off.
        double t = (static_cast<double>(i) + 0.5) / static_cast<double>(fade);
        samples_[i] = static_cast<float>(samples_[i] * std::sin(t * quarterTurn) +
                                         samples_[loop + i] * std::cos(t * quarterTurn));
    }
    samples_.resize(loop);
}

void SoundBuffer::trimSilence(float threshold) {
    auto loud = [threshold](float s) { return std::fabs(s) > threshold; };
    auto first = std::find_if(samples_.begin(), samples_.end(), loud);
    if (first == samples_.end()) {
        samples_.clear();
        return;
    }
    // base() of the reverse iterator points one past the last loud sample, as the range end needs.
    auto last = std::find_if(samples_.rbegin(), samples_.rend(), loud).base();
    samples_ = std::vector<float>(first, last);
}

} // namespace lg::tools

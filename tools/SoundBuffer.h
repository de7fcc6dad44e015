#pragma once

#include <cstddef>
#include <vector>

namespace lg::tools {

// Mono samples in -1..1 at a sample rate, with the mixing steps the sound recipes use.
class SoundBuffer {
  public:
    static constexpr int kSampleRate = 44100;

    SoundBuffer() = default;
    // Silence of the given length.
    explicit SoundBuffer(double seconds, int sampleRate = kSampleRate);
    SoundBuffer(std::vector<float> samples, int sampleRate);

    int sampleRate() const { return sampleRate_; }
    std::size_t size() const { return samples_.size(); }
    double seconds() const { return static_cast<double>(samples_.size()) / sampleRate_; }
    std::size_t sampleAt(double seconds) const;
    float& operator[](std::size_t i) { return samples_[i]; }
    float operator[](std::size_t i) const { return samples_[i]; }
    const std::vector<float>& samples() const { return samples_; }

    // Adds `other` starting at `seconds`; whatever runs past the end is dropped.
    void mix(const SoundBuffer& other, double seconds, float gain = 1);
    // Adds `other` starting at `seconds`; whatever runs past the end wraps round to the start,
    // so a note ringing over the end of a loop carries on at its beginning.
    void mixWrapped(const SoundBuffer& other, double seconds, float gain = 1);
    void scale(float gain);
    float peak() const;
    // Scales so that the loudest sample reaches `level` (silence stays silent).
    void normalize(float level);
    // Linear ramps at both ends, so the sound starts and stops without a click.
    void rampEnds(double attackSeconds, double releaseSeconds);
    // Cuts the sound to `loopSeconds`, blending what lies beyond into its beginning with an
    // equal-power crossfade, so a continuous texture (noise, a rattle) loops without a seam.
    void crossfadeLoop(double loopSeconds);
    // Drops the quiet lead-in and tail: everything before the first and after the last
    // sample louder than `threshold`.
    void trimSilence(float threshold);

  private:
    std::vector<float> samples_;
    int sampleRate_ = kSampleRate;
};

} // namespace lg::tools

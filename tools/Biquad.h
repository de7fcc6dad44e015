#pragma once

namespace lg::tools {

// A second-order filter (the audio EQ cookbook's low-pass, high-pass and band-pass).
class Biquad {
  public:
    static Biquad lowPass(double cutoffHz, double q, int sampleRate);
    static Biquad highPass(double cutoffHz, double q, int sampleRate);
    // Unity gain at the centre frequency.
    static Biquad bandPass(double centreHz, double q, int sampleRate);

    float process(float x);
    // Takes over the response of `other` but keeps this filter's memory, so a sweeping
    // filter changes smoothly instead of starting over.
    void retune(const Biquad& other);

  private:
    Biquad(double b0, double b1, double b2, double a0, double a1, double a2);

    double b0_, b1_, b2_, a1_, a2_;
    double x1_ = 0, x2_ = 0, y1_ = 0, y2_ = 0;
};

} // namespace lg::tools

#pragma once

// Builds RIFF/WAVE files chunk by chunk, so tests can make good and broken ones.

#include <cstdint>
#include <string>
#include <vector>

namespace lg::test {

class WavBytes {
  public:
    WavBytes& raw(const std::string& text) {
        bytes_.insert(bytes_.end(), text.begin(), text.end());
        return *this;
    }
    WavBytes& u16(std::uint16_t v) {
        bytes_.push_back(static_cast<char>(v & 0xff));
        bytes_.push_back(static_cast<char>(v >> 8));
        return *this;
    }
    WavBytes& u32(std::uint32_t v) {
        for (int i = 0; i < 4; ++i)
            bytes_.push_back(static_cast<char>((v >> (8 * i)) & 0xff));
        return *this;
    }
    // "RIFF", a size, "WAVE".
    WavBytes& header() { return raw("RIFF").u32(0).raw("WAVE"); }
    WavBytes& fmt(std::uint16_t code, std::uint16_t channels, std::uint32_t rate, std::uint16_t bits) {
        const auto align = static_cast<std::uint16_t>(channels * bits / 8);
        return raw("fmt ").u32(16).u16(code).u16(channels).u32(rate).u32(rate * align).u16(align).u16(bits);
    }
    // A data chunk of `frames` frames of a simple ramp; `declared` overrides the size field.
    WavBytes& data(std::uint32_t bytes, std::int64_t declared = -1) {
        raw("data").u32(declared < 0 ? bytes : static_cast<std::uint32_t>(declared));
        for (std::uint32_t i = 0; i < bytes; ++i)
            bytes_.push_back(static_cast<char>(i * 7));
        return *this;
    }
    WavBytes& chunk(const std::string& id, const std::string& body) {
        raw(id).u32(static_cast<std::uint32_t>(body.size())).raw(body);
        if (body.size() % 2 == 1) bytes_.push_back('\0');
        return *this;
    }

    std::string str() const { return {bytes_.begin(), bytes_.end()}; }

    // A good 16-bit mono file of `frames` frames at `rate`.
    static std::string mono(std::uint32_t frames, std::uint32_t rate = 8000) {
        return WavBytes().header().fmt(1, 1, rate, 16).data(frames * 2).str();
    }

  private:
    std::vector<char> bytes_;
};

} // namespace lg::test

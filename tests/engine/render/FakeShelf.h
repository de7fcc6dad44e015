#pragma once

#include "platform/Platform.h"

#include <algorithm>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace lg::test {

// A page's downloads as the game sees them: each path's state is set by the test.
class FakeShelf : public platform::ImageShelf {
  public:
    using State = platform::ImageShelf::State;
    using Upload = platform::ImageShelf::Upload;
    State state(const std::string& path) const override {
        auto it = states.find(path);
        return it == states.end() ? State::Unknown : it->second;
    }
    void hurry(const std::string& path) override { hurried.push_back(path); }
    // Each image is `rows` rows of `width` pixels, filled a band of whole rows per call.
    Upload upload(const std::string& path, bool, std::int64_t pixels) override {
        const std::int64_t band =
            std::min(rows - filledRows[path], std::max<std::int64_t>(1, pixels / width));
        filledRows[path] += band;
        bands.push_back(band * width);
        if (filledRows[path] < rows) return {0, false, band * width};
        filledRows.erase(path);
        uploaded.push_back(path);
        states[path] = State::Arrived;
        return {nextTexture++, true, band * width};
    }
    std::string lastError(const std::string&) const override { return "the server answered 404"; }

    std::map<std::string, State> states;
    std::vector<std::string> hurried;
    std::vector<std::string> uploaded;
    std::map<std::string, std::int64_t> filledRows;
    std::vector<std::int64_t> bands; // the pixels of each call
    std::int64_t width = 100, rows = 50;
    platform::TextureId nextTexture = 100;
};

} // namespace lg::test

#pragma once

#include "platform/Platform.h"

#include <map>
#include <string>
#include <vector>

namespace lg::test {

// A page's downloads as the game sees them: each path's state is set by the test.
class FakeShelf : public platform::ImageShelf {
  public:
    using State = platform::ImageShelf::State;
    State state(const std::string& path) const override {
        auto it = states.find(path);
        return it == states.end() ? State::Unknown : it->second;
    }
    void hurry(const std::string& path) override { hurried.push_back(path); }
    platform::TextureId upload(const std::string& path, bool) override {
        uploaded.push_back(path);
        states[path] = State::Arrived;
        return nextTexture++;
    }
    std::string lastError(const std::string&) const override { return "the server answered 404"; }

    std::map<std::string, State> states;
    std::vector<std::string> hurried;
    std::vector<std::string> uploaded;
    platform::TextureId nextTexture = 100;
};

} // namespace lg::test

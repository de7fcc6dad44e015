#pragma once

#include "platform/Platform.h"

#include <cstdint>
#include <map>
#include <optional>
#include <string_view>

namespace lg::platform {

// Keys and gamepads to the navigation keys of a frame, shared by the desktop's and the page's
// event sources. Keyboard keys come as presses and releases; a gamepad is read as it stands
// each frame (its pad, A, B and left stick), and a stick pushed past halfway holds that arrow
// until it comes back under a third, so a resting stick that trembles presses nothing.
class NavKeys {
  public:
    struct Pad {
        bool a = false, b = false;
        bool up = false, down = false, left = false, right = false;
        float stickX = 0, stickY = 0; // -1..1, y down
    };

    // A browser's name of a key ("ArrowUp", " ", "Enter"): the navigation key it is, if any.
    static std::optional<NavKey> fromKeyName(std::string_view key);

    void press(NavKey key);
    void release(NavKey key);
    // One gamepad as it stands now; `id` tells the pads apart.
    void pad(int id, const Pad& state);
    // A gamepad unplugged: what it held lets go.
    void forgetPad(int id);

    // This frame's keys into `frame` (its back key too, for a pad's B), then the presses are
    // spent: a key pressed and released between two frames is still pressed in one.
    void fill(InputFrame& frame);

  private:
    struct PadKeys {
        std::uint8_t held = 0;
        bool back = false;
    };
    std::uint8_t padsHeld() const;

    std::uint8_t held_ = 0;
    std::uint8_t pressed_ = 0;
    bool backPressed_ = false;
    std::map<int, PadKeys> pads_;
};

} // namespace lg::platform

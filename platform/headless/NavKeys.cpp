/*
 * Merges keyboard events and gamepad states into one frame's key bits. Presses gather in pressed_
 * until fill hands them over and clears them; held keys persist and are the union of the
 * keyboard's and each pad's, so letting go on one source does not release a key still held on
 * another.
 */
#include "platform/headless/NavKeys.h"

namespace lg::platform {

namespace {

constexpr float kStickOn = 0.5f;
constexpr float kStickOff = 0.33f;

// Past kStickOn the direction holds; it lets go only under kStickOff.
bool stickHolds(float along, bool heldBefore) {
    // At 0.4 a direction already held stays held (0.4 > 0.33), but one not held does not start
    // (0.4 < 0.5).
    return along > (heldBefore ? kStickOff : kStickOn);
}

} // namespace

std::optional<NavKey> NavKeys::fromKeyName(std::string_view key) {
    if (key == "ArrowUp") return NavKey::Up;
    if (key == "ArrowDown") return NavKey::Down;
    if (key == "ArrowLeft") return NavKey::Left;
    if (key == "ArrowRight") return NavKey::Right;
    if (key == " " || key == "Enter") return NavKey::Choose;
    return std::nullopt;
}

void NavKeys::press(NavKey key) {
    held_ |= navKeyBit(key);
    pressed_ |= navKeyBit(key);
}

void NavKeys::release(NavKey key) {
    held_ &= static_cast<std::uint8_t>(~navKeyBit(key));
}

void NavKeys::pad(int id, const Pad& state) {
    PadKeys& keys = pads_[id];
    auto was = [&](NavKey key) { return (keys.held & navKeyBit(key)) != 0; };
    std::uint8_t now = 0;
    auto hold = [&](NavKey key, bool down) {
        if (down) now |= navKeyBit(key);
    };
    hold(NavKey::Choose, state.a);
    hold(NavKey::Up, state.up || stickHolds(-state.stickY, was(NavKey::Up)));
    hold(NavKey::Down, state.down || stickHolds(state.stickY, was(NavKey::Down)));
    hold(NavKey::Left, state.left || stickHolds(-state.stickX, was(NavKey::Left)));
    hold(NavKey::Right, state.right || stickHolds(state.stickX, was(NavKey::Right)));
    // Only keys that were up in this pad's previous state count as presses, so keys.held must be
    // replaced after this and after the stick tests.
    pressed_ |= static_cast<std::uint8_t>(now & ~keys.held);
    if (state.b && !keys.back) backPressed_ = true;
    keys.held = now;
    keys.back = state.b;
}

void NavKeys::forgetPad(int id) {
    pads_.erase(id);
}

std::uint8_t NavKeys::padsHeld() const {
    std::uint8_t held = 0;
    for (const auto& [id, keys] : pads_)
        held |= keys.held;
    return held;
}

void NavKeys::fill(InputFrame& frame) {
    frame.keysHeld = static_cast<std::uint8_t>(held_ | padsHeld());
    frame.keysPressed = pressed_;
    // Set but not cleared, so a back press already in the frame survives.
    if (backPressed_) frame.backPressed = true;
    pressed_ = 0;
    backPressed_ = false;
}

} // namespace lg::platform

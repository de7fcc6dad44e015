#include "platform/web/WebEventSource.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <emscripten.h>
#include <emscripten/html5.h>
#include <optional>

namespace lg::platform {

namespace {

// The source the back button reaches: the one constructed last, or null once that one is
// destroyed.
WebEventSource* backTarget = nullptr;

using Event = SoundGate::Event;

// At a ratio of 1.5, CSS position 100 becomes canvas position 150, the same units as the size
// poll() reports.
float scaled(long cssPixels, double ratio) {
    return static_cast<float>(static_cast<double>(cssPixels) * ratio);
}

EM_BOOL onMouse(int type, const EmscriptenMouseEvent* event, void* data) {
    auto& source = *static_cast<WebEventSource*>(data);
    // Presses and releases count for the main button alone, and others keep their browser default.
    // Moves pass whatever the field says, as no button changes in a move.
    if (event->button != 0 && type != EMSCRIPTEN_EVENT_MOUSEMOVE) return EM_FALSE;
    const float x = scaled(event->targetX, source.pixelRatio());
    const float y = scaled(event->targetY, source.pixelRatio());
    switch (type) {
    case EMSCRIPTEN_EVENT_MOUSEDOWN:
        source.pointer().mouseDown(x, y);
        source.soundEvent(Event::MouseDown);
        break;
    case EMSCRIPTEN_EVENT_MOUSEUP:
        source.pointer().mouseUp(x, y);
        source.soundEvent(Event::MouseUp);
        break;
    default:
        source.pointer().mouseMove(x, y);
        break;
    }
    return EM_TRUE;
}

// Handled touches are not turned into mouse events by the browser (the default is
// prevented), so a touch counts once. A touchcancel cannot be cancelled, so its default is
// left alone: asking would only put an error in the console.
EM_BOOL onTouch(int type, const EmscriptenTouchEvent* event, void* data) {
    auto& source = *static_cast<WebEventSource*>(data);
    for (int i = 0; i < event->numTouches; ++i) {
        const EmscriptenTouchPoint& touch = event->touches[i];
        if (!touch.isChanged) continue;
        const float x = scaled(touch.targetX, source.pixelRatio());
        const float y = scaled(touch.targetY, source.pixelRatio());
        const int id = static_cast<int>(touch.identifier);
        if (type == EMSCRIPTEN_EVENT_TOUCHSTART)
            source.pointer().touchStart(id, x, y);
        else if (type == EMSCRIPTEN_EVENT_TOUCHMOVE)
            source.pointer().touchMove(id, x, y);
        else if (type == EMSCRIPTEN_EVENT_TOUCHEND)
            source.pointer().touchEnd(id, x, y);
        else
            source.pointer().touchCancel(id);
    }
    if (type == EMSCRIPTEN_EVENT_TOUCHSTART) source.soundEvent(Event::TouchStart);
    if (type == EMSCRIPTEN_EVENT_TOUCHEND) source.soundEvent(Event::TouchEnd);
    return type == EMSCRIPTEN_EVENT_TOUCHCANCEL ? EM_FALSE : EM_TRUE;
}

// The navigation keys are the game's: the page does not scroll with them.
EM_BOOL onKey(int type, const EmscriptenKeyboardEvent* event, void* data) {
    auto& source = *static_cast<WebEventSource*>(data);
    const std::optional<NavKey> nav = NavKeys::fromKeyName(event->key);
    if (type == EMSCRIPTEN_EVENT_KEYUP) {
        if (nav) source.keys().release(*nav);
        return nav ? EM_TRUE : EM_FALSE;
    }
    if (event->repeat) return nav ? EM_TRUE : EM_FALSE;
    source.soundEvent(Event::KeyDown);
    if (nav) {
        source.keys().press(*nav);
        return EM_TRUE;
    }
    if (std::strcmp(event->key, "Escape") != 0) return EM_FALSE;
    source.back();
    return EM_TRUE;
}

// The standard mapping: button 0 is A, 1 is B, 12 to 15 the pad; axes 0 and 1 the left stick.
NavKeys::Pad padOf(const EmscriptenGamepadEvent& state) {
    auto pressed = [&](int button) { return button < state.numButtons && state.digitalButton[button] != 0; };
    auto axis = [&](int which) {
        return which < state.numAxes ? static_cast<float>(state.axis[which]) : 0.0f;
    };
    NavKeys::Pad pad;
    pad.a = pressed(0);
    pad.b = pressed(1);
    pad.up = pressed(12);
    pad.down = pressed(13);
    pad.left = pressed(14);
    pad.right = pressed(15);
    pad.stickX = axis(0);
    pad.stickY = axis(1);
    return pad;
}

EM_BOOL onVisibility(int, const EmscriptenVisibilityChangeEvent* event, void* data) {
    static_cast<WebEventSource*>(data)->soundEvent(event->hidden ? Event::Hidden : Event::Visible);
    return EM_FALSE;
}

// The back button pops a history entry the page keeps pushed, and pushes it again.
EM_JS(void, trapBackButton, (), {
    history.pushState({littlegrill : 1}, document.title);
    window.addEventListener(
        'popstate', function() {
            // The pop has used up the pushed entry, so a new one is needed for the next press to
            // land here instead of leaving the page.
            history.pushState({littlegrill : 1}, document.title);
            Module['_lg_web_back']();
        });
});

} // namespace

// C linkage gives the name the script looks up on Module, and EMSCRIPTEN_KEEPALIVE keeps the
// linker from dropping a function no C++ code calls.
extern "C" EMSCRIPTEN_KEEPALIVE void lg_web_back() {
    if (backTarget) backTarget->back();
}

WebEventSource::WebEventSource(std::string canvas, SoundListener onSoundEvent)
    : canvas_(std::move(canvas)), onSoundEvent_(std::move(onSoundEvent)) {
    // Setting a canvas's size makes its drawing buffer again, even at the same size: a canvas
    // the page already sized (web/gpu.js) keeps its buffer.
    emscripten_get_canvas_element_size(canvas_.c_str(), &pixelWidth_, &pixelHeight_);
    fitCanvas();
    subscribe(true);
    if (backTarget == nullptr) trapBackButton();
    backTarget = this;
}

WebEventSource::~WebEventSource() {
    subscribe(false);
    if (backTarget == this) backTarget = nullptr;
}

void WebEventSource::subscribe(bool on) {
    const char* canvas = canvas_.c_str();
    void* data = on ? this : nullptr;
    const em_mouse_callback_func mouse = on ? onMouse : nullptr;
    const em_touch_callback_func touch = on ? onTouch : nullptr;
    emscripten_set_mousedown_callback(canvas, data, EM_FALSE, mouse);
    emscripten_set_mousemove_callback(canvas, data, EM_FALSE, mouse);
    // A release outside the canvas still lets go of what is held.
    emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, data, EM_FALSE, mouse);
    emscripten_set_touchstart_callback(canvas, data, EM_FALSE, touch);
    emscripten_set_touchmove_callback(canvas, data, EM_FALSE, touch);
    emscripten_set_touchend_callback(canvas, data, EM_FALSE, touch);
    emscripten_set_touchcancel_callback(canvas, data, EM_FALSE, touch);
    emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, data, EM_FALSE, on ? onKey : nullptr);
    emscripten_set_keyup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, data, EM_FALSE, on ? onKey : nullptr);
    emscripten_set_visibilitychange_callback(data, EM_FALSE, on ? onVisibility : nullptr);
}

void WebEventSource::fitCanvas() {
    double cssWidth = 0;
    double cssHeight = 0;
    emscripten_get_element_css_size(canvas_.c_str(), &cssWidth, &cssHeight);
    pixelRatio_ = emscripten_get_device_pixel_ratio();
    // A canvas shown at 360 by 640 with ratio 2.625 gets 945 by 1680 pixels. The lower bound of 1
    // keeps a collapsed or hidden canvas from getting a zero size.
    const int width = std::max(1, static_cast<int>(std::lround(cssWidth * pixelRatio_)));
    const int height = std::max(1, static_cast<int>(std::lround(cssHeight * pixelRatio_)));
    // Setting a canvas's size clears it even when the numbers are the same, so it is left alone
    // unless they changed.
    if (width == pixelWidth_ && height == pixelHeight_) return;
    pixelWidth_ = width;
    pixelHeight_ = height;
    emscripten_set_canvas_element_size(canvas_.c_str(), width, height);
}

// The Gamepad API has no events worth waiting for: the pads are read as they stand each frame.
void WebEventSource::readGamepads() {
    if (emscripten_sample_gamepad_data() != EMSCRIPTEN_RESULT_SUCCESS) return;
    const int count = emscripten_get_num_gamepads();
    for (int i = 0; i < std::max(count, gamepadsSeen_); ++i) {
        EmscriptenGamepadEvent state{};
        if (i < count && emscripten_get_gamepad_status(i, &state) == EMSCRIPTEN_RESULT_SUCCESS &&
            state.connected)
            keys_.pad(i, padOf(state));
        else
            keys_.forgetPad(i);
    }
    gamepadsSeen_ = count;
}

InputFrame WebEventSource::poll() {
    fitCanvas();
    readGamepads();
    InputFrame frame = pointer_.poll(pixelWidth_, pixelHeight_);
    keys_.fill(frame);
    return frame;
}

} // namespace lg::platform

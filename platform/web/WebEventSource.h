#pragma once

#include "platform/Platform.h"
#include "platform/headless/NavKeys.h"
#include "platform/web/logic/SoundGate.h"
#include "platform/web/logic/WebPointer.h"

#include <functional>
#include <string>

namespace lg::platform {

// The page's input: mouse and touch on the canvas (the first finger is the pointer), Escape
// and the browser's back button as "back", the arrows, Space and Enter as the navigation keys,
// and the gamepads of the Gamepad API (pad or left stick, A to choose, B for back). It keeps the canvas at
// the size it is shown times the device pixel ratio, so the game draws one to one onto the screen through
// resizes and rotations. The gestures that may unlock sound, and the page going hidden or visible, are handed
// to `onSoundEvent` inside the browser's own handler, where a resume is allowed.
class WebEventSource : public EventSource {
  public:
    using SoundListener = std::function<void(SoundGate::Event)>;

    WebEventSource(std::string canvas, SoundListener onSoundEvent);
    ~WebEventSource() override;
    WebEventSource(const WebEventSource&) = delete;
    WebEventSource& operator=(const WebEventSource&) = delete;

    InputFrame poll() override;

    // The browser's back button (called from the page's history handler).
    void back() { pointer_.back(); }
    void soundEvent(SoundGate::Event event) { onSoundEvent_(event); }
    WebPointer& pointer() { return pointer_; }
    NavKeys& keys() { return keys_; }
    // Canvas pixels per CSS pixel.
    double pixelRatio() const { return pixelRatio_; }

  private:
    // Registers the page's callbacks for this source, or takes them away.
    void subscribe(bool on);
    void fitCanvas();
    void readGamepads();

    std::string canvas_;
    SoundListener onSoundEvent_;
    WebPointer pointer_;
    NavKeys keys_;
    int gamepadsSeen_ = 0;
    int pixelWidth_ = 0;
    int pixelHeight_ = 0;
    double pixelRatio_ = 1;
};

} // namespace lg::platform

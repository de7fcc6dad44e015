#pragma once

#include "platform/Platform.h"
#include "platform/headless/NavKeys.h"

#include <SDL2/SDL.h>
#include <deque>
#include <map>

namespace lg::platform {

// SDL events to the one-pointer input of a frame. The mouse and the first finger down are
// the pointer (touch-generated mouse events are ignored so a touch counts once); Escape and
// Android's back key are "back", true only in the frame it went down; a closed window is quit.
// Positions are drawable pixels, so high-DPI screens map one to one onto the frame buffer.
// The arrows, Space and Enter are the navigation keys, and so are the game controllers SDL
// knows (pad or left stick, A to choose, B for back), opened as they are plugged in.
//
// A frame carries at most one press or release of the pointer: a quick tap whose down and
// up arrive together is seen held for one frame and released in the next. A storm of taps
// cannot pile up behind that rule: once kMostPendingChanges presses and releases wait, a new
// tap is dropped whole and moves in a row fold into one, so a kept press waits a few frames at
// most; a closed window and the back key never wait behind taps.
class SdlEventSource : public EventSource {
  public:
    static constexpr int kMostPendingChanges = 4;

    // `window` gives the screen size and the point-to-pixel scale; without one (event tests)
    // the screen is `width` x `height` pixels of one point each.
    explicit SdlEventSource(SDL_Window* window, int width = 1280, int height = 720);
    ~SdlEventSource() override;
    SdlEventSource(const SdlEventSource&) = delete;
    SdlEventSource& operator=(const SdlEventSource&) = delete;

    InputFrame poll() override;

  private:
    // False when the event must wait for the next frame.
    bool apply(const SDL_Event& event, InputFrame& frame);
    bool applyPointer(bool down, float x, float y, InputFrame& frame);
    // Takes the event in: at once (quit, back), into the queue, or dropped (a storm's tap).
    void receive(const SDL_Event& event);
    int pendingChanges() const;
    void updateScreenSize();
    void applyKey(const SDL_KeyboardEvent& key);
    void openController(int deviceIndex);
    void closeController(SDL_JoystickID id);
    void readControllers();

    SDL_Window* window_;
    int pixelWidth_;
    int pixelHeight_;
    float pointsToPixelsX_ = 1;
    float pointsToPixelsY_ = 1;
    std::deque<SDL_Event> pending_;
    bool quitSeen_ = false;
    bool backSeen_ = false;
    bool dropMouseUp_ = false;
    bool dropFingerUp_ = false;
    SDL_FingerID droppedFinger_ = 0;
    bool mouseDown_ = false;
    bool fingerDown_ = false;
    SDL_FingerID finger_ = 0;
    bool pointerChangedThisFrame_ = false;
    InputFrame state_{};
    NavKeys keys_;
    bool controllersStarted_ = false;
    std::map<SDL_JoystickID, SDL_GameController*> controllers_;
};

} // namespace lg::platform

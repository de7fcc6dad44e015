/*
 * Turns SDL's event stream into one InputFrame per poll(). receive() sorts what SDL hands over:
 * quit, back, keys and controller changes take effect at once, while pointer events join pending_.
 * apply() then plays that queue onto a copy of the last frame, until it is empty or an event has
 * to wait for the next poll. Mouse and finger share the one pointer through mouseDown_ and
 * fingerDown_, so letting go of one does not release what the other still holds. Controllers are
 * read by their current state on each poll, not through events.
 */
#include "platform/desktop/SdlEventSource.h"

#include <algorithm>
#include <optional>
#include <utility>

namespace lg::platform {

namespace {

std::optional<NavKey> navKeyOf(SDL_Keycode key) {
    switch (key) {
    case SDLK_UP:
        return NavKey::Up;
    case SDLK_DOWN:
        return NavKey::Down;
    case SDLK_LEFT:
        return NavKey::Left;
    case SDLK_RIGHT:
        return NavKey::Right;
    case SDLK_SPACE:
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
        return NavKey::Choose;
    default:
        return std::nullopt;
    }
}

// SDL axes run from -32768 to 32767, so the result spans about -1 to 1: 16384 gives 0.5, and full
// left or up lands a hair below -1.
float axis(SDL_GameController* controller, SDL_GameControllerAxis which) {
    return static_cast<float>(SDL_GameControllerGetAxis(controller, which)) / 32767.0f;
}

bool button(SDL_GameController* controller, SDL_GameControllerButton which) {
    return SDL_GameControllerGetButton(controller, which) != 0;
}

} // namespace

// With a window, the width and height passed in are replaced at once by its drawable size.
SdlEventSource::SdlEventSource(SDL_Window* window, int width, int height)
    : window_(window), pixelWidth_(width), pixelHeight_(height) {
    updateScreenSize();
    // A window's source reads the gamepads too; without a controller subsystem it plays on
    // with keys and pointer.
    if (window_ != nullptr) controllersStarted_ = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
}

// Controllers are closed while their subsystem still runs. SDL counts the starts of a subsystem,
// so only a start that succeeded is paired with a quit.
SdlEventSource::~SdlEventSource() {
    for (const auto& [id, controller] : controllers_)
        SDL_GameControllerClose(controller);
    if (controllersStarted_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

namespace {

bool isLeftMouseButton(const SDL_Event& event) {
    return (event.type == SDL_MOUSEBUTTONDOWN || event.type == SDL_MOUSEBUTTONUP) &&
           event.button.which != SDL_TOUCH_MOUSEID && event.button.button == SDL_BUTTON_LEFT;
}

bool isPointerChange(const SDL_Event& event) {
    return isLeftMouseButton(event) || event.type == SDL_FINGERDOWN || event.type == SDL_FINGERUP;
}

bool isMotion(const SDL_Event& event) {
    return event.type == SDL_MOUSEMOTION || event.type == SDL_FINGERMOTION;
}

} // namespace

// Moves in the queue do not count towards the limit, only presses and releases do.
int SdlEventSource::pendingChanges() const {
    return static_cast<int>(std::count_if(pending_.begin(), pending_.end(), isPointerChange));
}

void SdlEventSource::receive(const SDL_Event& event) {
    const bool closed = event.type == SDL_QUIT ||
                        (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_CLOSE);
    const bool back = event.type == SDL_KEYDOWN && event.key.repeat == 0 &&
                      (event.key.keysym.sym == SDLK_ESCAPE || event.key.keysym.sym == SDLK_AC_BACK);
    quitSeen_ = quitSeen_ || closed;
    backSeen_ = backSeen_ || back;
    if (closed || back) return;
    // The navigation keys and the gamepads never wait behind taps either.
    if (event.type == SDL_KEYDOWN || event.type == SDL_KEYUP) return applyKey(event.key);
    if (event.type == SDL_CONTROLLERDEVICEADDED) return openController(event.cdevice.which);
    if (event.type == SDL_CONTROLLERDEVICEREMOVED) return closeController(event.cdevice.which);
    // Only presses are turned away when full. With three changes waiting a press becomes the
    // fourth, and its release still gets in as the fifth; without it the pointer would stay held.
    const bool full = pendingChanges() >= kMostPendingChanges;
    if (isLeftMouseButton(event)) {
        if (event.type == SDL_MOUSEBUTTONDOWN && full) return void(dropMouseUp_ = true);
        // The mark is cleared as it is read, so just the release belonging to the dropped press is
        // swallowed.
        if (event.type == SDL_MOUSEBUTTONUP && std::exchange(dropMouseUp_, false)) return;
    } else if (event.type == SDL_FINGERDOWN && full && !dropFingerUp_) {
        // Other fingers may be on the screen, so the dropped one is remembered by its id, and its
        // moves and release are swallowed until it lifts.
        dropFingerUp_ = true;
        droppedFinger_ = event.tfinger.fingerId;
        return;
    } else if ((event.type == SDL_FINGERUP || event.type == SDL_FINGERMOTION) && dropFingerUp_ &&
               event.tfinger.fingerId == droppedFinger_) {
        if (event.type == SDL_FINGERUP) dropFingerUp_ = false;
        return;
    }
    // Only the last entry is replaced, so a move never jumps over a press: move, move, down, move
    // is kept as move, down, move.
    if (isMotion(event) && !pending_.empty() && pending_.back().type == event.type) {
        pending_.back() = event;
        return;
    }
    pending_.push_back(event);
}

InputFrame SdlEventSource::poll() {
    SDL_Event event;
    while (SDL_PollEvent(&event))
        receive(event);
    updateScreenSize();

    // Starting from the last frame keeps the pointer's position and its held state when no event
    // arrives.
    InputFrame frame = state_;
    frame.backPressed = std::exchange(backSeen_, false);
    frame.quit = frame.quit || quitSeen_;
    // This must be reset before the queue is played, or the change that waited from the last frame
    // would be refused again.
    pointerChangedThisFrame_ = false;
    // Stops at the first event that must wait, which stays in front with those behind it in order.
    // A down and up in one poll: the down is applied, the up is refused and opens the next poll.
    while (!pending_.empty() && apply(pending_.front(), frame))
        pending_.pop_front();
    readControllers();
    keys_.fill(frame);
    frame.screenWidth = pixelWidth_;
    frame.screenHeight = pixelHeight_;
    state_ = frame;
    return frame;
}

// True means the event is done with, even if it was ignored. On false nothing has changed, so the
// same event can be tried again next frame.
bool SdlEventSource::apply(const SDL_Event& event, InputFrame& frame) {
    // Quit and back were taken in as they came (receive).
    switch (event.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
        // SDL also reports touches as mouse clicks; the finger events below count them.
        if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) return true;
        const bool down = event.type == SDL_MOUSEBUTTONDOWN;
        // A finger still on the screen keeps the pointer down when the mouse button is released.
        if (!applyPointer(down || fingerDown_, event.button.x * pointsToPixelsX_,
                          event.button.y * pointsToPixelsY_, frame))
            return false;
        // Set only once the frame took the change; a refused event comes back and must find the
        // old state.
        mouseDown_ = down;
        return true;
    }
    case SDL_MOUSEMOTION:
        if (event.motion.which == SDL_TOUCH_MOUSEID || fingerDown_) return true;
        frame.pointerX = event.motion.x * pointsToPixelsX_;
        frame.pointerY = event.motion.y * pointsToPixelsY_;
        return true;
    case SDL_FINGERDOWN:
        if (fingerDown_) return true; // only the first finger is the pointer
        // SDL gives finger positions as fractions of the window, so they scale by the pixel size:
        // 0.5 across 1280 pixels is 640.
        if (!applyPointer(true, event.tfinger.x * pixelWidth_, event.tfinger.y * pixelHeight_, frame))
            return false;
        fingerDown_ = true;
        finger_ = event.tfinger.fingerId;
        return true;
    case SDL_FINGERMOTION:
        if (!fingerDown_ || event.tfinger.fingerId != finger_) return true;
        frame.pointerX = event.tfinger.x * pixelWidth_;
        frame.pointerY = event.tfinger.y * pixelHeight_;
        return true;
    case SDL_FINGERUP:
        if (!fingerDown_ || event.tfinger.fingerId != finger_) return true;
        // The pointer stays down after the finger lifts if the mouse button is still held.
        if (!applyPointer(mouseDown_, event.tfinger.x * pixelWidth_, event.tfinger.y * pixelHeight_, frame))
            return false;
        fingerDown_ = false;
        return true;
    default:
        return true;
    }
}

// Refuses a second change of the pressed state in one frame before touching the frame. A call that
// leaves the state as it is only moves the pointer and always succeeds.
bool SdlEventSource::applyPointer(bool down, float x, float y, InputFrame& frame) {
    if (down != frame.pointerDown) {
        if (pointerChangedThisFrame_) return false;
        pointerChangedThisFrame_ = true;
    }
    frame.pointerDown = down;
    frame.pointerX = x;
    frame.pointerY = y;
    return true;
}

// A key held down repeats; only its first press counts.
void SdlEventSource::applyKey(const SDL_KeyboardEvent& key) {
    const std::optional<NavKey> nav = navKeyOf(key.keysym.sym);
    if (!nav) return;
    if (key.type == SDL_KEYUP)
        keys_.release(*nav);
    else if (key.repeat == 0)
        keys_.press(*nav);
}

void SdlEventSource::openController(int deviceIndex) {
    if (!controllersStarted_ || !SDL_IsGameController(deviceIndex)) return;
    SDL_GameController* controller = SDL_GameControllerOpen(deviceIndex);
    if (controller == nullptr) return;
    // SDL's added event carries a device index, its removed event an instance id. The map is keyed
    // by the latter so that closeController() can find the entry.
    const SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller));
    // Opening a controller twice returns the same one with a raised reference count; closing here
    // gives back the extra reference.
    if (!controllers_.emplace(id, controller).second) SDL_GameControllerClose(controller);
}

void SdlEventSource::closeController(SDL_JoystickID id) {
    auto found = controllers_.find(id);
    if (found == controllers_.end()) return;
    SDL_GameControllerClose(found->second);
    controllers_.erase(found);
    keys_.forgetPad(static_cast<int>(id));
}

void SdlEventSource::readControllers() {
    for (const auto& [id, controller] : controllers_) {
        NavKeys::Pad pad;
        pad.a = button(controller, SDL_CONTROLLER_BUTTON_A);
        pad.b = button(controller, SDL_CONTROLLER_BUTTON_B);
        pad.up = button(controller, SDL_CONTROLLER_BUTTON_DPAD_UP);
        pad.down = button(controller, SDL_CONTROLLER_BUTTON_DPAD_DOWN);
        pad.left = button(controller, SDL_CONTROLLER_BUTTON_DPAD_LEFT);
        pad.right = button(controller, SDL_CONTROLLER_BUTTON_DPAD_RIGHT);
        pad.stickX = axis(controller, SDL_CONTROLLER_AXIS_LEFTX);
        pad.stickY = axis(controller, SDL_CONTROLLER_AXIS_LEFTY);
        // The same id is handed to forgetPad() when the controller goes.
        keys_.pad(static_cast<int>(id), pad);
    }
}

// Mouse events come in window points, the frame counts drawable pixels. A window 1280 points wide
// with 2560 pixels has a scale of 2, so a click at 100 lands on 200. If the window reports a zero
// size the last scale stays, which avoids dividing by zero.
void SdlEventSource::updateScreenSize() {
    if (window_ == nullptr) return;
    int pointsWide = 0;
    int pointsHigh = 0;
    SDL_GetWindowSize(window_, &pointsWide, &pointsHigh);
    SDL_GL_GetDrawableSize(window_, &pixelWidth_, &pixelHeight_);
    if (pointsWide > 0 && pointsHigh > 0) {
        pointsToPixelsX_ = static_cast<float>(pixelWidth_) / static_cast<float>(pointsWide);
        pointsToPixelsY_ = static_cast<float>(pixelHeight_) / static_cast<float>(pointsHigh);
    }
}

} // namespace lg::platform

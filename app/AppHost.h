#pragma once

#include "engine/core/Language.h"
#include "platform/Platform.h"

#include <functional>
#include <string>

namespace lg {

class Log;

// The platform one run of the game stands on: a headless one, a desktop window, or an
// offscreen GL context for screenshots. The app loop sees only this.
class AppHost {
  public:
    virtual ~AppHost() = default;

    virtual platform::Renderer& renderer() = 0;
    virtual platform::AudioDevice& audio() = 0;
    virtual platform::Device& device() = 0;
    virtual platform::EventSource& events() = 0;

    // True when frames reach a GPU: textures are uploaded and pixels can be read back.
    virtual bool hasGpu() const = 0;
    // Shows the frame just drawn.
    virtual void present() {}
    // The game clock, for devices that keep time without a sound card.
    virtual void useGameClock(std::function<double()> clock) = 0;
    // The game's log, for what the device has to tell while the game runs (a URL that would
    // not open, a page's GPU context lost and back).
    virtual void useLog(Log& log) { (void)log; }
    // False while the device cannot draw or nobody could see it (a page's lost GPU context, a
    // picture over the game): the world then waits, as it does while a page is hidden and
    // gets no frames.
    virtual bool canDraw() { return true; }
    // The screen's height in pixels when the art should be picked for it from the start rather
    // than for the window's first size; 0 leaves that to the window (see App::makeWorld).
    virtual int artScreenHeight() const { return 0; }
    // Where art arrives after the start (a page downloading it); nullptr: files only.
    virtual platform::ImageShelf* imageShelf() { return nullptr; }
    // A host whose opening is cut in short tasks (a page) opens a piece per call, and says
    // whether pieces are left or, as a line for the log, why it cannot open. Nothing but
    // useLog() is asked of it before it is through.
    struct Opening {
        bool more = false;
        std::string error;
    };
    virtual Opening openStep() { return {}; }
    // The opening's last piece, left for later where the host's GPU has work of its own to do
    // meanwhile (a page's shaders compile while the world is made and the first scene read).
    // Called before the first scene is built; until then the renderer is only held and
    // given textures. `more`: the GPU is not through yet, and the piece is asked again after a
    // moment.
    virtual Opening finishOpening() { return {}; }
    // Opens the next piece of the sound where that is a step of its own (a page, whose start is
    // cut in short tasks); true once it is open (or off), before audioWarning().
    virtual bool openAudio() { return true; }
    // True where the sound opens after the first frame, not in the start (a page: its audio
    // context is a long task, and nothing is heard before a first touch anyway). The frame loop
    // then calls App::openAudio(); audio() works before it, opening the sound if it must.
    virtual bool opensAudioLate() const { return false; }
    // One line for the log when sound is off against the run's wish; empty when it is not.
    virtual std::string audioWarning() const { return {}; }
    // The shipped language closest to what the system asks for: on the desktop the POSIX
    // locale variables, in a browser its languages.
    virtual std::string systemLanguage() const { return languages::fromEnvironment(); }
};

} // namespace lg

#pragma once

#include "platform/Platform.h"
#include "platform/gles/GlesRenderer.h"
#include "platform/web/WebDevice.h"
#include "platform/web/WebEventSource.h"
#include "platform/web/WebGlContextWatch.h"
#include "platform/web/WebImageShelf.h"
#include "platform/web/logic/LateAudio.h"
#include "platform/web/logic/SoundGate.h"

#include <emscripten/html5.h>
#include <functional>
#include <memory>
#include <string>

namespace lg::platform {

class OpenAlAudio;

// A browser page: a WebGL2 context on the page's canvas drawn by the GL sprite batcher,
// Emscripten's OpenAL for sound (silent when the browser has no audio), mouse and touch
// input, and the browser's device services. Sound starts suspended and follows the SoundGate:
// on at the first lift of a finger or a button, off while the page is hidden. A lost WebGL
// context stops the drawing until the browser gives it back; then the renderer builds its
// GL objects again and the same scene goes on.
class WebPlatform {
  public:
    explicit WebPlatform(std::string canvas = "#canvas");
    ~WebPlatform();
    WebPlatform(const WebPlatform&) = delete;
    WebPlatform& operator=(const WebPlatform&) = delete;

    // The page opens a piece per call, each short enough for a task of its own (the WebGL
    // context, the input and the canvas's size, the shaders asked for); true while pieces are
    // left. finishOpening() finishes the renderer some tasks later, once the GPU has linked the
    // shaders (true while it has not: ask again after a moment, as the main thread would only
    // wait for it). Nothing else is used before, but the renderer held and given textures, and
    // the image shelf.
    bool openStep();
    bool finishOpening();
    // False, with error(), when no WebGL2 context could be made or the renderer cannot start.
    bool ok() const { return renderer_ != nullptr && renderer_->ok(); }
    const std::string& error() const { return error_; }
    const std::string& audioWarning() const { return audioWarning_; }

    // False while the page has no GPU context to draw with, or while the turn-the-phone
    // picture covers the game (then its sound is suspended too).
    bool canDraw();
    // Where the lines about the context going and coming back are written.
    using Say = std::function<void(const std::string&)>;
    void useLog(Say info, Say error);

    GlesRenderer& renderer() { return *renderer_; }
    // The sound opens apart from the context, after the first frame (its audio context is a
    // long task); whatever needs it sooner opens it then.
    // The next piece of the sound's opening; true once it is open.
    bool openAudio() { return audio_->openStep(); }
    AudioDevice& audio() { return *audio_; }
    // The clock of the silent device the page falls back to without sound.
    void useGameClock(std::function<double()> clock);
    WebDevice& device() { return device_; }
    WebEventSource& events() { return *events_; }
    // The art the page downloads after the start; nullptr without a context.
    WebImageShelf* imageShelf() { return imageShelf_.get(); }

  private:
    bool openContext();
    void startRenderer();
    bool programsLinked();
    std::unique_ptr<AudioDevice> openSound(LateAudio::Pace pace);
    void onSoundEvent(SoundGate::Event event);
    void onContextLost();
    void onContextRestored();
    // Follows the turn-the-phone picture; true while it covers the game.
    bool followCover();

    std::string canvas_;
    int openPiece_ = 0;
    EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context_ = 0;
    std::unique_ptr<GlesRenderer> renderer_;
    // A fence after the programs asked for: passed once the GPU has linked them.
    GLsync programsAsked_ = nullptr;
    double linkWaitStarted_ = 0;
    std::unique_ptr<WebImageShelf> imageShelf_;
    double audioAsked_ = 0;                     // when the browser was asked to ready its audio
    std::unique_ptr<OpenAlAudio> openingSound_; // while its pieces are made
    std::unique_ptr<LateAudio> audio_;
    std::function<double()> gameClock_;
    WebDevice device_;
    SoundGate soundGate_;
    std::unique_ptr<WebEventSource> events_;
    std::unique_ptr<WebGlContextWatch> contextWatch_;
    Say sayInfo_ = [](const std::string&) {};
    Say sayError_ = [](const std::string&) {};
    std::string error_;
    std::string audioWarning_;
    bool covered_ = false;
};

} // namespace lg::platform

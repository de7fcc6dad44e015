#pragma once

#include "platform/Platform.h"
#include "platform/desktop/SdlDevice.h"
#include "platform/desktop/SdlEventSource.h"
#include "platform/gles/GlesRenderer.h"

#include <SDL2/SDL.h>
#include <memory>
#include <string>

namespace lg::platform {

// The desktop (and later Android): an SDL2 window with a GL ES 3.0 context, the GL sprite
// batcher, OpenAL sound (silent when no device opens) and SDL input.
//
// Offscreen mode is for screenshots: the window stays hidden, frames are drawn into an
// offscreen framebuffer, and without a display SDL's "offscreen" video driver (EGL on
// Mesa) supplies the context.
class SdlPlatform {
  public:
    struct Options {
        int width = 1280;
        int height = 720;
        std::string title = "Little Grill";
        bool offscreen = false;
        bool sound = true;    // false: a silent device, OpenAL is not tried
        bool offline = false; // the device reports no internet
        bool vsync = true;
    };

    explicit SdlPlatform(const Options& options);
    ~SdlPlatform();
    SdlPlatform(const SdlPlatform&) = delete;
    SdlPlatform& operator=(const SdlPlatform&) = delete;

    // False, with error(), when no window or GL context could be made; nothing else works then.
    bool ok() const { return renderer_ != nullptr; }
    const std::string& error() const { return error_; }
    // One line for the log when sound fell back to silence; empty when sound works.
    const std::string& audioWarning() const { return audioWarning_; }

    GlesRenderer& renderer() { return *renderer_; }
    AudioDevice& audio() { return *audio_; }
    SdlDevice& device() { return device_; }
    EventSource& events() { return *events_; }

    // Shows the drawn frame in the window (nothing to do offscreen).
    void present();

    // The preference file in SDL's per-user folder for the game; empty when there is none.
    static std::string preferencePath();

  private:
    bool openWindow(const Options& options);
    void openAudio(const Options& options);

    bool videoStarted_ = false;
    bool offscreen_ = false;
    SDL_Window* window_ = nullptr;
    SDL_GLContext context_ = nullptr;
    std::unique_ptr<GlesRenderer> renderer_;
    std::unique_ptr<AudioDevice> audio_;
    SdlDevice device_;
    std::unique_ptr<SdlEventSource> events_;
    std::string error_;
    std::string audioWarning_;
};

} // namespace lg::platform

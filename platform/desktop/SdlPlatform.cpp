#include "platform/desktop/SdlPlatform.h"

#include "platform/desktop/OpenAlAudio.h"
#include "platform/headless/SilentAudioDevice.h"

#include <cstdlib>

namespace lg::platform {

namespace {

constexpr Uint32 kSubsystems = SDL_INIT_VIDEO | SDL_INIT_EVENTS;

bool hasDisplay() {
    return std::getenv("DISPLAY") != nullptr || std::getenv("WAYLAND_DISPLAY") != nullptr;
}

void requestGlesContext() {
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 0);
}

} // namespace

SdlPlatform::SdlPlatform(const Options& options) : offscreen_(options.offscreen), device_(options.offline) {
    openAudio(options);
    if (!openWindow(options)) {
        renderer_.reset();
        if (context_) SDL_GL_DeleteContext(context_);
        if (window_) SDL_DestroyWindow(window_);
        context_ = nullptr;
        window_ = nullptr;
    }
    events_ = std::make_unique<SdlEventSource>(window_, options.width, options.height);
}

SdlPlatform::~SdlPlatform() {
    events_.reset();
    audio_.reset();
    renderer_.reset(); // needs the context still current
    if (context_) SDL_GL_DeleteContext(context_);
    if (window_) SDL_DestroyWindow(window_);
    if (videoStarted_) SDL_QuitSubSystem(kSubsystems);
}

bool SdlPlatform::openWindow(const Options& options) {
    // Without a display, screenshots come from SDL's offscreen driver; SDL_VIDEODRIVER wins.
    if (options.offscreen && !hasDisplay() && std::getenv("SDL_VIDEODRIVER") == nullptr)
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    // Android's back key arrives as SDLK_AC_BACK instead of closing the activity.
    SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
    // A mouse click must not also pose as a finger: the pointer would be pressed twice.
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    if (SDL_InitSubSystem(kSubsystems) != 0) {
        error_ = std::string("the video system cannot start: ") + SDL_GetError();
        return false;
    }
    videoStarted_ = true;

    requestGlesContext();
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    flags |= options.offscreen ? SDL_WINDOW_HIDDEN : SDL_WINDOW_RESIZABLE;
    window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                               options.width, options.height, flags);
    if (window_ == nullptr) {
        error_ = std::string("the window cannot open: ") + SDL_GetError();
        return false;
    }
    context_ = SDL_GL_CreateContext(window_);
    if (context_ == nullptr || SDL_GL_MakeCurrent(window_, context_) != 0) {
        error_ = std::string("no OpenGL ES 3.0 context: ") + SDL_GetError();
        return false;
    }
    SDL_GL_SetSwapInterval(options.vsync && !options.offscreen ? 1 : 0);

    renderer_ = std::make_unique<GlesRenderer>();
    if (!renderer_->ok()) {
        error_ = "the sprite renderer cannot start: " + renderer_->error();
        return false;
    }
    renderer_->setOffscreen(options.offscreen);
    return true;
}

void SdlPlatform::openAudio(const Options& options) {
    if (!options.sound) {
        audio_ = std::make_unique<SilentAudioDevice>();
        return;
    }
    auto openAl = std::make_unique<OpenAlAudio>();
    if (openAl->ok()) {
        audio_ = std::move(openAl);
        return;
    }
    audioWarning_ = "sound is off (" + openAl->error() + "); the game goes on silently";
    audio_ = std::make_unique<SilentAudioDevice>();
}

void SdlPlatform::present() {
    if (!window_ || offscreen_) return;
    SDL_GL_SwapWindow(window_);
    // Waiting here for the frame to be done keeps the driver from queueing frames behind it:
    // a software rasteriser otherwise holds tens of MiB of them, and the next frame's input
    // is read later than it need be.
    renderer_->finish();
}

std::string SdlPlatform::preferencePath() {
    char* folder = SDL_GetPrefPath("LittleGrill", "LittleGrill");
    if (folder == nullptr) return {};
    std::string path = std::string(folder) + "prefs.json";
    SDL_free(folder);
    return path;
}

} // namespace lg::platform

#pragma once

#include "platform/headless/HeadlessDevice.h"
#include "platform/headless/NullRenderer.h"
#include "platform/headless/RecordingAudioDevice.h"
#include "platform/headless/ScriptedEventSource.h"

namespace lg::platform {

// Everything a run without window or sound needs, in one place: a renderer that draws
// nothing, a silent audio device that records what it is asked, device services whose
// answers the run chooses, and scripted input on a fixed screen.
class HeadlessPlatform {
  public:
    struct Options {
        int screenWidth = 1280;
        int screenHeight = 720;
        bool internetReachable = true;
    };

    HeadlessPlatform() : HeadlessPlatform(Options{}) {}
    explicit HeadlessPlatform(const Options& options);

    NullRenderer& renderer() { return renderer_; }
    RecordingAudioDevice& audio() { return audio_; }
    HeadlessDevice& device() { return device_; }
    ScriptedEventSource& events() { return events_; }

    // Sound lengths run on this clock; pass the game time once the world exists.
    void setClock(SilentAudioDevice::Clock clock) { audio_.setClock(std::move(clock)); }

  private:
    NullRenderer renderer_;
    RecordingAudioDevice audio_;
    HeadlessDevice device_;
    ScriptedEventSource events_;
};

} // namespace lg::platform

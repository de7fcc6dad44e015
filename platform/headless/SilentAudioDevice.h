#pragma once

#include "platform/Platform.h"

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace lg::platform {

// An audio device without a speaker. It reads each clip's WAV header for its length and
// keeps track of voices as if they were heard: a non-looping voice plays for its clip's
// duration on the device's clock, a looping one until it is stopped. Used headless and as
// the desktop's fallback when no sound device opens.
class SilentAudioDevice : public AudioDevice {
  public:
    using Clock = std::function<double()>; // seconds

    // Without a clock, time is wall-clock seconds since the device was made.
    explicit SilentAudioDevice(Clock clock = {});

    // The headless app hands in game time once its world exists.
    void setClock(Clock clock);
    double now() const { return clock_(); }

    ClipId loadClip(const std::string& path) override;
    VoiceId play(ClipId clip, bool loop, float volume) override;
    void stop(VoiceId voice) override;
    bool isPlaying(VoiceId voice) const override;
    void setVoiceVolume(VoiceId voice, float volume) override;
    void setListenerVolume(float volume) override { listenerVolume_ = volume; }
    std::string lastLoadError() const override { return lastLoadError_; }

    float listenerVolume() const { return listenerVolume_; }
    // The path a clip was loaded from (empty for an unknown clip) and its length in seconds.
    const std::string& clipPath(ClipId clip) const;
    double clipDuration(ClipId clip) const;
    // The voice's own volume; 0 for a voice that is not playing.
    float voiceVolume(VoiceId voice) const;

  private:
    struct Clip {
        std::string path;
        double duration = 0;
    };
    struct Voice {
        ClipId clip = 0;
        bool loop = false;
        float volume = 1;
        double start = 0;
    };

    bool stillPlaying(const Voice& voice, double time) const;
    void forgetFinishedVoices();

    Clock clock_;
    std::vector<Clip> clips_; // ClipId n is clips_[n - 1]
    std::map<std::string, ClipId> clipsByPath_;
    std::map<VoiceId, Voice> voices_;
    VoiceId nextVoice_ = 1;
    float listenerVolume_ = 1;
    std::string lastLoadError_;
};

} // namespace lg::platform

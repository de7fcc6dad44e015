#pragma once

#include "platform/headless/SilentAudioDevice.h"

#include <map>
#include <string>
#include <vector>

namespace lg::platform {

// The headless audio device: silent like its base, and it records every play and stop the
// game asks for, so tests and command-line runs can tell what would have been heard.
class RecordingAudioDevice : public SilentAudioDevice {
  public:
    struct Event {
        enum class Kind { Play, Stop };
        Kind kind;
        VoiceId voice;    // the voice play returned (0 when it refused), or the one stopped
        ClipId clip;      // 0 when unknown
        std::string path; // the clip's file, empty when unknown
        bool loop;
        float volume;
        double time; // on the device's clock
    };

    using SilentAudioDevice::SilentAudioDevice;

    VoiceId play(ClipId clip, bool loop, float volume) override;
    void stop(VoiceId voice) override;

    const std::vector<Event>& events() const { return events_; }
    // The play events of clips whose file path ends with `pathEnd` ("sounds/pop.wav"), in order.
    std::vector<Event> playsOf(const std::string& pathEnd) const;
    void clearEvents() { events_.clear(); }

  private:
    struct VoiceInfo {
        ClipId clip;
        bool loop;
        float volume;
    };
    std::vector<Event> events_;
    std::map<VoiceId, VoiceInfo> voiceInfo_;
};

} // namespace lg::platform

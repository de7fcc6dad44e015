#pragma once

#include "platform/headless/SilentAudioDevice.h"

#include <cstddef>
#include <deque>
#include <map>
#include <string>
#include <vector>

namespace lg::platform {

// The headless audio device: silent like its base, and it records the plays and stops the game
// asks for, so tests and command-line runs can tell what would have been heard. It keeps the
// latest kWindow of them, so a long run holds no more memory than a short one.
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

    static constexpr std::size_t kWindow = 4096;
    // Voices that ended by themselves are forgotten once this many are remembered (a stop of
    // one of those then records no clip).
    static constexpr std::size_t kVoicesRemembered = 256;

    using SilentAudioDevice::SilentAudioDevice;

    VoiceId play(ClipId clip, bool loop, float volume) override;
    void stop(VoiceId voice) override;

    const std::deque<Event>& events() const { return events_; }
    // The play events of clips whose file path ends with `pathEnd` ("sounds/pop.wav"), in order.
    std::vector<Event> playsOf(const std::string& pathEnd) const;
    void clearEvents() { events_.clear(); }

  private:
    struct VoiceInfo {
        ClipId clip;
        bool loop;
        float volume;
    };
    void record(Event event);

    std::deque<Event> events_;
    std::map<VoiceId, VoiceInfo> voiceInfo_;
};

} // namespace lg::platform

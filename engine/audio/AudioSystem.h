#pragma once

#include "platform/Platform.h"

#include <map>
#include <string>

namespace lg {

class Log;
class Assets;

// Clips by name and the global listener volume. A device that cannot play leaves the game
// running silently, with one warning line.
class AudioSystem {
  public:
    AudioSystem(platform::AudioDevice& device, Assets& assets, Log& log);

    // Loads "sounds/NAME.ogg" (else "sounds/NAME.wav") of the asset folder once; 0 (and one
    // error line naming the file) when it is missing or broken.
    platform::ClipId clip(const std::string& name);
    // 0 when the clip is 0 or the device cannot play. Clip 0 plays nothing, quietly: its
    // load already warned.
    platform::VoiceId play(platform::ClipId clip, bool loop, float volume);
    // Voice 0 is ignored by these.
    void stop(platform::VoiceId voice);
    bool isPlaying(platform::VoiceId voice) const;
    void setVoiceVolume(platform::VoiceId voice, float volume);
    // 0..1 (clamped); scales every voice.
    void setListenerVolume(float volume);
    float listenerVolume() const { return listenerVolume_; }

  private:
    std::string clipPath(const std::string& name) const;
    void warnOnce(const std::string& text);

    platform::AudioDevice& device_;
    Assets& assets_;
    Log& log_;
    std::map<std::string, platform::ClipId> clips_;
    float listenerVolume_ = 1;
    bool warned_ = false;
};

} // namespace lg

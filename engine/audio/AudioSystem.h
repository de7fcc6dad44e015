#pragma once

#include "platform/Platform.h"

#include <map>
#include <string>

namespace lg {

class Log;
class Assets;

// Clips by name and the global listener volume. Audio that cannot start leaves the game
// running silently, with one warning line.
class AudioSystem {
public:
    AudioSystem(platform::AudioDevice& device, Assets& assets, Log& log);

    // Loads "sounds/NAME.wav" of the asset folder once; 0 when missing.
    platform::ClipId clip(const std::string& name);
    platform::VoiceId play(platform::ClipId clip, bool loop, float volume);
    void stop(platform::VoiceId voice);
    bool isPlaying(platform::VoiceId voice) const;
    void setListenerVolume(float volume);
    float listenerVolume() const { return listenerVolume_; }

private:
    platform::AudioDevice& device_;
    Assets& assets_;
    Log& log_;
    std::map<std::string, platform::ClipId> clips_;
    float listenerVolume_ = 1;
    bool warned_ = false;
};

} // namespace lg

#pragma once

#include "platform/Platform.h"

#include <array>
#include <cstddef>
#include <map>
#include <set>
#include <string>

namespace lg {

class Log;
class Assets;

// Every voice plays on a bus whose level scales it, under the listener volume.
enum class AudioBus { Effects, Music };

// Clips by name, the music and effects buses and the global listener volume. A device that cannot play leaves
// the game running silently, with one warning line.
class AudioSystem {
  public:
    AudioSystem(platform::AudioDevice& device, Assets& assets, Log& log);

    // Loads "sounds/NAME.ogg" (else "sounds/NAME.wav") of the asset folder once; 0 (and one
    // error line naming the file) when it is missing or broken.
    // A long clip (the tune) decodes a slice per call, and is 0 until it is whole.
    platform::ClipId clip(const std::string& name);
    // True while the clip's file is still downloading (and asks for it first) or decoding.
    [[nodiscard]] bool clipArriving(const std::string& name);
    // About a second and a half of sound at 44.1 kHz: a few milliseconds of a slow phone's time.
    static constexpr std::size_t kFramesPerSlice = 1 << 16;
    // 0 when the clip is 0 or the device cannot play. Clip 0 plays nothing, quietly: its
    // load already warned.
    platform::VoiceId play(platform::ClipId clip, bool loop, float volume, AudioBus bus = AudioBus::Effects);
    // Voice 0 is ignored by these.
    void stop(platform::VoiceId voice);
    bool isPlaying(platform::VoiceId voice) const;
    // The voice's own volume; the device gets it times its bus's level.
    void setVoiceVolume(platform::VoiceId voice, float volume);
    // 0..1 (clamped); changes the voices playing on the bus at once.
    void setBusVolume(AudioBus bus, float volume);
    float busVolume(AudioBus bus) const { return busVolume_[index(bus)]; }
    // 0..1 (clamped); scales every voice.
    void setListenerVolume(float volume);
    float listenerVolume() const { return listenerVolume_; }

  private:
    struct Voice {
        AudioBus bus;
        float volume;
    };
    static std::size_t index(AudioBus bus) { return bus == AudioBus::Music ? 1 : 0; }
    float deviceVolume(const Voice& voice) const { return voice.volume * busVolume(voice.bus); }
    void forgetFinishedVoices();
    std::string clipPath(const std::string& name) const;
    bool fileArriving(const std::string& name);
    void warnOnce(const std::string& text);

    platform::AudioDevice& device_;
    Assets& assets_;
    Log& log_;
    std::map<std::string, platform::ClipId> clips_;
    std::set<std::string> decoding_;
    std::map<platform::VoiceId, Voice> voices_;
    std::array<float, 2> busVolume_{1, 1};
    float listenerVolume_ = 1;
    bool warned_ = false;
};

} // namespace lg

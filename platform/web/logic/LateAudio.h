#pragma once

#include "platform/Platform.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace lg::platform {

// A sound device that opens when it is told to, or when something first needs it. A page's
// sound is a browser audio context, whose making is one of the longest tasks of the start on a
// slow phone, and no sound can be heard before the first touch anyway: so the page opens it
// after its first frame, a piece per task. Until then there are no voices, and the listener's
// volume waits.
class LateAudio : public AudioDevice {
  public:
    // Step: a piece may also be a wait for the browser (nothing made this time). AtOnce: a sound
    // is wanted now, no waiting.
    enum class Pace { Step, AtOnce };
    // Each call makes the next piece of the device: nullptr until the last, which gives it.
    using Opener = std::function<std::unique_ptr<AudioDevice>(Pace)>;
    explicit LateAudio(Opener opener);

    // Makes the next piece of the device; true once it is open.
    bool openStep();
    // Opens the device, whatever pieces are left at once.
    void open();
    bool opened() const { return device_ != nullptr; }
    // The open device; nullptr before.
    AudioDevice* device() const { return device_.get(); }

    ClipId loadClip(const std::string& path) override;
    std::optional<ClipId> loadClipSlice(const std::string& path, std::size_t frames) override;
    VoiceId play(ClipId clip, bool loop, float volume) override;
    void stop(VoiceId voice) override;
    bool isPlaying(VoiceId voice) const override;
    void setVoiceVolume(VoiceId voice, float volume) override;
    void setListenerVolume(float volume) override;
    std::string lastLoadError() const override;

  private:
    bool openPiece(Pace pace);
    AudioDevice& opening();

    Opener opener_;
    std::unique_ptr<AudioDevice> device_;
    std::optional<float> listenerVolume_;
};

} // namespace lg::platform

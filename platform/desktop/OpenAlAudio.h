#pragma once

#include "platform/Platform.h"
#include "platform/headless/SoundFile.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace lg::platform {

// Sound through OpenAL Soft: clips are buffers, voices are a small pool of sources. When
// every source is busy a new sound takes over the oldest one-shot (or, if all loop, the
// oldest loop), so a burst of effects never silences the music first.
class OpenAlAudio : public AudioDevice {
  public:
    static constexpr std::size_t kVoiceCount = 24;

    // Opens the default output. ok() is false, with error(), when there is none.
    OpenAlAudio();
    ~OpenAlAudio() override;
    OpenAlAudio(const OpenAlAudio&) = delete;
    OpenAlAudio& operator=(const OpenAlAudio&) = delete;

    bool ok() const { return context_ != nullptr; }
    const std::string& error() const { return error_; }

    ClipId loadClip(const std::string& path) override;
    std::optional<ClipId> loadClipSlice(const std::string& path, std::size_t frames) override;
    VoiceId play(ClipId clip, bool loop, float volume) override;
    void stop(VoiceId voice) override;
    bool isPlaying(VoiceId voice) const override;
    void setVoiceVolume(VoiceId voice, float volume) override;
    void setListenerVolume(float volume) override;
    std::string lastLoadError() const override { return lastLoadError_; }

  private:
    struct Slot {
        ALuint source = 0;
        VoiceId voice = 0;
        bool loop = false;
        std::uint64_t startOrder = 0;
    };

    void open();
    void close();
    ClipId keep(const std::string& path, const SoundFile& sound);
    bool sourcePlaying(const Slot& slot) const;
    Slot& freeSlot();
    Slot* slotOf(VoiceId voice);
    const Slot* slotOf(VoiceId voice) const;

    ALCdevice* device_ = nullptr;
    ALCcontext* context_ = nullptr;
    std::string error_;
    std::string lastLoadError_;
    std::vector<ALuint> buffers_; // ClipId n is buffers_[n - 1]
    std::map<std::string, ClipId> clipsByPath_;
    std::map<std::string, std::unique_ptr<SoundDecoding>> decoding_;
    std::array<Slot, kVoiceCount> slots_{};
    VoiceId nextVoice_ = 1;
    std::uint64_t playCount_ = 0;
};

} // namespace lg::platform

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
// oldest loop), so a burst of effects never silences the music first. In a page, whose OpenAL
// converts every sample to the browser's floats on the main thread, a clip's samples go into
// its buffer a slice per loadClipSlice call, as they were decoded.
class OpenAlAudio : public AudioDevice {
  public:
    static constexpr std::size_t kVoiceCount = 24;

    // A page opens its sound a piece per task (its audio context is a long one on a phone).
    enum class Opening { AtOnce, InPieces };

    // Opens the default output (InPieces: nothing yet, openStep() does). ok() is false, with
    // error(), when there is none.
    explicit OpenAlAudio(Opening opening = Opening::AtOnce);
    ~OpenAlAudio() override;
    OpenAlAudio(const OpenAlAudio&) = delete;
    OpenAlAudio& operator=(const OpenAlAudio&) = delete;

    // The next piece of the opening: the device and its context, then the voices. True once it
    // is open or has failed.
    bool openStep();
    bool ok() const { return context_ != nullptr && piecesOpened_ == kPieces; }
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

    // A clip on its way: decoding, then its samples going into its buffer.
    struct Arrival {
        std::unique_ptr<SoundDecoding> decoding;
        std::optional<SoundFile> sound;
        ALuint buffer = 0;
        std::size_t framesGiven = 0;
    };

    static constexpr int kPieces = 2;

    void openContext();
    void makeVoices();
    void close();
    std::optional<ClipId> arrive(const std::string& path, Arrival& arrival, std::size_t frames);
    ClipId keep(const std::string& path, ALuint buffer);
    bool sourcePlaying(const Slot& slot) const;
    Slot& freeSlot();
    Slot* slotOf(VoiceId voice);
    const Slot* slotOf(VoiceId voice) const;

    ALCdevice* device_ = nullptr;
    ALCcontext* context_ = nullptr;
    int piecesOpened_ = 0;
    std::string error_;
    std::string lastLoadError_;
    std::vector<ALuint> buffers_; // ClipId n is buffers_[n - 1]
    std::map<std::string, ClipId> clipsByPath_;
    std::map<std::string, Arrival> arriving_;
    std::array<Slot, kVoiceCount> slots_{};
    VoiceId nextVoice_ = 1;
    std::uint64_t playCount_ = 0;
};

} // namespace lg::platform

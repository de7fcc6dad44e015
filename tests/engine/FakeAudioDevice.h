/*
 * Stands in for the sound hardware by handing out clip and voice ids and appending the calls to
 * public lists that a test reads afterwards. An id of 0 means failure for clips and voices alike,
 * so real ids start at 1. Time does not pass here: a voice counts as playing from play() until
 * stop(), even when it does not loop.
 */
#pragma once

#include "platform/Platform.h"

#include <algorithm>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace lg::test {

// An audio device that plays nothing and records every request.
class FakeAudioDevice : public platform::AudioDevice {
  public:
    // A play() that succeeded; refused ones leave no entry.
    struct Played {
        platform::ClipId clip;
        bool loop;
        float volume;
        platform::VoiceId voice;
    };

    platform::ClipId loadClip(const std::string& path) override {
        // Recorded before the failure check, so failed attempts are listed too and use up a
        // number: after one failed load the next clip gets id 2.
        loadedPaths.push_back(path);
        if (failLoads) return 0;
        return static_cast<platform::ClipId>(loadedPaths.size());
    }
    // A path listed in slicesLeft takes that many more calls before it is whole.
    std::optional<platform::ClipId> loadClipSlice(const std::string& path, std::size_t frames) override {
        sliceSizes.push_back(frames);
        // The lookup adds a missing path with 0, which loads at once. With 2 left, two calls give
        // nullopt and the third loads.
        if (int& left = slicesLeft[path]; left > 0) {
            --left;
            return std::nullopt;
        }
        // A failed load comes back as an optional holding 0, not as nullopt, which means "call
        // again".
        return loadClip(path);
    }
    platform::VoiceId play(platform::ClipId clip, bool loop, float volume) override {
        if (failPlays || clip == 0) return 0;
        platform::VoiceId voice = nextVoice_++;
        played.push_back({clip, loop, volume, voice});
        playing_.push_back(voice);
        return voice;
    }
    void stop(platform::VoiceId voice) override {
        // Noted even for a voice that is not playing; the erase then does nothing.
        stopped.push_back(voice);
        std::erase(playing_, voice);
    }
    bool isPlaying(platform::VoiceId voice) const override {
        return std::find(playing_.begin(), playing_.end(), voice) != playing_.end();
    }
    void setVoiceVolume(platform::VoiceId voice, float volume) override {
        voiceVolumes.emplace_back(voice, volume);
    }
    void setListenerVolume(float volume) override { listenerVolumes.push_back(volume); }

    // Test switches: make loading or playing fail like a machine without sound.
    bool failLoads = false;
    bool failPlays = false;

    std::map<std::string, int> slicesLeft;
    std::vector<std::size_t> sliceSizes;
    std::vector<std::string> loadedPaths;
    std::vector<Played> played;
    std::vector<platform::VoiceId> stopped;
    std::vector<std::pair<platform::VoiceId, float>> voiceVolumes;
    std::vector<float> listenerVolumes;

  private:
    platform::VoiceId nextVoice_ = 1;
    std::vector<platform::VoiceId> playing_;
};

} // namespace lg::test

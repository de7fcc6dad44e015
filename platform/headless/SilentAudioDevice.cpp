/*
 * Simulates playback by comparing clock readings with clip lengths; no samples are kept. Loading a
 * clip stores its path and duration, and play stores a voice with its start time. Whether a voice
 * still sounds is worked out when asked, so finished voices can stay in the map until the next
 * successful play clears them out.
 */
#include "platform/headless/SilentAudioDevice.h"

#include "platform/headless/SoundFile.h"

#include <chrono>

namespace lg::platform {

namespace {

// The start time is captured by value, so the returned clock counts from this call.
SilentAudioDevice::Clock wallClock() {
    const auto start = std::chrono::steady_clock::now();
    return
        [start] { return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(); };
}

} // namespace

SilentAudioDevice::SilentAudioDevice(Clock clock) : clock_(clock ? std::move(clock) : wallClock()) {}

void SilentAudioDevice::setClock(Clock clock) {
    if (!clock) return;
    // Voices already playing keep their remaining time on the new clock.
    const double oldNow = clock_();
    // Shifting the starts by the difference keeps the elapsed time: a voice started at 10 with the
    // old clock at 12 and the new one at 100 moves to 98, still 2 seconds in.
    clock_ = std::move(clock);
    const double shift = clock_() - oldNow;
    for (auto& [id, voice] : voices_)
        voice.start += shift;
}

ClipId SilentAudioDevice::loadClip(const std::string& path) {
    // A known path gets its earlier id without reading the file again. Failures are not stored, so
    // a later call tries the file anew.
    if (auto known = clipsByPath_.find(path); known != clipsByPath_.end()) {
        lastLoadError_.clear();
        return known->second;
    }
    std::string error;
    std::optional<SoundFile> wav = SoundFile::load(path, WavFile::Contents::HeaderOnly, error);
    if (!wav) {
        lastLoadError_ = error;
        return 0;
    }
    lastLoadError_.clear();
    clips_.push_back({path, wav->duration()});
    // Taken after the push, so the first id is 1 and 0 stays free to mean failure.
    const auto id = static_cast<ClipId>(clips_.size());
    clipsByPath_.emplace(path, id);
    return id;
}

VoiceId SilentAudioDevice::play(ClipId clip, bool loop, float volume) {
    if (clip == 0 || clip > clips_.size()) return 0;
    forgetFinishedVoices();
    const VoiceId id = nextVoice_++;
    voices_.emplace(id, Voice{clip, loop, volume, clock_()});
    return id;
}

void SilentAudioDevice::stop(VoiceId voice) {
    voices_.erase(voice);
}

bool SilentAudioDevice::isPlaying(VoiceId voice) const {
    auto found = voices_.find(voice);
    // Being in the map is not enough, since a finished voice may not have been cleared yet.
    return found != voices_.end() && stillPlaying(found->second, clock_());
}

void SilentAudioDevice::setVoiceVolume(VoiceId voice, float volume) {
    if (auto found = voices_.find(voice); found != voices_.end()) found->second.volume = volume;
}

const std::string& SilentAudioDevice::clipPath(ClipId clip) const {
    static const std::string none;
    return clip == 0 || clip > clips_.size() ? none : clips_[clip - 1].path;
}

double SilentAudioDevice::clipDuration(ClipId clip) const {
    return clip == 0 || clip > clips_.size() ? 0 : clips_[clip - 1].duration;
}

float SilentAudioDevice::voiceVolume(VoiceId voice) const {
    return isPlaying(voice) ? voices_.at(voice).volume : 0;
}

bool SilentAudioDevice::stillPlaying(const Voice& voice, double time) const {
    // The index holds because play refuses unknown clips and `clips_` does not shrink.
    return voice.loop || time - voice.start < clips_[voice.clip - 1].duration;
}

void SilentAudioDevice::forgetFinishedVoices() {
    const double time = clock_();
    std::erase_if(voices_, [&](const auto& entry) { return !stillPlaying(entry.second, time); });
}

} // namespace lg::platform

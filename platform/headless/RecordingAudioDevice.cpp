/*
 * Passes each play and stop on to the silent base and logs it with the device's time. What a voice
 * was started with stays in voiceInfo_, because stop is given only the voice while its event also
 * names the clip.
 */
#include "platform/headless/RecordingAudioDevice.h"

namespace lg::platform {

VoiceId RecordingAudioDevice::play(ClipId clip, bool loop, float volume) {
    const VoiceId voice = SilentAudioDevice::play(clip, loop, volume);
    // Only voices that have ended are dropped, so the map can still outgrow kVoicesRemembered
    // while that many play.
    if (voiceInfo_.size() >= kVoicesRemembered)
        std::erase_if(voiceInfo_, [this](const auto& entry) { return !isPlaying(entry.first); });
    if (voice != 0) voiceInfo_[voice] = {clip, loop, volume};
    record({Event::Kind::Play, voice, clip, clipPath(clip), loop, volume, now()});
    return voice;
}

void RecordingAudioDevice::stop(VoiceId voice) {
    VoiceInfo info{0, false, 0};
    if (auto found = voiceInfo_.find(voice); found != voiceInfo_.end()) {
        info = found->second;
        voiceInfo_.erase(found);
    }
    SilentAudioDevice::stop(voice);
    record({Event::Kind::Stop, voice, info.clip, clipPath(info.clip), info.loop, info.volume, now()});
}

void RecordingAudioDevice::record(Event event) {
    // Events are added one at a time, so testing for equality is enough.
    if (events_.size() == kWindow) events_.pop_front();
    events_.push_back(std::move(event));
}

std::vector<RecordingAudioDevice::Event> RecordingAudioDevice::playsOf(const std::string& pathEnd) const {
    std::vector<Event> plays;
    for (const Event& event : events_)
        if (event.kind == Event::Kind::Play && event.path.ends_with(pathEnd)) plays.push_back(event);
    return plays;
}

} // namespace lg::platform

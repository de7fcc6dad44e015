/*
 * Passes each call on to the silent device and logs it with the device's time. A stop brings just
 * a voice id, so play stores the voice's clip, loop flag and volume for stop to look up.
 */
#include "platform/headless/RecordingAudioDevice.h"

namespace lg::platform {

VoiceId RecordingAudioDevice::play(ClipId clip, bool loop, float volume) {
    const VoiceId voice = SilentAudioDevice::play(clip, loop, volume);
    if (voice != 0) voiceInfo_[voice] = {clip, loop, volume};
    events_.push_back({Event::Kind::Play, voice, clip, clipPath(clip), loop, volume, now()});
    return voice;
}

void RecordingAudioDevice::stop(VoiceId voice) {
    VoiceInfo info{0, false, 0};
    // Entries stay after a stop, so stopping a voice that has already ended still logs its clip.
    if (auto found = voiceInfo_.find(voice); found != voiceInfo_.end()) info = found->second;
    SilentAudioDevice::stop(voice);
    events_.push_back(
        {Event::Kind::Stop, voice, info.clip, clipPath(info.clip), info.loop, info.volume, now()});
}

std::vector<RecordingAudioDevice::Event> RecordingAudioDevice::playsOf(const std::string& pathEnd) const {
    std::vector<Event> plays;
    for (const Event& event : events_)
        if (event.kind == Event::Kind::Play && event.path.ends_with(pathEnd)) plays.push_back(event);
    return plays;
}

} // namespace lg::platform

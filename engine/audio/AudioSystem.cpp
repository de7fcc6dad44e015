#include "engine/audio/AudioSystem.h"

#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "engine/render/Assets.h"

#include <algorithm>

namespace lg {

AudioSystem::AudioSystem(platform::AudioDevice& device, Assets& assets, Log& log)
    : device_(device), assets_(assets), log_(log) {}

platform::ClipId AudioSystem::clip(const std::string& name) {
    if (auto known = clips_.find(name); known != clips_.end()) return known->second;
    std::string path = clipPath(name);
    // Still downloading: silent this time, asked for again the next.
    if (fileArriving(name)) return 0;
    // A long clip decodes over several calls (a frame each, for a tune waiting to start).
    std::optional<platform::ClipId> id = device_.loadClipSlice(path, kFramesPerSlice);
    if (!id) {
        decoding_.insert(name);
        return 0;
    }
    decoding_.erase(name);
    if (*id == 0) {
        // Remembered as 0, so a broken clip is reported once and then stays quiet.
        std::string why = device_.lastLoadError();
        log_.error("cannot load sound \"" + name + "\": " + (why.empty() ? path : why) + "; it stays silent");
    }
    clips_.emplace(name, *id);
    return *id;
}

bool AudioSystem::clipArriving(const std::string& name) {
    return decoding_.contains(name) || fileArriving(name);
}

bool AudioSystem::fileArriving(const std::string& name) {
    return assets_.fileArriving(assets_.path("sounds/" + name + ".ogg"));
}

std::string AudioSystem::clipPath(const std::string& name) const {
    // The asset build ships Ogg Vorbis; a folder of WAVs (older builds, test folders) still plays.
    std::string ogg = assets_.path("sounds/" + name + ".ogg");
    return isFile(ogg) ? ogg : assets_.path("sounds/" + name + ".wav");
}

platform::VoiceId AudioSystem::play(platform::ClipId clip, bool loop, float volume, AudioBus bus) {
    if (clip == 0) return 0;
    forgetFinishedVoices();
    const Voice wanted{bus, volume};
    platform::VoiceId voice = device_.play(clip, loop, deviceVolume(wanted));
    if (voice == 0)
        warnOnce("the sound device cannot play; the game goes on silently");
    else
        voices_[voice] = wanted;
    return voice;
}

void AudioSystem::stop(platform::VoiceId voice) {
    if (voice == 0) return;
    device_.stop(voice);
    voices_.erase(voice);
}

// Effects end by themselves; their entries go before the next one starts.
void AudioSystem::forgetFinishedVoices() {
    std::erase_if(voices_, [this](const auto& entry) { return !device_.isPlaying(entry.first); });
}

bool AudioSystem::isPlaying(platform::VoiceId voice) const {
    return voice != 0 && device_.isPlaying(voice);
}

void AudioSystem::setVoiceVolume(platform::VoiceId voice, float volume) {
    auto known = voices_.find(voice);
    if (known == voices_.end()) return;
    known->second.volume = volume;
    device_.setVoiceVolume(voice, deviceVolume(known->second));
}

void AudioSystem::setBusVolume(AudioBus bus, float volume) {
    busVolume_[index(bus)] = std::clamp(volume, 0.0f, 1.0f);
    for (const auto& [voice, playing] : voices_)
        if (playing.bus == bus) device_.setVoiceVolume(voice, deviceVolume(playing));
}

void AudioSystem::setListenerVolume(float volume) {
    listenerVolume_ = std::clamp(volume, 0.0f, 1.0f);
    device_.setListenerVolume(listenerVolume_);
}

// A machine without sound would otherwise repeat the same complaint for every clip.
void AudioSystem::warnOnce(const std::string& text) {
    if (warned_) return;
    warned_ = true;
    log_.warning(text);
}

} // namespace lg

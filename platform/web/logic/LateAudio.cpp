/*
 * Stands in for a sound device until the opener has made the real one, then passes calls on to it.
 * Loading a clip or playing one opens the device on the spot, while the other calls do without it
 * and leave it closed.
 */
#include "platform/web/logic/LateAudio.h"

#include <utility>

namespace lg::platform {

LateAudio::LateAudio(Opener opener) : opener_(std::move(opener)) {}

bool LateAudio::openStep() {
    return openPiece(Pace::Step);
}

void LateAudio::open() {
    // The opener must give a device after some number of AtOnce calls, as nothing else ends this
    // loop.
    while (!openPiece(Pace::AtOnce)) {
    }
}

bool LateAudio::openPiece(Pace pace) {
    if (device_) return true;
    device_ = opener_(pace);
    if (!device_) return false;
    // A volume set early reaches the device before any clip can play on it.
    if (listenerVolume_) device_->setListenerVolume(*listenerVolume_);
    return true;
}

AudioDevice& LateAudio::opening() {
    open();
    return *device_;
}

ClipId LateAudio::loadClip(const std::string& path) {
    return opening().loadClip(path);
}

std::optional<ClipId> LateAudio::loadClipSlice(const std::string& path, std::size_t frames) {
    return opening().loadClipSlice(path, frames);
}

VoiceId LateAudio::play(ClipId clip, bool loop, float volume) {
    return opening().play(clip, loop, volume);
}

// No voice plays before the device is open: these need not open it.
void LateAudio::stop(VoiceId voice) {
    if (device_) device_->stop(voice);
}

bool LateAudio::isPlaying(VoiceId voice) const {
    return device_ && device_->isPlaying(voice);
}

void LateAudio::setVoiceVolume(VoiceId voice, float volume) {
    if (device_) device_->setVoiceVolume(voice, volume);
}

void LateAudio::setListenerVolume(float volume) {
    listenerVolume_ = volume;
    if (device_) device_->setListenerVolume(volume);
}

std::string LateAudio::lastLoadError() const {
    return device_ ? device_->lastLoadError() : std::string{};
}

} // namespace lg::platform

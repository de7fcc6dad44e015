#include "engine/audio/SoundSource.h"

#include "engine/audio/AudioSystem.h"
#include "engine/core/World.h"

namespace lg {

void SoundSource::describe(FieldList<SoundSource>& f) {
    f.field("clip", &SoundSource::clip_);
    f.field("loop", &SoundSource::loop_);
    f.field("volume", &SoundSource::volume_);
    f.field("playOnAwake", &SoundSource::playOnAwake_);
    f.field("music", &SoundSource::music_);
}

void SoundSource::play() {
    stop();
    if (clip_.empty()) return;
    AudioSystem& audio = world().audio();
    const platform::ClipId clip = audio.clip(clip_);
    // A tune still downloading or decoding starts once it is whole; a one-off sound would
    // come too late.
    if (clip == 0 && loop_ && audio.clipArriving(clip_)) {
        waitingForClip_ = true;
        return;
    }
    voice_ = audio.play(clip, loop_, volume_, music_ ? AudioBus::Music : AudioBus::Effects);
}

void SoundSource::stop() {
    waitingForClip_ = false;
    world().audio().stop(voice_);
    voice_ = 0;
}

// Each try moves a tune on its way along: its download is hurried, its decoding goes on.
void SoundSource::update() {
    if (waitingForClip_) play();
}

bool SoundSource::isPlaying() const {
    return world().audio().isPlaying(voice_);
}

void SoundSource::setVolume(float volume) {
    volume_ = volume;
    world().audio().setVoiceVolume(voice_, volume);
}

void SoundSource::start() {
    if (playOnAwake_) play();
}

void SoundSource::onDisable() {
    stop();
}

void SoundSource::onDestroy() {
    stop();
}

} // namespace lg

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
    voice_ = audio.play(audio.clip(clip_), loop_, volume_, music_ ? AudioBus::Music : AudioBus::Effects);
}

void SoundSource::stop() {
    world().audio().stop(voice_);
    voice_ = 0;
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

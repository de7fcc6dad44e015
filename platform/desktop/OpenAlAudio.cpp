#include "platform/desktop/OpenAlAudio.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

namespace lg::platform {

namespace {

float clampVolume(float volume) {
    return std::clamp(volume, 0.0f, 1.0f);
}

#ifndef __EMSCRIPTEN__
// ALSA lists its cards here; without one its library only fills stderr with complaints.
bool alsaHasSoundCard() {
    std::FILE* cards = std::fopen("/proc/asound/cards", "r");
    if (cards == nullptr) return false;
    char first[128];
    const bool read = std::fgets(first, sizeof first, cards) != nullptr;
    std::fclose(cards);
    return read && std::string_view(first).find("no soundcards") == std::string_view::npos;
}
#endif

} // namespace

OpenAlAudio::OpenAlAudio() {
    open();
}

OpenAlAudio::~OpenAlAudio() {
    close();
}

void OpenAlAudio::open() {
#ifndef __EMSCRIPTEN__
    // OpenAL Soft prints its own errors when there is no sound card; the app reports one
    // warning line instead. An explicit ALSOFT_LOGLEVEL still wins.
    setenv("ALSOFT_LOGLEVEL", "0", 0);
    // The other backends (PulseAudio, PipeWire, ...) are still tried. An explicit
    // ALSOFT_DRIVERS wins here too. (A page's OpenAL is the browser's audio: nothing to ask.)
    if (!alsaHasSoundCard()) setenv("ALSOFT_DRIVERS", "-alsa", 0);
#endif
    device_ = alcOpenDevice(nullptr);
    if (device_ == nullptr) {
        error_ = "no sound output device could be opened";
        return;
    }
    ALCcontext* context = alcCreateContext(device_, nullptr);
    if (context == nullptr || alcMakeContextCurrent(context) != ALC_TRUE) {
        if (context) alcDestroyContext(context);
        error_ = "the sound device has no usable context";
        close();
        return;
    }
    context_ = context;
    for (Slot& slot : slots_) {
        alGenSources(1, &slot.source);
        alSourcei(slot.source, AL_SOURCE_RELATIVE, AL_TRUE);
    }
    if (alGetError() != AL_NO_ERROR) {
        error_ = "the sound device cannot make " + std::to_string(kVoiceCount) + " voices";
        close();
    }
}

void OpenAlAudio::close() {
    if (context_) {
        for (Slot& slot : slots_) {
            alSourceStop(slot.source);
            alDeleteSources(1, &slot.source);
            slot = Slot{};
        }
        if (!buffers_.empty()) alDeleteBuffers(static_cast<ALsizei>(buffers_.size()), buffers_.data());
        buffers_.clear();
        clipsByPath_.clear();
        decoding_.clear();
        alcMakeContextCurrent(nullptr);
        alcDestroyContext(context_);
        context_ = nullptr;
    }
    if (device_) alcCloseDevice(device_);
    device_ = nullptr;
}

ClipId OpenAlAudio::loadClip(const std::string& path) {
    constexpr std::size_t kFramesAtOnce = 1 << 20;
    std::optional<ClipId> clip;
    while (!clip)
        clip = loadClipSlice(path, kFramesAtOnce);
    return *clip;
}

std::optional<ClipId> OpenAlAudio::loadClipSlice(const std::string& path, std::size_t frames) {
    if (!ok()) {
        lastLoadError_ = path + ": " + error_;
        return 0;
    }
    if (auto known = clipsByPath_.find(path); known != clipsByPath_.end()) {
        lastLoadError_.clear();
        return known->second;
    }
    std::string problem;
    auto [at, started] = decoding_.try_emplace(path);
    if (started) at->second = SoundDecoding::open(path, WavFile::Contents::Samples, problem);
    SoundDecoding::Progress progress = SoundDecoding::Progress::Broken;
    if (at->second) progress = at->second->step(frames, problem);
    if (progress == SoundDecoding::Progress::More) return std::nullopt;
    std::unique_ptr<SoundDecoding> decoded = std::move(at->second);
    decoding_.erase(at);
    if (progress == SoundDecoding::Progress::Broken) {
        lastLoadError_ = problem;
        return 0;
    }
    return keep(path, decoded->take());
}

ClipId OpenAlAudio::keep(const std::string& path, const SoundFile& sound) {
    ALuint buffer = 0;
    alGetError();
    alGenBuffers(1, &buffer);
    const ALenum format = sound.channels == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16;
    alBufferData(buffer, format, sound.samples.data(),
                 static_cast<ALsizei>(sound.samples.size() * sizeof(std::int16_t)), sound.sampleRate);
    if (alGetError() != AL_NO_ERROR) {
        alDeleteBuffers(1, &buffer);
        lastLoadError_ = path + ": the sound device refused its samples";
        return 0;
    }
    lastLoadError_.clear();
    buffers_.push_back(buffer);
    const auto id = static_cast<ClipId>(buffers_.size());
    clipsByPath_.emplace(path, id);
    return id;
}

VoiceId OpenAlAudio::play(ClipId clip, bool loop, float volume) {
    if (!ok() || clip == 0 || clip > buffers_.size()) return 0;
    Slot& slot = freeSlot();
    alSourceStop(slot.source);
    alSourcei(slot.source, AL_BUFFER, static_cast<ALint>(buffers_[clip - 1]));
    alSourcei(slot.source, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
    alSourcef(slot.source, AL_GAIN, clampVolume(volume));
    alSourcePlay(slot.source);
    slot.voice = nextVoice_++;
    slot.loop = loop;
    slot.startOrder = ++playCount_;
    return slot.voice;
}

void OpenAlAudio::stop(VoiceId voice) {
    if (Slot* slot = slotOf(voice)) {
        alSourceStop(slot->source);
        slot->voice = 0;
    }
}

bool OpenAlAudio::isPlaying(VoiceId voice) const {
    const Slot* slot = slotOf(voice);
    return slot != nullptr && sourcePlaying(*slot);
}

void OpenAlAudio::setVoiceVolume(VoiceId voice, float volume) {
    if (Slot* slot = slotOf(voice)) alSourcef(slot->source, AL_GAIN, clampVolume(volume));
}

void OpenAlAudio::setListenerVolume(float volume) {
    if (ok()) alListenerf(AL_GAIN, clampVolume(volume));
}

bool OpenAlAudio::sourcePlaying(const Slot& slot) const {
    ALint state = AL_STOPPED;
    alGetSourcei(slot.source, AL_SOURCE_STATE, &state);
    return state == AL_PLAYING;
}

OpenAlAudio::Slot& OpenAlAudio::freeSlot() {
    for (Slot& slot : slots_)
        if (slot.voice == 0 || !sourcePlaying(slot)) return slot;
    // All busy: the oldest one-shot goes first, then the oldest loop.
    auto older = [](const Slot& a, const Slot& b) {
        if (a.loop != b.loop) return !a.loop;
        return a.startOrder < b.startOrder;
    };
    return *std::min_element(slots_.begin(), slots_.end(), older);
}

OpenAlAudio::Slot* OpenAlAudio::slotOf(VoiceId voice) {
    if (voice == 0) return nullptr;
    for (Slot& slot : slots_)
        if (slot.voice == voice) return &slot;
    return nullptr;
}

const OpenAlAudio::Slot* OpenAlAudio::slotOf(VoiceId voice) const {
    return const_cast<OpenAlAudio*>(this)->slotOf(voice);
}

} // namespace lg::platform

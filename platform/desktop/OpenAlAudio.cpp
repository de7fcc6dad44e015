/*
 * Plays sounds through OpenAL on a fixed set of sources, with the slow work cut into steps.
 * openStep() first opens the device and context, then makes the voices. loadClipSlice() decodes a
 * file over several calls, then moves its samples into a buffer, which is kept by path until
 * close(). A clip id is a place in buffers_ plus one; a voice id is a fresh number that names a
 * slot only until that slot is stopped or reused. Opening failures are recorded in error_, and
 * loading failures in lastLoadError_.
 */
#include "platform/desktop/OpenAlAudio.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace lg::platform {

namespace {

float clampVolume(float volume) {
    return std::clamp(volume, 0.0f, 1.0f);
}

enum class Handing { More, Given, Refused };

Handing giveWhole(ALuint buffer, const SoundFile& sound) {
    // Drops an error left by an earlier call, which would otherwise be taken for a refusal of this
    // upload.
    alGetError();
    const ALenum format = sound.channels == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16;
    alBufferData(buffer, format, sound.samples.data(),
                 static_cast<ALsizei>(sound.samples.size() * sizeof(std::int16_t)), sound.sampleRate);
    return alGetError() == AL_NO_ERROR ? Handing::Given : Handing::Refused;
}

#ifdef __EMSCRIPTEN__
// Emscripten's alBufferData turns a whole clip into the browser's float samples in one go, a
// long task for a tune on a phone. These make the same buffer, the same floats, a slice at a
// time: it stays one buffer, which the browser loops without a seam.
EM_JS(int, startBrowserBuffer, (ALuint buffer, int channels, int frames, int rate), {
    var kept = AL.buffers[buffer];
    if (!AL.currentCtx || !kept) return 0;
    try {
        // Stored on the buffer's own record, where the later slices find it. createBuffer throws
        // on a rate or length the browser does not support, hence the catch.
        kept.filling = AL.currentCtx.audioCtx.createBuffer(channels, frames, rate);
    } catch (e) {
        return 0;
    }
    return 1;
});

EM_JS(void, fillBrowserBuffer, (ALuint buffer, const std::int16_t* samples, int first, int count), {
    var filling = AL.buffers[buffer].filling;
    var channels = filling.numberOfChannels;
    for (var c = 0; c < channels; ++c) {
        var out = filling.getChannelData(c);
        // HEAP16 counts in 16-bit units, so the byte address is halved. The samples are
        // interleaved: in stereo, first = 100 and c = 1 start at sample 201 and step by 2. The
        // factor below is 1/32768, which turns -32768 into -1.
        var at = (samples >> 1) + first * channels + c;
        for (var i = first; i < first + count; ++i, at += channels)
            out[i] = HEAP16[at] * 0.000030517578125;
    }
});

// Only here does the audio become the record's audioBuf, after every slice is in, so a half-filled
// buffer is never presented as a finished one.
EM_JS(void, finishBrowserBuffer, (ALuint buffer, int rate), {
    var kept = AL.buffers[buffer];
    var audio = kept.filling;
    delete kept.filling;
    kept.bytesPerSample = 2;
    kept.channels = audio.numberOfChannels;
    kept.length = audio.length;
    kept.frequency = rate;
    kept.audioBuf = audio;
});

// Gives the next `frames` frames and moves framesGiven on; the caller keeps that count between
// calls. A stereo clip of 88200 samples has 44100 frames, so with frames = 20000 three calls give
// 20000, 20000 and 4100, and the last returns Given.
Handing giveSlice(ALuint buffer, const SoundFile& sound, std::size_t& framesGiven, std::size_t frames) {
    const int channels = sound.channels == 2 ? 2 : 1;
    const std::size_t total = sound.samples.size() / static_cast<std::size_t>(channels);
    // With no frames there is nothing to slice, so the ordinary upload decides.
    if (total == 0) return giveWhole(buffer, sound);
    if (framesGiven == 0 && !startBrowserBuffer(buffer, channels, static_cast<int>(total), sound.sampleRate))
        return Handing::Refused;
    // At least one frame goes in even when `frames` is 0, so repeated calls always come to an end.
    const std::size_t count = std::min(std::max<std::size_t>(frames, 1), total - framesGiven);
    fillBrowserBuffer(buffer, sound.samples.data(), static_cast<int>(framesGiven), static_cast<int>(count));
    framesGiven += count;
    if (framesGiven < total) return Handing::More;
    finishBrowserBuffer(buffer, sound.sampleRate);
    return Handing::Given;
}
#else
// Here the whole clip goes over in one call, so More is never returned.
Handing giveSlice(ALuint buffer, const SoundFile& sound, std::size_t& /*framesGiven*/,
                  std::size_t /*frames*/) {
    return giveWhole(buffer, sound);
}

// ALSA lists its cards here; without one its library only fills stderr with complaints.
bool alsaHasSoundCard() {
    // A list that is absent or empty counts as no card, the same as one whose first line says so.
    std::FILE* cards = std::fopen("/proc/asound/cards", "r");
    if (cards == nullptr) return false;
    char first[128];
    const bool read = std::fgets(first, sizeof first, cards) != nullptr;
    std::fclose(cards);
    return read && std::string_view(first).find("no soundcards") == std::string_view::npos;
}
#endif

} // namespace

// With any other opening nothing is opened yet: the caller has to call openStep() until it returns
// true.
OpenAlAudio::OpenAlAudio(Opening opening) {
    if (opening == Opening::AtOnce)
        while (!openStep()) {
        }
}

OpenAlAudio::~OpenAlAudio() {
    close();
}

// True means there is nothing left to do, which includes failure. The count goes up before the
// piece runs, so a failed piece is not tried again.
bool OpenAlAudio::openStep() {
    if (piecesOpened_ == kPieces || !error_.empty()) return true;
    if (piecesOpened_++ == 0)
        openContext();
    else
        makeVoices();
    return piecesOpened_ == kPieces || !error_.empty();
}

void OpenAlAudio::openContext() {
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
        // context_ is not set yet, so close() would not destroy this one; it only closes the
        // device.
        if (context) alcDestroyContext(context);
        error_ = "the sound device has no usable context";
        close();
        return;
    }
    context_ = context;
}

void OpenAlAudio::makeVoices() {
    for (Slot& slot : slots_) {
        alGenSources(1, &slot.source);
        // Relative to the listener and left at the default position, a source sits right at the
        // listener, so distance never changes its loudness.
        alSourcei(slot.source, AL_SOURCE_RELATIVE, AL_TRUE);
    }
    // One check covers the whole loop, because OpenAL holds on to the first error until it is
    // read.
    if (alGetError() != AL_NO_ERROR) {
        error_ = "the sound device cannot make " + std::to_string(kVoiceCount) + " voices";
        close();
    }
}

// The order matters: sources go before buffers, since OpenAL will not delete a buffer still
// attached to a source, and the context goes before its device. The pointers are cleared, so the
// destructor may call this again after a failed opening.
void OpenAlAudio::close() {
    if (context_) {
        for (Slot& slot : slots_) {
            if (slot.source == 0) continue; // closed before its voices were made
            alSourceStop(slot.source);
            alDeleteSources(1, &slot.source);
            slot = Slot{};
        }
        if (!buffers_.empty()) alDeleteBuffers(static_cast<ALsizei>(buffers_.size()), buffers_.data());
        buffers_.clear();
        clipsByPath_.clear();
        // Buffers of clips still being filled are not in buffers_ yet, so they are deleted from
        // here.
        for (auto& [path, arrival] : arriving_)
            if (arrival.buffer != 0) alDeleteBuffers(1, &arrival.buffer);
        arriving_.clear();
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
    // A failure ends the loop too: it comes back as the value 0, not as nullopt.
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
    // The first call for a path makes its entry; later calls find it with the decoder, or the
    // filling, where the last one stopped.
    auto [at, started] = arriving_.try_emplace(path);
    if (started) {
        std::string problem;
        at->second.decoding = SoundDecoding::open(path, WavFile::Contents::Samples, problem);
        if (!at->second.decoding) {
            // Without its entry the path starts afresh, so a later call tries the file again.
            arriving_.erase(at);
            lastLoadError_ = problem;
            return 0;
        }
    }
    const std::optional<ClipId> clip = arrive(path, at->second, frames);
    // Any answer, a clip or 0, ends the arrival; nullopt leaves the entry for the next call.
    if (clip) arriving_.erase(at);
    return clip;
}

// A slice decoded; once the clip is whole, its samples go into its buffer, the first slice of
// them in the same call (so a short sound is there at once).
std::optional<ClipId> OpenAlAudio::arrive(const std::string& path, Arrival& arrival, std::size_t frames) {
    if (arrival.decoding) {
        std::string problem;
        const SoundDecoding::Progress progress = arrival.decoding->step(frames, problem);
        if (progress == SoundDecoding::Progress::More) return std::nullopt;
        if (progress == SoundDecoding::Progress::Broken) {
            lastLoadError_ = problem;
            return 0;
        }
        arrival.sound = arrival.decoding->take();
        // Dropping the decoder marks the decoding as finished: later calls skip this block and go
        // on filling the same buffer.
        arrival.decoding.reset();
        alGenBuffers(1, &arrival.buffer);
    }
    switch (giveSlice(arrival.buffer, *arrival.sound, arrival.framesGiven, frames)) {
    case Handing::More:
        return std::nullopt;
    case Handing::Refused:
        // The caller erases the entry after a 0, so the buffer must be deleted here or its name
        // would be lost.
        alDeleteBuffers(1, &arrival.buffer);
        arrival.buffer = 0;
        lastLoadError_ = path + ": the sound device refused its samples";
        return 0;
    case Handing::Given:
        break;
    }
    const ClipId clip = keep(path, arrival.buffer);
    // The buffer now belongs to buffers_, which close() empties.
    arrival.buffer = 0;
    return clip;
}

ClipId OpenAlAudio::keep(const std::string& path, ALuint buffer) {
    lastLoadError_.clear();
    buffers_.push_back(buffer);
    // Taken after the push, so the first clip gets 1 and 0 stays free to mean no clip.
    const auto id = static_cast<ClipId>(buffers_.size());
    clipsByPath_.emplace(path, id);
    return id;
}

VoiceId OpenAlAudio::play(ClipId clip, bool loop, float volume) {
    if (!ok() || clip == 0 || clip > buffers_.size()) return 0;
    Slot& slot = freeSlot();
    // OpenAL refuses to change the buffer of a source that is playing, and freeSlot() may hand
    // over a busy one.
    alSourceStop(slot.source);
    alSourcei(slot.source, AL_BUFFER, static_cast<ALint>(buffers_[clip - 1]));
    alSourcei(slot.source, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
    alSourcef(slot.source, AL_GAIN, clampVolume(volume));
    alSourcePlay(slot.source);
    // A new number each time, so whoever still holds the slot's previous voice can no longer stop
    // or change this sound.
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

// A sound that ran out keeps its id in the slot until the slot is reused, so the source itself is
// asked as well.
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
        // True puts `a` first in line to be cut off. With a loop started 1st and one-shots started
        // 3rd and 5th, the 3rd is taken, although the loop is older.
        if (a.loop != b.loop) return !a.loop;
        return a.startOrder < b.startOrder;
    };
    return *std::min_element(slots_.begin(), slots_.end(), older);
}

OpenAlAudio::Slot* OpenAlAudio::slotOf(VoiceId voice) {
    // Stopped and unused slots carry voice 0, so without this test 0 would match one of them.
    if (voice == 0) return nullptr;
    for (Slot& slot : slots_)
        if (slot.voice == voice) return &slot;
    return nullptr;
}

const OpenAlAudio::Slot* OpenAlAudio::slotOf(VoiceId voice) const {
    return const_cast<OpenAlAudio*>(this)->slotOf(voice);
}

} // namespace lg::platform

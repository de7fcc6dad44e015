/*
 * Carries the access options between the preferences, the option object and the engine. read fills
 * gaps with defaults and clamps, apply pushes the values into audio, input and particles, and
 * write stores only what changed.
 */
#include "game/options/AccessOptions.h"

#include "engine/audio/AudioSystem.h"
#include "engine/core/Prefs.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "platform/Platform.h"

#include <algorithm>
#include <string>

namespace lg {

namespace {

int readInt(const Prefs& prefs, std::string_view key, int fallback) {
    return prefs.getInt(std::string(key), fallback);
}

bool readFlag(const Prefs& prefs, std::string_view key, bool fallback) {
    return readInt(prefs, key, fallback ? 1 : 0) != 0;
}

} // namespace

AccessOptions AccessOptions::read(const Prefs& prefs, bool systemPrefersReducedMotion) {
    // The fresh object's own defaults serve as fallbacks for missing keys. calmScreen is the
    // exception: until it is stored, it follows the system's reduced motion setting.
    AccessOptions o;
    o.switchPlay = readFlag(prefs, kSwitchPlayKey, o.switchPlay);
    o.switchPaceMs = readInt(prefs, kSwitchPaceKey, o.switchPaceMs);
    o.switchByScreen = readFlag(prefs, kSwitchByScreenKey, o.switchByScreen);
    o.bigTargets = readFlag(prefs, kBigTargetsKey, o.bigTargets);
    o.forgivingDrag = readFlag(prefs, kForgivingDragKey, o.forgivingDrag);
    o.calmScreen = readFlag(prefs, kCalmScreenKey, systemPrefersReducedMotion);
    o.musicVolume = readInt(prefs, kMusicVolumeKey, o.musicVolume);
    o.effectsVolume = readInt(prefs, kEffectsVolumeKey, o.effectsVolume);
    return o.clamped();
}

AccessOptions AccessOptions::current(const World& world) {
    // Everything is read again on each call, so a changed preference shows at the next call
    // without any cache to refresh.
    return read(world.prefs(), world.device().prefersReducedMotion());
}

// The neutral value is set as well when an option is off, so applying again after switching it off
// undoes its effect.
void AccessOptions::apply(World& world) const {
    world.audio().setBusVolume(AudioBus::Music, musicGain());
    world.audio().setBusVolume(AudioBus::Effects, effectsGain());
    world.input().setDragSlop(forgivingDrag ? kForgivingSlop : 0.0f);
    world.input().setPressReach(bigTargets ? kButtonReach : 0.0f);
    world.setParticleShare(calmScreen ? kCalmParticleShare : 1.0f);
}

AccessOptions AccessOptions::clamped() const {
    AccessOptions o = *this;
    o.switchPaceMs = std::clamp(switchPaceMs, kMinPaceMs, kMaxPaceMs);
    o.musicVolume = std::clamp(musicVolume, 0, kMaxVolume);
    o.effectsVolume = std::clamp(effectsVolume, 0, kMaxVolume);
    return o;
}

void AccessOptions::write(Prefs& prefs, const AccessOptions& was) const {
    const AccessOptions o = clamped();
    auto put = [&prefs](std::string_view key, int value, int before) {
        // Unchanged values are not stored. If calmScreen was true only because the system asks for
        // it and nobody changed it, its key stays absent and the option keeps following the
        // system. This needs `was` to hold the values as they were read before editing.
        if (value != before) prefs.setInt(std::string(key), value);
    };
    put(kSwitchPlayKey, o.switchPlay, was.switchPlay);
    put(kSwitchPaceKey, o.switchPaceMs, was.switchPaceMs);
    put(kSwitchByScreenKey, o.switchByScreen, was.switchByScreen);
    put(kBigTargetsKey, o.bigTargets, was.bigTargets);
    put(kForgivingDragKey, o.forgivingDrag, was.forgivingDrag);
    put(kCalmScreenKey, o.calmScreen, was.calmScreen);
    put(kMusicVolumeKey, o.musicVolume, was.musicVolume);
    put(kEffectsVolumeKey, o.effectsVolume, was.effectsVolume);
}

} // namespace lg

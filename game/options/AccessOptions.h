#pragma once

#include <string_view>

namespace lg {

class Prefs;
class World;

// The settings that let every child play: one switch (a key, or the whole screen), bigger touch areas, a
// forgiving drag, a calm screen and the music and effects at their own levels. They live in the preference
// store beside the sound toggle ("GameSound" keeps its own meaning: all sound on or off), are
// read at every launch and changed only from the grown-ups' panel, behind the check.
struct AccessOptions {
    static constexpr std::string_view kSwitchPlayKey = "SwitchPlay";
    static constexpr std::string_view kSwitchPaceKey = "SwitchPaceMs";
    static constexpr std::string_view kSwitchByScreenKey = "SwitchByScreen";
    static constexpr std::string_view kBigTargetsKey = "BigTargets";
    static constexpr std::string_view kForgivingDragKey = "ForgivingDrag";
    static constexpr std::string_view kCalmScreenKey = "CalmScreen";
    static constexpr std::string_view kMusicVolumeKey = "MusicVolume";
    static constexpr std::string_view kEffectsVolumeKey = "EffectsVolume";

    static constexpr int kMinPaceMs = 1000;
    static constexpr int kMaxPaceMs = 5000;
    static constexpr int kMaxVolume = 100;

    bool switchPlay = false;
    int switchPaceMs = 2000;     // how long the switch's highlight rests on each thing
    bool switchByScreen = false; // in switch play, a press anywhere on the screen is the switch
    bool bigTargets = true;
    bool forgivingDrag = true;
    bool calmScreen = false;
    int musicVolume = kMaxVolume; // 0..100
    int effectsVolume = kMaxVolume;

    // The stored options; an absent key keeps its default, an out-of-range value is brought
    // back into range. Without a stored answer the calm screen follows the system's wish for
    // reduced motion.
    static AccessOptions read(const Prefs& prefs, bool systemPrefersReducedMotion = false);
    // The options in force: the world's store, and the system's wish for less motion.
    static AccessOptions current(const World& world);
    // Stores the options (in range) that differ from `was`, the options read before: a key
    // a grown-up never touched stays absent, so the calm screen keeps following the system.
    void write(Prefs& prefs, const AccessOptions& was) const;
    // The same options with every value brought into range.
    AccessOptions clamped() const;

    // How far a finger may wander and still hold still, with the forgiving drag (units).
    static constexpr float kForgivingSlop = 0.3f;
    // With bigger touch areas, how far beyond its drawing a button takes a press (units).
    static constexpr float kButtonReach = 0.3f;
    // The share of their particles that effects emit on a calm screen.
    static constexpr float kCalmParticleShare = 0.3f;

    // Puts the options that act on the engine in force: the music and effects volumes, the
    // drag slop, the buttons' reach and the particles' share.
    void apply(World& world) const;

    float musicGain() const { return static_cast<float>(musicVolume) / kMaxVolume; }
    float effectsGain() const { return static_cast<float>(effectsVolume) / kMaxVolume; }

    bool operator==(const AccessOptions&) const = default;
};

} // namespace lg

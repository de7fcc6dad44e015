#pragma once

#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "platform/Platform.h"

#include <string>

namespace lg {

// Plays one clip ("sounds/NAME.wav") at its node, once or looping, on the effects bus or (a
// source marked music) the music bus. A source without a clip name stays silent.
class SoundSource : public Component {
  public:
    static constexpr const char* kTypeName = "SoundSource";
    static void describe(FieldList<SoundSource>& f);

    // Restarts the clip when it is already playing. A looping clip still on its way starts
    // when it arrives.
    void play();
    void stop();
    bool isPlaying() const;

    const std::string& clip() const { return clip_; }
    void setClip(std::string name) { clip_ = std::move(name); }
    bool loop() const { return loop_; }
    void setLoop(bool loop) { loop_ = loop; }
    float volume() const { return volume_; }
    // Also changes the voice that is playing now.
    void setVolume(float volume);
    bool music() const { return music_; }
    void setMusic(bool music) { music_ = music; }
    bool playOnAwake() const { return playOnAwake_; }
    void setPlayOnAwake(bool play) { playOnAwake_ = play; }

    // playOnAwake plays in the component's first frame, once its fields are all set.
    void start() override;
    void update() override;
    // Leaving the active tree or being switched off silences it, like being destroyed.
    void onDisable() override;
    void onDestroy() override;

  private:
    std::string clip_;
    bool loop_ = false;
    float volume_ = 1;
    bool playOnAwake_ = false;
    bool music_ = false;
    platform::VoiceId voice_ = 0;
    bool waitingForClip_ = false;
};

} // namespace lg

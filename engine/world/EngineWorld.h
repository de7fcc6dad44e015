#pragma once

#include "engine/audio/AudioSystem.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneLoader.h"
#include "engine/tween/TweenManager.h"

#include <memory>

namespace lg {

// The world with every engine subsystem in it: what the app and the tests run. It owns the
// tweens, the input, the camera, the sound and the scene files, and puts their steps into
// the frame.
class EngineWorld final : public World {
  public:
    explicit EngineWorld(WorldServices services);
    ~EngineWorld() override;

    TweenManager& tweens() const override { return *tweens_; }
    Input& input() const override { return *input_; }
    Camera& camera() const override { return *camera_; }
    AudioSystem& audio() const override { return *audio_; }

  protected:
    void readInput() override { input_->beginFrame(); }
    void dispatchPointer() override { input_->dispatchPointer(); }
    void advanceTweens() override { tweens_->advance(); }
    const SceneSource& sceneFiles() const override { return *sceneLoader_; }

  private:
    std::unique_ptr<TweenManager> tweens_;
    std::unique_ptr<Input> input_;
    std::unique_ptr<Camera> camera_;
    std::unique_ptr<AudioSystem> audio_;
    std::unique_ptr<SceneLoader> sceneLoader_;
};

} // namespace lg

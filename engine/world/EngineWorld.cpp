#include "engine/world/EngineWorld.h"

namespace lg {

EngineWorld::EngineWorld(WorldServices services)
    : World(services), tweens_(std::make_unique<TweenManager>(*this)), input_(std::make_unique<Input>(*this)),
      camera_(std::make_unique<Camera>()),
      audio_(std::make_unique<AudioSystem>(services.audioDevice, services.assets, services.log)),
      sceneLoader_(std::make_unique<SceneLoader>(*this)) {}

// Components may still reach the subsystems in onDestroy().
EngineWorld::~EngineWorld() {
    destroyAllNodes();
}

} // namespace lg

#include "game/flow/GameManager.h"

namespace lg {

GameManager* GameManager::instance_ = nullptr;

GameManager& GameManager::Instance() {
    // Deliberately never deleted: scripts may still read it while the process shuts down.
    if (!instance_) instance_ = new GameManager();
    return *instance_;
}

} // namespace lg

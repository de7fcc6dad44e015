#pragma once

#include "engine/core/Component.h"

#include <functional>

namespace lg {

class World;

// What stands between the child and anything outside the game: the scene's grown-up check
// (game/flow/GrownUpCheck.h), seen from below, so that whatever offers a way out can ask it
// without knowing the check.
class GrownUpGate : public Component {
  public:
    // The scene's gate sits on a root node of this name.
    static constexpr const char* kNodeName = "GrownUpCheck";

    // Runs `then` once a grown-up has passed the scene's gate. Nothing runs when the gate says
    // no, or when the scene has none (an error line says so).
    static void ask(World& world, std::function<void()> then);

  protected:
    virtual void request(std::function<void()> then) = 0;
};

} // namespace lg

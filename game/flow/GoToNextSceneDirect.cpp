/*
 * Turns a press on the node's button into a delayed scene load. The first press sets a latch,
 * hides the listed buttons and starts a routine that waits and then loads the scene.
 */
#include "game/flow/GoToNextSceneDirect.h"

#include "engine/core/World.h"
#include "engine/ui/Button.h"

namespace lg {

void GoToNextSceneDirect::describe(FieldList<GoToNextSceneDirect>& f) {
    f.field("arrayOfButtonsToHide", &GoToNextSceneDirect::arrayOfButtonsToHide);
    f.field("nextSceneName", &GoToNextSceneDirect::nextSceneName);
}

void GoToNextSceneDirect::start() {
    Button* button = node().get<Button>();
    if (!button) return;
    // By node, not by pointer: the button may outlive this component.
    button->addClickListener([self = NodeHandle(&node())] {
        // Both lookups run at press time; if the node or the component is gone, the press does
        // nothing.
        if (Node* n = self.get())
            if (auto* go = n->get<GoToNextSceneDirect>()) go->GoToNextScene();
    });
}

void GoToNextSceneDirect::GoToNextScene() {
    if (stop_) return;
    // Set before the routine starts, so a second tap during the wait cannot queue another load.
    stop_ = true;
    for (const NodeHandle& hide : arrayOfButtonsToHide)
        if (Node* target = hide.get()) target->setActive(false);
    startRoutine(goToNext());
}

Routine GoToNextSceneDirect::goToNext() {
    co_await wait(kDelaySeconds);
    world().loadScene(nextSceneName);
}

} // namespace lg

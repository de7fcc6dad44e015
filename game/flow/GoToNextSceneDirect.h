#pragma once

#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Node.h"
#include "engine/core/Routine.h"

#include <string>
#include <vector>

namespace lg {

// A button that hops straight to a named scene two seconds after it is pressed, without the
// loading screen or an ad. It acts once per scene visit; later presses are ignored.
class GoToNextSceneDirect : public Component {
  public:
    static constexpr const char* kTypeName = "GoToNextSceneDirect";
    static void describe(FieldList<GoToNextSceneDirect>& f);

    static constexpr double kDelaySeconds = 2;

    // Hidden on the press, so the child sees at once that the tap was taken.
    std::vector<NodeHandle> arrayOfButtonsToHide;
    std::string nextSceneName;

    // Listens to the button of its own node.
    void start() override;
    void GoToNextScene();

  private:
    Routine goToNext();

    bool stop_ = false;
};

} // namespace lg

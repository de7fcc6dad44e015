#pragma once

#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Node.h"
#include "engine/core/Routine.h"

#include <string>

namespace lg {

// The demo's timed show: a routine that, round after round, greets the sun, wiggles the
// balloon, makes the star hop and invites the player to drag the fruit. Each step is a log
// line and a caption on the label.
class DemoSequence : public Component {
  public:
    static constexpr const char* kTypeName = "DemoSequence";
    static void describe(FieldList<DemoSequence>& f) {
        f.field("label", &DemoSequence::label);
        f.field("sun", &DemoSequence::sun);
        f.field("balloon", &DemoSequence::balloon);
        f.field("star", &DemoSequence::star);
        f.field("stepSeconds", &DemoSequence::stepSeconds);
    }

    NodeHandle label; // a Text
    NodeHandle sun;
    NodeHandle balloon;
    NodeHandle star;
    float stepSeconds = 2.5f;

    void start() override;

  private:
    Routine show();
    void announce(int round, int step, const std::string& caption);
    void greetSun();
    void wiggleBalloon();
    void hopStar();

    Vec3 starHome_{};
};

} // namespace lg

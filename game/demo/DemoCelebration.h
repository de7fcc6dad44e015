#pragma once

#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Node.h"

namespace lg {

// What the demo's big button does when clicked (bind "celebrate" in the scene file): a pop
// sound, a burst of sparkles, a spin of the star and a count on the button's caption.
class DemoCelebration : public Component {
  public:
    static constexpr const char* kTypeName = "DemoCelebration";
    static void describe(FieldList<DemoCelebration>& f) {
        f.field("sound", &DemoCelebration::sound);
        f.field("sparkles", &DemoCelebration::sparkles);
        f.field("star", &DemoCelebration::star);
        f.field("caption", &DemoCelebration::caption);
        f.method("celebrate", &DemoCelebration::celebrate);
    }

    NodeHandle sound;    // a SoundSource
    NodeHandle sparkles; // a ParticleSystem
    NodeHandle star;
    NodeHandle caption; // a Text

    void celebrate();
    int celebrations() const { return count_; }

  private:
    void spinStar();

    int count_ = 0;
};

} // namespace lg

#pragma once

#include "engine/core/Component.h"
#include "engine/core/Fields.h"

namespace lg {

// Spins its node clockwise at 45 degrees a second, for ever, in runs of two turns that
// restart from the rest angle (seamless only for a node resting at 0 degrees).
class LoopRotate : public Component {
  public:
    static constexpr const char* kTypeName = "LoopRotate";
    static void describe(FieldList<LoopRotate>&) {}

    void start() override;
};

} // namespace lg

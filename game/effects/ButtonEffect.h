#pragma once

#include "engine/core/Component.h"
#include "engine/core/Fields.h"

namespace lg {

// Wobbles its button between +5 and -5 degrees, for ever. The swing ends at -5 degrees
// whatever the rest angle: a button resting at 30 degrees swings between 35 and -5.
class ButtonEffect : public Component {
  public:
    static constexpr const char* kTypeName = "ButtonEffect";
    static void describe(FieldList<ButtonEffect>&) {}

    void start() override;
};

} // namespace lg

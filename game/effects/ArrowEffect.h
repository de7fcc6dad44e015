#pragma once

#include "engine/core/Component.h"
#include "engine/core/Fields.h"

namespace lg {

// Squeezes its arrow slightly across and back, for ever, so the eye goes to it.
class ArrowEffect : public Component {
  public:
    static constexpr const char* kTypeName = "ArrowEffect";
    static void describe(FieldList<ArrowEffect>&) {}

    void start() override;
};

} // namespace lg

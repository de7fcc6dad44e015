#pragma once

#include "engine/core/Component.h"
#include "engine/core/Fields.h"

namespace lg {

// Bobs its arrow 0.2 units to the right and back, for ever. The bob ends at z = 0, whatever
// the node's own z.
class LeftArrowEffect : public Component {
  public:
    static constexpr const char* kTypeName = "LeftArrowEffect";
    static void describe(FieldList<LeftArrowEffect>&) {}

    void start() override;
};

} // namespace lg

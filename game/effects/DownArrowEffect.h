#pragma once

#include "engine/core/Component.h"
#include "engine/core/Fields.h"

namespace lg {

// Bobs its arrow 0.2 units down and back, for ever. The bob ends at z = 0, whatever the
// node's own z.
class DownArrowEffect : public Component {
  public:
    static constexpr const char* kTypeName = "DownArrowEffect";
    static void describe(FieldList<DownArrowEffect>&) {}

    void start() override;
};

} // namespace lg

#pragma once

#include "engine/core/Component.h"
#include "engine/core/Fields.h"

namespace lg {

// Swells its button elastically to 110 % and back, for ever.
class ScaleBtnEffect : public Component {
  public:
    static constexpr const char* kTypeName = "ScaleBtnEffect";
    static void describe(FieldList<ScaleBtnEffect>&) {}

    void start() override;
};

} // namespace lg

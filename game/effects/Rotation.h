#pragma once

#include "engine/core/Component.h"
#include "engine/core/Fields.h"

namespace lg {

// Turns its node slowly clockwise at 20 degrees a second for one long run of about 40
// turns (732.25 s from rest at 0 degrees), then it stays at 120 degrees.
class Rotation : public Component {
  public:
    static constexpr const char* kTypeName = "Rotation";
    static void describe(FieldList<Rotation>&) {}

    void start() override;
};

} // namespace lg

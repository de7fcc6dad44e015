#pragma once

#include "engine/core/Component.h"
#include "engine/core/Fields.h"

namespace lg {

// Grows its node's sprite just enough to cover the whole screen, whatever the screen's shape
// (an extra-wide phone shows more than the 16:9 the art was painted for), and never shrinks it
// below its own size. Follows the window as it is resized.
class DemoBackdrop : public Component {
  public:
    static constexpr const char* kTypeName = "DemoBackdrop";
    static void describe(FieldList<DemoBackdrop>&) {}

    void start() override { cover(); }
    void update() override { cover(); }

  private:
    void cover();
};

} // namespace lg

#pragma once

#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Node.h"

namespace lg {

// The loading display on the way from the cooking station to the decoration: the finished
// plate is carried over, so instead of the frying pan and "Firing up the grill..." it shows the
// plate in the middle of the screen above a line about decorating it. On any other hand-off,
// or without a plate, the display stays as it is.
class PlateShowcase : public Component {
  public:
    static constexpr const char* kTypeName = "PlateShowcase";
    static void describe(FieldList<PlateShowcase>& f);

    NodeHandle cookingLook; // the pan and its line
    NodeHandle platingLook; // the line about decorating, off in the scene
    NodeHandle platePlace;  // where the plate is shown

    // When the loading screen switches the display on, so the pan never shows for a frame.
    void awake() override;
};

} // namespace lg

#pragma once

#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Math.h"
#include "engine/core/Node.h"
#include "game/gallery/PlateGallery.h"

#include <memory>

namespace lg {

// The decoration's camera: when the plate is done it takes its photo for the fridge (the
// area of `size` world units centred on its node), with a white flash over the screen and
// the shutter sound of its node's sound source.
class PlateCamera : public Component {
  public:
    static constexpr const char* kTypeName = "PlateCamera";
    static void describe(FieldList<PlateCamera>& f);

    static constexpr float kFlashAlpha = 0.9f;
    static constexpr float kFlashSeconds = 0.45f;

    NodeHandle flash;      // a white sprite over the whole screen, transparent at rest
    Vec2 size{9.6f, 6.0f}; // the photographed area, world units
    int pixelWidth = 640;

    // The photo is taken of what shows at this moment; the flash comes after, so it is not
    // in the picture. A photo that cannot be taken or kept is an error line, nothing more.
    void takePhoto();
    // Lets the oldest photos beyond the fridge's twelve go, a few each frame.
    void update() override;

  private:
    Rect area() const;
    void keepPhoto();
    void flashAndClick();

    std::unique_ptr<PlateGallery> pruning_; // while old photos are still to go
};

} // namespace lg

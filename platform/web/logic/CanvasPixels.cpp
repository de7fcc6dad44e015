/*
 * Turns a CSS size into whole canvas pixels by settling one ratio first and scaling both sides
 * with it, so the shape is kept to within rounding.
 */
#include "platform/web/logic/CanvasPixels.h"

#include <algorithm>
#include <cmath>

namespace lg::platform {

CanvasPixels CanvasPixels::fit(double cssWidth, double cssHeight, double devicePixelRatio, int usefulHeight) {
    const double device = devicePixelRatio > 0 ? devicePixelRatio : 1;
    double ratio = device;
    // A height of 800 at ratio 3 would give 2400 pixels; with a useful height of 1200 the ratio
    // falls to 1200 / 800 = 1.5.
    if (usefulHeight > 0 && cssHeight > 0 && cssHeight * device > usefulHeight)
        ratio = std::max(usefulHeight / cssHeight, std::min(device, 1.0));
    CanvasPixels out;
    out.ratio = ratio;
    out.width = std::max(1, static_cast<int>(std::lround(cssWidth * ratio)));
    out.height = std::max(1, static_cast<int>(std::lround(cssHeight * ratio)));
    return out;
}

} // namespace lg::platform

#pragma once

namespace lg::platform {

// The size of the canvas's backing store: one pixel per device pixel, except where the screen
// is taller than what the art gains from. There the pixels per CSS pixel stop at
// `usefulHeight` over the height (the browser scales the canvas up, and its edges stay as
// sharp as the art's), though never below one per CSS pixel. An `usefulHeight` of 0 sets no
// limit.
struct CanvasPixels {
    int width = 1;
    int height = 1;
    double ratio = 1; // canvas pixels per CSS pixel

    static CanvasPixels fit(double cssWidth, double cssHeight, double devicePixelRatio, int usefulHeight);
};

} // namespace lg::platform

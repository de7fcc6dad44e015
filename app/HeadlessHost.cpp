/*
 * Builds the headless platform at the screen size the caller gives.
 */
#include "app/HeadlessHost.h"

namespace lg {

HeadlessHost::HeadlessHost(int screenWidth, int screenHeight)
    : platform_(platform::HeadlessPlatform::Options{screenWidth, screenHeight, true}) {}

} // namespace lg

/*
 * Reports a pressed link through the callback and does not forward it to the wrapped device.
 */
#include "app/NoLinkDevice.h"

namespace lg {

void NoLinkDevice::openUrl(const std::string& url) {
    say_("monkey: a link to " + url + " was pressed; it is not opened");
}

} // namespace lg

#pragma once

#include <string>

namespace lg {

class World;

// The device services a game script may use, without reaching into the platform layer.
namespace device {

bool internetReachable(const World& world);
void openUrl(World& world, const std::string& url);
void quit(World& world);

} // namespace device
} // namespace lg

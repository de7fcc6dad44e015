#pragma once

namespace lg {

class BoxCollider;
class Node;

// How much of a station item takes presses. The meat pieces take them over the whole of
// their drawing, so a press on the end of a long kebab picks it up; with bigger touch areas
// (the grown-ups' setting, on by default) every other item takes them a margin beyond its
// drawing too. A collider is only ever grown, never shrunk below its scene size.
namespace station {

inline constexpr float kBigTargetMargin = 0.3f; // units on every side

void fitPressArea(Node& item, BoxCollider& collider);

} // namespace station
} // namespace lg

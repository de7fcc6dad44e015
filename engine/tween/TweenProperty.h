#pragma once

#include "engine/core/Math.h"

#include <array>
#include <functional>

namespace lg {

class Node;

// What a tween animates on its node: how the start value is read, where the tween aims from
// there, and how a value is written back. Every property is carried as up to four floats
// (x, y, z / r, g, b, a / an angle / a plain value); a write changes only the channels the
// tween names, so two tweens can move x and y of one node side by side.
class TweenProperty {
  public:
    using Values = std::array<float, 4>;

    static TweenProperty worldPosition(Vec3 target);
    // axes: bit 0 x, bit 1 y, bit 2 z.
    static TweenProperty localPosition(Vec3 target, unsigned axes = kXYZ);
    // Hops of height `power` on the way to the target; local: in the parent's space.
    static TweenProperty jump(Vec3 target, float power, int jumps, bool local);
    static TweenProperty worldRotation(float targetDeg);
    // axis: 0 x, 1 y, 2 z of the local Euler angles; relative adds `deg` to the start angle.
    static TweenProperty localRotation(int axis, float deg, bool relative);
    static TweenProperty localScale(Vec3 target, unsigned axes = kXYZ);
    static TweenProperty color(Color target);
    static TweenProperty alpha(float target);
    static TweenProperty value(float from, float to, std::function<void(float)> apply);

    static constexpr unsigned kX = 1, kY = 2, kZ = 4, kXYZ = kX | kY | kZ;

    // False when the node lacks what the property acts on (a sprite renderer).
    bool availableOn(const Node& node) const;
    Values read(const Node& node) const;
    // The end values of a tween starting from `from`: named channels aim at the target
    // (a rotation first takes the one-turn rule, or adds when relative), the rest stay.
    Values aim(const Values& from) const;
    // Straight-line distance between two values, for speed-based durations.
    static float distance(const Values& from, const Values& to);
    // The value at eased progress `eased` (a jump adds its arcs to the height).
    Values at(const Values& from, const Values& to, float eased) const;
    // Writes the named channels of `animated`. False when what the property acts on has gone
    // from the node.
    bool write(Node& node, const Values& animated) const;

  private:
    enum class Kind {
        WorldPosition,
        LocalPosition,
        WorldJump,
        LocalJump,
        WorldRotation,
        LocalRotation,
        LocalScale,
        Color,
        Alpha,
        Value
    };
    enum class Turn { None, Shortest, Relative };

    TweenProperty(Kind kind, Values target, unsigned channels);
    // For the vector kinds: the named channels of `animated`, the rest as the node has them now.
    Values merged(const Node& node, const Values& animated) const;
    static float shortestTurnTarget(float from, float to);

    Kind kind_;
    Values target_;
    unsigned channels_; // bit i set: channel i is animated
    Turn turn_ = Turn::None;
    float jumpPower_ = 0;
    int jumps_ = 1;
    float valueFrom_ = 0;
    std::function<void(float)> apply_;
};

} // namespace lg

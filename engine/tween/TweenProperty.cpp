/*
 * Translates between a node's animated state and four plain floats. A factory fixes the kind,
 * target and channel mask. From there read() supplies start values, aim() works out end values
 * from them, at() blends the two for an eased progress, and write() puts the result on the node.
 * Reading and writing depend on the kind, while aiming and blending treat channels alike, apart
 * from the arc of a jump. Channels outside the mask keep whatever the node holds at the moment of
 * writing.
 */
#include "engine/tween/TweenProperty.h"

#include "engine/core/Node.h"
#include "engine/render/SpriteRenderer.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace lg {
namespace {

// The fourth slot is unused by vector kinds; keeping it 0 means it adds nothing to distance().
TweenProperty::Values fromVec(Vec3 v) {
    return {v.x, v.y, v.z, 0};
}
Vec3 toVec(const TweenProperty::Values& v) {
    return {v[0], v[1], v[2]};
}

} // namespace

TweenProperty::TweenProperty(Kind kind, Values target, unsigned channels)
    : kind_(kind), target_(target), channels_(channels) {}

TweenProperty TweenProperty::worldPosition(Vec3 target) {
    return {Kind::WorldPosition, fromVec(target), kXYZ};
}

TweenProperty TweenProperty::localPosition(Vec3 target, unsigned axes) {
    return {Kind::LocalPosition, fromVec(target), axes & kXYZ};
}

TweenProperty TweenProperty::jump(Vec3 target, float power, int jumps, bool local) {
    TweenProperty p{local ? Kind::LocalJump : Kind::WorldJump, fromVec(target), kXYZ};
    p.jumpPower_ = power;
    // With zero jumps at() would compute no hops, and the arc would vanish.
    p.jumps_ = std::max(jumps, 1);
    return p;
}

TweenProperty TweenProperty::worldRotation(float targetDeg) {
    // The single angle travels in channel 0, so the mask is kX although the turn is about z.
    TweenProperty p{Kind::WorldRotation, {targetDeg, 0, 0, 0}, kX};
    p.turn_ = Turn::Shortest;
    return p;
}

// axis must be 0, 1 or 2, as it both indexes the target and picks the mask bit: axis 2 gives mask
// 4, which is kZ.
TweenProperty TweenProperty::localRotation(int axis, float deg, bool relative) {
    Values target{};
    target[static_cast<std::size_t>(axis)] = deg;
    TweenProperty p{Kind::LocalRotation, target, 1u << axis};
    p.turn_ = relative ? Turn::Relative : Turn::Shortest;
    return p;
}

TweenProperty TweenProperty::localScale(Vec3 target, unsigned axes) {
    return {Kind::LocalScale, fromVec(target), axes & kXYZ};
}

TweenProperty TweenProperty::color(Color target) {
    return {Kind::Color, {target.r, target.g, target.b, target.a}, 0xF};
}

TweenProperty TweenProperty::alpha(float target) {
    return {Kind::Alpha, {target, 0, 0, 0}, kX};
}

TweenProperty TweenProperty::value(float from, float to, std::function<void(float)> apply) {
    TweenProperty p{Kind::Value, {to, 0, 0, 0}, kX};
    // The node holds nothing to read for a plain value, so the start is kept here for read() to
    // return.
    p.valueFrom_ = from;
    p.apply_ = std::move(apply);
    return p;
}

// Only the colour kinds depend on a component; the others use the node itself or the callback.
bool TweenProperty::availableOn(const Node& node) const {
    if (kind_ == Kind::Color || kind_ == Kind::Alpha) return node.get<SpriteRenderer>() != nullptr;
    return true;
}

TweenProperty::Values TweenProperty::read(const Node& node) const {
    switch (kind_) {
    case Kind::WorldPosition:
    case Kind::WorldJump:
        return fromVec(node.position());
    case Kind::LocalPosition:
    case Kind::LocalJump:
        return fromVec(node.localPosition());
    case Kind::WorldRotation:
        return {node.rotationZ(), 0, 0, 0};
    case Kind::LocalRotation:
        return fromVec(node.localRotation());
    case Kind::LocalScale:
        return fromVec(node.localScale());
    case Kind::Color:
    case Kind::Alpha: {
        const SpriteRenderer* sprite = node.get<SpriteRenderer>();
        // The renderer can disappear after availableOn() approved the node; the start is then all
        // zeros, and write() reports the loss.
        if (!sprite) return {};
        const Color c = sprite->color();
        // Alpha sits in channel 0, where alpha() put its target.
        if (kind_ == Kind::Alpha) return {c.a, 0, 0, 0};
        return {c.r, c.g, c.b, c.a};
    }
    case Kind::Value:
        return {valueFrom_, 0, 0, 0};
    }
    return {};
}

// Shifts the target by at most one turn: from 350 to 10 becomes 370, a turn of 20 instead of -340.
// A difference of exactly 180 is left alone, and from 0 a target of 720 becomes 360, still a full
// turn.
float TweenProperty::shortestTurnTarget(float from, float to) {
    if (to - from > 180) return to - 360;
    if (to - from < -180) return to + 360;
    return to;
}

TweenProperty::Values TweenProperty::aim(const Values& from) const {
    // Starting from a copy leaves unnamed channels with equal ends, so they neither move in at()
    // nor count in distance().
    Values to = from;
    for (std::size_t i = 0; i < to.size(); ++i) {
        if (!(channels_ & (1u << i))) continue;
        switch (turn_) {
        case Turn::None:
            to[i] = target_[i];
            break;
        case Turn::Shortest:
            to[i] = shortestTurnTarget(from[i], target_[i]);
            break;
        case Turn::Relative:
            // Added without shortening: 90 turned by 720 aims at 810.
            to[i] = from[i] + target_[i];
            break;
        }
    }
    return to;
}

// Going from (0, 0) to (3, 4) gives 5, which at a speed of 10 lasts half a second. The arcs of a
// jump are not counted.
float TweenProperty::distance(const Values& from, const Values& to) {
    float sum = 0;
    for (std::size_t i = 0; i < from.size(); ++i)
        sum += (to[i] - from[i]) * (to[i] - from[i]);
    return std::sqrt(sum);
}

// eased may leave 0..1: from 0 to 10, a value of 1.1 gives 11, which is how Back and Elastic
// overshoot.
TweenProperty::Values TweenProperty::at(const Values& from, const Values& to, float eased) const {
    Values v{};
    // This form lands exactly on `from` at 0 and on `to` at 1; a still channel stays exact.
    for (std::size_t i = 0; i < v.size(); ++i)
        v[i] = from[i] == to[i] ? from[i] : from[i] * (1 - eased) + to[i] * eased;
    if (kind_ == Kind::WorldJump || kind_ == Kind::LocalJump) {
        // Each hop is a parabola over its share of the progress, peaking at jumpPower_.
        const float hops = eased * static_cast<float>(jumps_);
        // f is the position within the current hop, and f(1 - f) peaks at 1/4, hence the factor 4.
        // With 2 jumps of power 3, eased 0.25 gives f = 0.5 and adds 3; eased 0.5 and 1 give f =
        // 0, back on the straight line.
        const float f = hops - std::floor(hops);
        v[1] += jumpPower_ * 4 * f * (1 - f);
    }
    return v;
}

TweenProperty::Values TweenProperty::merged(const Node& node, const Values& animated) const {
    // All of x, y, z named: nothing to read.
    if ((channels_ & kXYZ) == kXYZ) return animated;
    // Read at write time and not taken from the tween's start, so a change another tween made to
    // the other axes is kept.
    Values v = read(node);
    for (std::size_t i = 0; i < v.size(); ++i)
        if (channels_ & (1u << i)) v[i] = animated[i];
    return v;
}

bool TweenProperty::write(Node& node, const Values& animated) const {
    switch (kind_) {
    case Kind::WorldPosition:
    case Kind::WorldJump:
        node.setPosition(toVec(merged(node, animated)));
        return true;
    case Kind::LocalPosition:
    case Kind::LocalJump:
        node.setLocalPosition(toVec(merged(node, animated)));
        return true;
    case Kind::WorldRotation:
        // One channel only, so there is nothing to merge.
        node.setRotationZ(animated[0]);
        return true;
    case Kind::LocalRotation:
        node.setLocalRotation(toVec(merged(node, animated)));
        return true;
    case Kind::LocalScale:
        node.setLocalScale(toVec(merged(node, animated)));
        return true;
    case Kind::Color:
    case Kind::Alpha: {
        SpriteRenderer* sprite = node.get<SpriteRenderer>();
        // Tells the caller that there is nothing left to animate.
        if (!sprite) return false;
        // Starting from the current colour lets a fade keep the red, green and blue set by other
        // code.
        Color c = sprite->color();
        if (kind_ == Kind::Alpha)
            c.a = animated[0];
        else
            c = Color{animated[0], animated[1], animated[2], animated[3]};
        sprite->setColor(c);
        return true;
    }
    case Kind::Value:
        // Runs the caller's own code in the middle of the write.
        apply_(animated[0]);
        return true;
    }
    return false;
}

} // namespace lg

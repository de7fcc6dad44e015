/*
 * Plays keyed tracks of position, rotation, scale, colour and sprite frames on its own node. The
 * first update or restart checks the tracks and captures the node's pose; after that each update
 * advances the clip time and writes the sampled values back. Tracks that fail their check are
 * skipped while the others still play. Enabling rewinds the time only, whereas restart also puts
 * the captured pose back.
 */
#include "engine/render/Animator.h"

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/World.h"
#include "engine/render/SpriteRenderer.h"

#include <algorithm>
#include <cmath>

namespace lg {

void Animator::describe(FieldList<Animator>& f) {
    f.field("loop", &Animator::loop);
    f.field("speed", &Animator::speed);
    f.field("positionTimes", &Animator::positionTimes);
    f.field("positions", &Animator::positions);
    f.field("rotationTimes", &Animator::rotationTimes);
    f.field("rotations", &Animator::rotations);
    f.field("scaleTimes", &Animator::scaleTimes);
    f.field("scales", &Animator::scales);
    f.field("colorTimes", &Animator::colorTimes);
    f.field("colors", &Animator::colors);
    f.field("frameTimes", &Animator::frameTimes);
    f.field("frames", &Animator::frames);
}

// Reads the raw key lists, so a track that was left out still counts towards the clip's length.
float Animator::length() const {
    float latest = 0;
    for (const std::vector<float>* times :
         {&positionTimes, &rotationTimes, &scaleTimes, &colorTimes, &frameTimes})
        if (!times->empty()) latest = std::max(latest, times->back());
    return latest;
}

// A track with neither keys nor values is unused, not an error, and returns without a log line.
// Otherwise each key needs `width` values: 3 position keys of width 2 need 6 numbers. Equal
// neighbouring times pass the order check.
Animator::Track Animator::checkTrack(const char* timesName, const std::vector<float>& times,
                                     const char* valuesName, std::size_t valueCount, int width,
                                     const std::vector<float>* values) {
    Track track{&times, values, width, false};
    if (times.empty() && valueCount == 0) return track;
    std::string where = "Animator on \"" + node().name() + "\": ";
    if (valueCount != times.size() * static_cast<std::size_t>(width)) {
        world().log().error(where + "\"" + valuesName + "\" has " + std::to_string(valueCount) +
                            " values, but " + std::to_string(times.size()) + " keys in \"" + timesName +
                            "\" need " + std::to_string(times.size() * static_cast<std::size_t>(width)) +
                            "; the track is left out");
        return track;
    }
    if (times.front() < 0 || !std::is_sorted(times.begin(), times.end())) {
        world().log().error(where + "\"" + timesName + "\" must rise from 0 or later; the track is left out");
        return track;
    }
    track.usable = true;
    return track;
}

void Animator::prepare() {
    // Runs once per animator. The pose has to be captured before the first apply() changes the
    // node, and key lists edited later are not checked again.
    if (defaults_) return;
    position_ = checkTrack("positionTimes", positionTimes, "positions", positions.size(), 2, &positions);
    rotation_ = checkTrack("rotationTimes", rotationTimes, "rotations", rotations.size(), 1, &rotations);
    scale_ = checkTrack("scaleTimes", scaleTimes, "scales", scales.size(), 2, &scales);
    color_ = checkTrack("colorTimes", colorTimes, "colors", colors.size(), 4, &colors);
    // Frames are sprites, not floats, so this track carries no values pointer and must not be
    // given to sample().
    frame_ = checkTrack("frameTimes", frameTimes, "frames", frames.size(), 1, nullptr);

    Node& n = node();
    SpriteRenderer* sprite = n.get<SpriteRenderer>();
    if ((color_.usable || frame_.usable) && !sprite) {
        world().log().error(
            "Animator on \"" + n.name() +
            "\": colour and frame tracks need a SpriteRenderer on the node; they are left out");
        color_.usable = frame_.usable = false;
    }
    Pose pose{n.localPosition(), n.localRotation(), n.localScale(), {}, nullptr};
    if (sprite) {
        pose.color = sprite->color();
        pose.sprite = sprite->sprite();
    }
    defaults_ = pose;
}

void Animator::onEnable() {
    time_ = 0;
}

void Animator::update() {
    prepare();
    // Time advances before the pose is applied, so the first update after enabling already shows
    // one frame's worth of motion.
    time_ += static_cast<double>(world().deltaTime()) * speed;
    apply(time_);
}

void Animator::restart() {
    prepare();
    Node& n = node();
    const Pose& pose = *defaults_;
    // Only properties with a usable track are put back; others may have been changed elsewhere and
    // are left alone.
    if (position_.usable) n.setLocalPosition(pose.position);
    if (rotation_.usable) n.setLocalRotation(pose.rotation);
    if (scale_.usable) n.setLocalScale(pose.scale);
    if (SpriteRenderer* sprite = n.get<SpriteRenderer>()) {
        if (color_.usable) sprite->setColor(pose.color);
        if (frame_.usable) sprite->setSprite(pose.sprite);
    }
    time_ = 0;
    // While inactive, the node keeps the captured pose instead of taking the clip's first one.
    if (isActiveAndEnabled()) apply(0);
}

std::size_t Animator::keyBefore(const std::vector<float>& times, float t) {
    // upper_bound finds the first key later than t, so the one before it is in force. With keys 0,
    // 0.5 and 1, t = 0.5 gives index 1; a t before the first key also gives 0.
    auto after = std::upper_bound(times.begin(), times.end(), t);
    return after == times.begin() ? 0 : static_cast<std::size_t>(after - times.begin()) - 1;
}

void Animator::sample(const Track& track, float t, float* out) {
    const std::vector<float>& times = *track.times;
    const std::vector<float>& values = *track.values;
    auto width = static_cast<std::size_t>(track.width);
    std::size_t k = keyBefore(times, t);
    // At the last key, next equals k and the span is 0, so f stays 0 and the last value holds
    // without a division by zero. Between keys at 0 and 2 with values 10 and 20, t = 0.5 gives f =
    // 0.25 and 12.5.
    std::size_t next = std::min(k + 1, times.size() - 1);
    float span = times[next] - times[k];
    float f = span > 0 ? std::clamp((t - times[k]) / span, 0.0f, 1.0f) : 0.0f;
    for (std::size_t i = 0; i < width; ++i) {
        float a = values[k * width + i], b = values[next * width + i];
        out[i] = a + (b - a) * f;
    }
}

void Animator::apply(double t) {
    auto clipLength = static_cast<double>(length());
    // With a length of 2, time 5 loops to 1 and otherwise holds at 2. A looping clip of length 0
    // takes the min branch, because fmod by 0 gives NaN.
    double clipTime = loop && clipLength > 0 ? std::fmod(t, clipLength) : std::min(t, clipLength);
    auto ct = static_cast<float>(clipTime);
    Node& n = node();
    float v[4];
    if (position_.usable) {
        sample(position_, ct, v);
        // Position and scale tracks hold x and y only, so z is carried over from the node;
        // rotation likewise replaces just z.
        n.setLocalPosition({v[0], v[1], n.localPosition().z});
    }
    if (rotation_.usable) {
        sample(rotation_, ct, v);
        Vec3 r = n.localRotation();
        n.setLocalRotation({r.x, r.y, v[0]});
    }
    if (scale_.usable) {
        sample(scale_, ct, v);
        n.setLocalScale({v[0], v[1], n.localScale().z});
    }
    SpriteRenderer* sprite = (color_.usable || frame_.usable) ? n.get<SpriteRenderer>() : nullptr;
    if (!sprite) return;
    if (color_.usable) {
        sample(color_, ct, v);
        sprite->setColor({v[0], v[1], v[2], v[3]});
    }
    // Frames switch at their key and are not blended: each shows until the next key's time.
    if (frame_.usable) sprite->setSprite(frames[keyBefore(frameTimes, ct)]);
}

} // namespace lg

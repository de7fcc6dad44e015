#pragma once

#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Math.h"

#include <optional>
#include <string>
#include <vector>

namespace lg {

struct Sprite;

// Plays one keyframed clip on its node while enabled: local position (x, y), rotation about
// the screen axis, local scale (x, y), the sprite colour and sprite frames. Values between
// keys are interpolated linearly, frames switch at their key times. The clip lasts until its
// latest key; a looping clip then starts over, another holds its last pose.
//
// Each track is a list of key times and a flat list of values, so a scene file can give it
// as plain number lists:
//   "positionTimes": [0, 0.5, 1], "positions": [0, 0,  0, 0.2,  0, 0]     (x, y per key)
//   "rotationTimes": [...],       "rotations": [...]                      (degrees per key)
//   "scaleTimes": [...],          "scales": [...]                         (x, y per key)
//   "colorTimes": [...],          "colors": [...]                         (r, g, b, a per key)
//   "frameTimes": [0, 0.1],       "frames": ["fx/flame1", "fx/flame2"]    (one sprite per key)
// A track whose lists do not match is reported once and left out.
//
// Disabling freezes the pose; enabling again (the animator or its node) plays the clip from
// time 0. restart() also puts back what the animated properties were when the clip first
// played.
class Animator : public Component {
  public:
    static constexpr const char* kTypeName = "Animator";
    static void describe(FieldList<Animator>& f);

    void onEnable() override;
    void update() override;
    void restart();
    double time() const { return time_; }
    // The latest key time of all tracks.
    float length() const;

    bool loop = true;
    float speed = 1;
    std::vector<float> positionTimes, positions;
    std::vector<float> rotationTimes, rotations;
    std::vector<float> scaleTimes, scales;
    std::vector<float> colorTimes, colors;
    std::vector<float> frameTimes;
    std::vector<const Sprite*> frames;

  private:
    struct Track {
        const std::vector<float>* times = nullptr;
        const std::vector<float>* values = nullptr;
        int width = 0; // values per key
        bool usable = false;
    };
    struct Pose {
        Vec3 position, rotation, scale;
        Color color;
        const Sprite* sprite = nullptr;
    };

    void prepare();
    Track checkTrack(const char* timesName, const std::vector<float>& times, const char* valuesName,
                     std::size_t valueCount, int width, const std::vector<float>* values);
    void apply(double t);
    // Values of a track at clip time t (after looping), `width` of them.
    static void sample(const Track& track, float t, float* out);
    static std::size_t keyBefore(const std::vector<float>& times, float t);

    Track position_, rotation_, scale_, color_, frame_;
    std::optional<Pose> defaults_;
    double time_ = 0;
};

} // namespace lg

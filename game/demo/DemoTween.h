#pragma once

#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Math.h"
#include "engine/tween/Tween.h"

#include <optional>
#include <string>

namespace lg {

// Plays one tween on its node from the scene file's settings, so the demo scene can show
// every kind of motion, ease and loop without code per sprite.
//
//   {"type": "DemoTween", "kind": "moveY", "to": [0, 1.2, 0], "duration": 2.4,
//    "ease": "inOutSine", "loops": -1, "loopType": "yoyo"}
//
// kind: "move" (local, to), "moveX" / "moveY" (local, to.x / to.y), "jump" (world, to,
// amount = height, jumps), "rotateBy" (amount degrees), "scale" (to), "fade" (amount = alpha),
// "color" (color). A bad kind, ease or loop type is an error line naming the node.
class DemoTween : public Component {
  public:
    static constexpr const char* kTypeName = "DemoTween";
    static void describe(FieldList<DemoTween>& f) {
        f.field("kind", &DemoTween::kind);
        f.field("to", &DemoTween::to);
        f.field("amount", &DemoTween::amount);
        f.field("color", &DemoTween::color);
        f.field("jumps", &DemoTween::jumps);
        f.field("duration", &DemoTween::duration);
        f.field("delay", &DemoTween::delay);
        f.field("ease", &DemoTween::ease);
        f.field("loops", &DemoTween::loops);
        f.field("loopType", &DemoTween::loopType);
    }

    std::string kind = "move";
    Vec3 to{};
    float amount = 0;
    Color color{};
    int jumps = 1;
    float duration = 1;
    float delay = 0;
    std::string ease = "outQuad";
    int loops = 1;
    std::string loopType = "restart";

    void start() override;

  private:
    std::optional<Tween> makeTween();
    std::optional<LoopType> parseLoopType() const;
    void reportBadSetting(const std::string& what) const;
};

} // namespace lg

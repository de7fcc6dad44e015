/*
 * Translates the text settings into one tween: the ease and loop names are parsed, the kind
 * selects the tween call, and delay and loops are applied to the result. A name that is not
 * recognised ends in a logged error.
 */
#include "game/demo/DemoTween.h"

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/World.h"
#include "engine/tween/Ease.h"

namespace lg {

void DemoTween::start() {
    auto easing = easeFromName(ease);
    auto loopKind = parseLoopType();
    // Both names are checked before makeTween() runs, so a bad ease or loop type leaves the node
    // without a tween. With several bad settings only the first is reported, in the order ease,
    // loop type, kind.
    if (!easing) return reportBadSetting("unknown ease \"" + ease + "\"");
    if (!loopKind) return reportBadSetting("unknown loop type \"" + loopType + "\"");
    auto made = makeTween();
    if (!made) return reportBadSetting("unknown kind \"" + kind + "\"");
    made->ease(*easing).delay(delay).loops(loops, *loopKind);
}

// Kinds match exactly, including case; an unmatched one gives nullopt, which start() reports.
std::optional<Tween> DemoTween::makeTween() {
    Node& n = node();
    if (kind == "move") return tween::localMove(n, to, duration);
    if (kind == "moveX") return tween::localMoveX(n, to.x, duration);
    if (kind == "moveY") return tween::localMoveY(n, to.y, duration);
    if (kind == "jump") return tween::jump(n, to, amount, jumps, duration);
    if (kind == "rotateBy") return tween::localRotateBy(n, amount, duration);
    if (kind == "scale") return tween::scale(n, to, duration);
    if (kind == "fade") return tween::fade(n, amount, duration);
    if (kind == "color") return tween::color(n, color, duration);
    return std::nullopt;
}

std::optional<LoopType> DemoTween::parseLoopType() const {
    if (loopType == "restart") return LoopType::Restart;
    if (loopType == "yoyo") return LoopType::Yoyo;
    if (loopType == "incremental") return LoopType::Incremental;
    return std::nullopt;
}

void DemoTween::reportBadSetting(const std::string& what) const {
    world().log().error("DemoTween on \"" + node().name() + "\": " + what);
}

} // namespace lg

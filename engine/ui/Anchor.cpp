/*
 * Places a node relative to the camera's visible rectangle by looking its edge name up in a table
 * of fractions and scaling the match onto that rectangle. start() and update() both go through
 * pin(), which reads the camera, edge and offset afresh, so a change to them takes effect at the
 * next update.
 */
#include "engine/ui/Anchor.h"

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"

#include <array>
#include <string_view>

namespace lg {

namespace {

struct EdgePoint {
    std::string_view name;
    float x, y; // 0 = left / bottom, 0.5 = middle, 1 = right / top
};

constexpr std::array<EdgePoint, 9> kEdgePoints{{
    {"left", 0, 0.5f},
    {"right", 1, 0.5f},
    {"top", 0.5f, 1},
    {"bottom", 0.5f, 0},
    {"topLeft", 0, 1},
    {"topRight", 1, 1},
    {"bottomLeft", 0, 0},
    {"bottomRight", 1, 0},
    {"center", 0.5f, 0.5f},
}};

} // namespace

void Anchor::describe(FieldList<Anchor>& f) {
    f.field("edge", &Anchor::edge);
    f.field("offset", &Anchor::offset);
}

std::optional<Vec2> Anchor::pointOn(const Rect& visible, const std::string& edgeName) {
    // Names must match exactly, case included. With visible x from -8 to 8, "right" gives -8 + 1 *
    // 16 = 8.
    for (const EdgePoint& point : kEdgePoints)
        if (point.name == edgeName)
            return Vec2{visible.minX + point.x * visible.width(), visible.minY + point.y * visible.height()};
    return std::nullopt;
}

// Pinned already in the first frame, before anything is drawn.
void Anchor::start() {
    pin();
}

void Anchor::update() {
    pin();
}

void Anchor::pin() {
    std::optional<Vec2> point = pointOn(world().camera().visibleRect(), edge);
    if (!point) {
        if (!reported_)
            world().log().error("Anchor on node '" + node().name() + "': unknown edge '" + edge +
                                "' (left, right, top, bottom, topLeft, topRight, bottomLeft, "
                                "bottomRight, center)");
        reported_ = true;
        // The node stays where it was when the name is unknown.
        return;
    }
    // A valid name re-arms the report, so a later bad one is logged again; two bad names in a row
    // give one message.
    reported_ = false;
    Vec2 at = *point + offset;
    node().setPosition({at.x, at.y, node().position().z});
}

} // namespace lg

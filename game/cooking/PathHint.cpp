#include "game/cooking/PathHint.h"

#include "engine/core/World.h"
#include "engine/input/HitTest.h"
#include "engine/input/Input.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Ease.h"
#include "game/cooking/Making.h"
#include "game/cooking/Wiggle.h"

#include <algorithm>

namespace lg {

namespace {

// The show, in seconds: the hand and the copy fade in on the item, the hand grips it,
// carries it along the way, lets go and fades out with the copy and the trail.
constexpr double kAppear = 0.3;
constexpr double kGrip = 0.25;
constexpr double kLetGo = 0.35;
constexpr double kFade = 0.4;
// The copy of the item is faint, so it is never taken for the item itself.
constexpr float kGhostAlpha = 0.55f;
constexpr float kDotAlpha = 0.85f;
constexpr float kGripScale = 0.85f;
// Below the hint pointers (order 0) of the same layer; the hand above them.
constexpr int kGhostOrder = -20;
constexpr int kDotOrder = -30;
constexpr const char* kHintLayer = "pointerLayer";

void setAlpha(Node* node, float alpha) {
    if (auto* sprite = node ? node->get<SpriteRenderer>() : nullptr) {
        Color c = sprite->color();
        c.a = alpha;
        sprite->setColor(c);
    }
}

float phase(double elapsed, double from, double length) {
    return float(std::clamp((elapsed - from) / length, 0.0, 1.0));
}

} // namespace

void PathHint::describe(FieldList<PathHint>& f) {
    f.field("hand", &PathHint::hand);
    f.field("ghost", &PathHint::ghost);
    f.field("dots", &PathHint::dots);
}

void PathHint::start() {
    if (Node* h = hand.get()) handRest_ = h->localScale();
    station_ = NodeHandle(world().find("Making"));
    stop();
}

const Making* PathHint::station() const {
    Node* node = station_.get();
    return node ? node->get<Making>() : nullptr;
}

bool PathHint::waits(Node& item) const {
    const Making* making = station();
    return making && routeOf(world(), *making, item).item;
}

void PathHint::update() {
    const Making* making = station();
    if (!making) return;
    HintRoute chosen = chosen_ ? routeOf(world(), *making, *chosen_.get()) : HintRoute{};
    follow(chosen.item ? chosen : waitingRoute(world(), *making));
    if (!route_.item) return;
    watchPresses();
    if (pressed_ && world().input().pointerHeld()) {
        // The child is trying: out of the way, and the wait starts again afterwards.
        stop();
        idle_ = 0;
        return;
    }
    if (showing()) {
        advance();
        return;
    }
    idle_ += world().deltaTime();
    if (idle_ >= kIdleSeconds) play();
}

void PathHint::follow(const HintRoute& now) {
    if (!(now == route_)) {
        stop();
        idle_ = 0;
        pressed_ = NodeHandle();
        route_ = now;
        return;
    }
    // The same stage: the show keeps the way it started with.
    route_.item = now.item;
    if (!showing()) route_.way = now.way;
}

void PathHint::watchPresses() {
    Input& input = world().input();
    if (input.pointerWentDown()) {
        Node* hit = HitTest::topmostAt(world(), input.pointerWorld()).node;
        pressed_ = hit && waits(*hit) ? NodeHandle(hit) : NodeHandle();
        pressedAt_ = world().time();
        pressPoint_ = input.pointerWorld();
    }
    if (!input.pointerWentUp() || !pressed_) return;
    Node* item = pressed_.get();
    pressed_ = NodeHandle();
    bool quick = world().time() - pressedAt_ <= kTapSeconds;
    bool still = (input.pointerWorld() - pressPoint_).length() <= kTapDistance;
    if (quick && still && item && waits(*item)) tapped(*item);
}

// The way shown from now on is the tapped item's, for as long as it waits.
void PathHint::tapped(Node& item) {
    if (!item.get<Wiggle>()) item.addComponent<Wiggle>();
    chosen_ = NodeHandle(&item);
    follow(routeOf(world(), *station(), item));
    play();
}

void PathHint::play() {
    if (!route_.item || route_.way.empty()) return;
    elapsed_ = 0;
    idle_ = 0;
    buildGhost(*route_.item);
    for (std::size_t k = 0; k < dots.size(); ++k)
        if (Node* dot = dots[k].get()) {
            Vec2 at = pointAlong(route_.way, dotFraction(k));
            dot->setPosition({at.x, at.y, 0});
        }
    advance();
}

// Dots lie evenly along the way, none on the item or the target.
float PathHint::dotFraction(std::size_t k) const {
    return float(k + 1) / float(dots.size() + 1);
}

float PathHint::travelSeconds() const {
    return std::clamp(wayLength(route_.way) / 5.0f, 1.0f, 2.2f);
}

void PathHint::advance() {
    elapsed_ += world().deltaTime();
    double travel = travelSeconds();
    double gripAt = kAppear, travelAt = gripAt + kGrip, letGoAt = travelAt + travel,
           fadeAt = letGoAt + kLetGo;
    if (elapsed_ >= fadeAt + kFade) {
        stop();
        idle_ = 0;
        return;
    }
    float shown = phase(elapsed_, 0, kAppear) * (1 - phase(elapsed_, fadeAt, kFade));
    float grip = phase(elapsed_, gripAt, kGrip) * (1 - phase(elapsed_, letGoAt, kLetGo));
    float travelled = evaluateEase(Ease::InOutSine, phase(elapsed_, travelAt, travel));
    place(travelled, shown, grip);
}

void PathHint::place(float travelled, float shown, float grip) {
    Vec2 at = pointAlong(route_.way, travelled);
    if (Node* h = hand.get()) {
        h->setPosition({at.x, at.y, 0});
        h->setLocalScale(handRest_ * (1 - (1 - kGripScale) * grip));
        setAlpha(h, shown);
    }
    if (Node* g = ghost.get()) g->setPosition({at.x, at.y, 0});
    for (const GhostSprite& copy : ghostSprites_) {
        Color c = copy.sprite->color();
        c.a = copy.alpha * kGhostAlpha * shown;
        copy.sprite->setColor(c);
    }
    for (std::size_t k = 0; k < dots.size(); ++k)
        setAlpha(dots[k].get(), travelled >= dotFraction(k) ? kDotAlpha * shown : 0);
}

void PathHint::stop() {
    elapsed_ = -1;
    setAlpha(hand.get(), 0);
    for (const NodeHandle& dot : dots)
        setAlpha(dot.get(), 0);
    clearGhost();
}

void PathHint::buildGhost(const Node& item) {
    clearGhost();
    Node* g = ghost.get();
    if (!g) return;
    g->setRotationZ(item.rotationZ());
    Vec2 scale = item.lossyScale();
    g->setLocalScale({scale.x, scale.y, 1});
    Node& copy = world().createNode(item.name() + " copy");
    copy.setParent(g, false);
    copyLooks(item, copy);
}

// The sprites of the item and of its active children, in the same places, faint and on the
// hint's layer; nothing else (no colliders, no controllers, no sounds).
void PathHint::copyLooks(const Node& from, Node& to) {
    if (const auto* sprite = from.get<SpriteRenderer>()) {
        auto& looks = to.addComponent<SpriteRenderer>();
        looks.setSprite(sprite->sprite());
        looks.setSize(sprite->size());
        looks.setFlipX(sprite->flipX());
        looks.setSortingLayer(kHintLayer);
        looks.setOrderInLayer(kGhostOrder + sprite->orderInLayer());
        Color c = sprite->color();
        float alpha = std::clamp(c.a, 0.0f, 1.0f);
        c.a = 0;
        looks.setColor(c);
        ghostSprites_.push_back({&looks, alpha});
    }
    for (std::size_t i = 0; i < from.childCount(); ++i) {
        const Node& child = *from.child(i);
        if (!child.activeSelf()) continue;
        Node& copy = world().createNode(child.name());
        copy.setParent(&to, false);
        copy.setLocalPosition(child.localPosition());
        copy.setLocalRotation(child.localRotation());
        copy.setLocalScale(child.localScale());
        copyLooks(child, copy);
    }
}

void PathHint::clearGhost() {
    ghostSprites_.clear();
    Node* g = ghost.get();
    if (!g) return;
    for (std::size_t i = 0; i < g->childCount(); ++i)
        g->child(i)->destroy();
}

} // namespace lg

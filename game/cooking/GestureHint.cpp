/*
 * Runs a small timeline for the hint glove from the station's current stage. Each update picks the
 * move and its item, then either counts idle time or draws the show at elapsed_, where -1 means
 * that none is running. The glove and the button are placed afresh from elapsed time and their
 * resting scales, so nothing accumulates between frames. Every way out of a show goes through
 * stop, which hides the glove and gives a pressed button its own size back.
 */
#include "game/cooking/GestureHint.h"

#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Ease.h"
#include "game/cooking/Making.h"
#include "game/cooking/StationStages.h"
#include "game/options/AccessOptions.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace lg {

namespace {

constexpr double kAppear = 0.3;
constexpr double kFade = 0.4;
// The press: the glove comes in from below right, presses, lifts and fades.
constexpr double kApproach = 0.5;
constexpr double kPress = 0.3;
constexpr double kLift = 0.25;
const Vec2 kApproachFrom{0.9f, -0.9f};
// It presses with the top of the glove, leaving the arrow in sight.
const Vec2 kPressPoint{0.25f, -0.55f};
constexpr float kGripScale = 0.85f;
constexpr float kPressedButton = 0.92f;
// The glove rubs just above the piece's middle, tilting with the stroke.
const Vec2 kOverPiece{0.1f, 0.3f};
constexpr float kRubTilt = 8;

// Progress of a step, held at 0 before it and at 1 after it: at t 0.45, a step from 0.3 lasting
// 0.3 is half done. A step without length counts as done, which avoids dividing by zero.
float phase(double t, double from, double span) {
    return span <= 0 ? 1.0f : float(std::clamp((t - from) / span, 0.0, 1.0));
}

} // namespace

void GestureHint::describe(FieldList<GestureHint>& f) {
    f.field("glove", &GestureHint::glove);
}

void GestureHint::start() {
    if (Node* g = glove.get()) gloveRest_ = g->localScale();
    station_ = NodeHandle(world().find("Making"));
    stop();
}

const Making* GestureHint::station() const {
    Node* node = station_.get();
    return node ? node->get<Making>() : nullptr;
}

void GestureHint::update() {
    const Making* making = station();
    if (!making) return;
    const station::StageNow now = station::currentStage(world(), *making);
    Show kind = Show::None;
    if (now.stage && now.item) {
        if (now.stage->gesture == station::Gesture::Rub) kind = Show::Rub;
        if (now.stage->gesture == station::Gesture::Press) kind = Show::Press;
    }
    // Followed before the pointer is looked at, so a change of stage or piece is noticed even
    // while a finger is down.
    follow(kind, kind == Show::None ? nullptr : now.item);
    if (kind_ == Show::None) return;
    if (world().input().pointerHeld()) {
        // The child is trying: out of the way, and the wait starts again afterwards.
        stop();
        idle_ = 0;
        return;
    }
    if (elapsed_ >= 0) {
        advance();
        return;
    }
    idle_ += world().deltaTime();
    if (idle_ >= kIdleSeconds) begin();
}

void GestureHint::onDisable() {
    stop();
}

// A new move, or the same move on another piece, waits afresh.
void GestureHint::follow(Show kind, Node* item) {
    // The old item must still be in item_ when stop runs, or a button caught in mid-swell would
    // keep its changed scale.
    if (kind == kind_ && item == item_.get()) return;
    stop();
    idle_ = 0;
    kind_ = kind;
    item_ = NodeHandle(item);
}

void GestureHint::begin() {
    Node* item = item_.get();
    if (!item) return;
    // The resting scale and the calm setting are taken once per show: the scale before the first
    // swell alters it, the setting so that the length cannot change midway.
    elapsed_ = 0;
    itemRest_ = item->localScale();
    calm_ = AccessOptions::current(world()).calmScreen;
    if (Node* g = glove.get())
        if (auto* sprite = g->get<SpriteRenderer>()) {
            // Over the piece in the bowl; over the next button, which is on the screen's layer.
            sprite->setSortingLayer(kind_ == Show::Press ? "UI" : "pointerLayer");
            sprite->setOrderInLayer(kind_ == Show::Press ? 50 : 10);
        }
    advance();
}

double GestureHint::pulseSeconds() const {
    return calm_ ? 0 : kPulseSeconds; // a calm screen shows the glove only
}

// A rub show lasts 0.3 + 2.4 + 0.4 = 3.1 seconds. A press show lasts 2.95, or 1.75 on a calm
// screen without the swells.
double GestureHint::length() const {
    if (kind_ == Show::Rub) return kAppear + kRubSeconds + kFade;
    return pulseSeconds() + kAppear + kApproach + kPress + kLift + kFade;
}

void GestureHint::advance() {
    if (!item_.get()) {
        stop();
        return;
    }
    if (elapsed_ >= length()) {
        stop();
        idle_ = 0;
        return;
    }
    if (kind_ == Show::Rub)
        placeRub(elapsed_);
    else
        placePress(elapsed_);
    elapsed_ += world().deltaTime();
}

void GestureHint::placeRub(double t) {
    const Vec2 piece = item_.get()->position().xy();
    const float shown = phase(t, 0, kAppear) * (1 - phase(t, kAppear + kRubSeconds, kFade));
    // Three full swings in 2.4 seconds. At t 0.5 the phase is 1/12, a quarter of the first swing,
    // so the glove is at its furthest right; during the fade the phase stays at 1 and the glove
    // rests at the centre.
    const float stroke = std::sin(float(2 * std::numbers::pi * 3 * phase(t, kAppear, kRubSeconds)));
    showGlove(piece + kOverPiece + Vec2{stroke * kRubReach, 0}, shown, -stroke * kRubTilt, 0.5f);
}

void GestureHint::placePress(double t) {
    Node& button = *item_.get();
    const double pulse = pulseSeconds();
    // On a calm screen pulse is 0, so this branch and its division are never reached. Squaring the
    // sine turns one full wave into two outward swells, with peaks at 0.3 and 0.9 seconds.
    if (t < pulse) {
        // Two swells, each out and back.
        const float swell = std::sin(float(std::numbers::pi * 2 * t / pulse));
        button.setLocalScale(itemRest_ * (1 + (kPulseScale - 1) * swell * swell));
        showGlove(button.position().xy(), 0, 0, 0);
        return;
    }
    const double g = t - pulse;
    const double pressAt = kAppear + kApproach, liftAt = pressAt + kPress, fadeAt = liftAt + kLift;
    const float shown = phase(g, 0, kAppear) * (1 - phase(g, fadeAt, kFade));
    // The approach starts halfway through the appearing, at 0.15, and ends at 0.8, just when the
    // press begins. The grip is then full by 0.92 and eases off from 1.1 to 1.35, before the fade.
    const float near = evaluateEase(Ease::OutSine, phase(g, kAppear * 0.5, kApproach + kAppear * 0.5));
    const float grip = phase(g, pressAt, kPress * 0.4) * (1 - phase(g, liftAt, kLift));
    button.setLocalScale(itemRest_ * (1 - (1 - kPressedButton) * grip));
    showGlove(button.position().xy() + kPressPoint + kApproachFrom * (1 - near), shown, 0, grip);
}

void GestureHint::showGlove(Vec2 at, float alpha, float rotation, float grip) {
    Node* g = glove.get();
    if (!g) return;
    g->setPosition({at.x, at.y, 0});
    g->setRotationZ(rotation);
    g->setLocalScale(gloveRest_ * (1 - (1 - kGripScale) * grip));
    if (auto* sprite = g->get<SpriteRenderer>()) sprite->setColor({1, 1, 1, alpha});
}

void GestureHint::stop() {
    if (elapsed_ >= 0 && kind_ == Show::Press)
        if (Node* button = item_.get()) button->setLocalScale(itemRest_);
    elapsed_ = -1;
    if (Node* g = glove.get())
        if (auto* sprite = g->get<SpriteRenderer>()) sprite->setColor({1, 1, 1, 0});
}

} // namespace lg

/*
 * Gives the steps of the station one-line effects on sounds, particles, sprites, hint pointers and
 * tweens. The versions taking a name look the node up in the world on each call and hold no state,
 * so nothing has to be set up before them. Each effect then looks for the component it needs on
 * the node and does nothing without it. Tween helpers hand back the tween, so that the caller can
 * chain the next step onto it.
 */
#include "game/cooking/StationActions.h"

#include "engine/audio/SoundSource.h"
#include "engine/core/Node.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"

namespace lg::station {

namespace {

// Both pointer colours are white, so showing or hiding a pointer replaces any tint its sprite had.
constexpr Color kShown{1, 1, 1, 1};
// A tap barely moves the tool: it is simply put back, without a sound.
constexpr float kStillDistance = 0.05f;
constexpr Color kHidden{1, 1, 1, 0};

void setPointerColor(World& world, std::string_view name, Color color) {
    Node* pointer = world.find(name);
    if (!pointer) return;
    if (auto* sprite = pointer->get<SpriteRenderer>()) sprite->setColor(color);
}

// The drawn number is appended to the prefix: "v" and 3 play the object "v3". The result of
// playSound is dropped, so a missing object is just silence.
void playNumbered(World& world, std::string_view prefix, int count) {
    int n = world.random().range(1, count);
    playSound(world, std::string(prefix) + std::to_string(n));
}

} // namespace

void voiceCue(World& world) {
    playNumbered(world, "v", 4);
}

void stepSparkle(World& world) {
    playParticles(world, "task1");
    playParticles(world, "task2");
}

void showPointer(World& world, std::string_view name) {
    setPointerColor(world, name, kShown);
}

void hidePointer(World& world, std::string_view name) {
    setPointerColor(world, name, kHidden);
}

void playPickUpSound(World& world) {
    playNumbered(world, "random", 9);
}

void returnHome(Node& tool, Vec3 home) {
    // Measured before the move, since afterwards the distance would be zero. A tool 0.05 or more
    // from home makes the sound.
    if ((tool.localPosition() - home).length() >= kStillDistance) playSound(tool.world(), "slide home");
    tool.setLocalPosition(home);
}

// True means that a sound source was found and told to play; a node without one counts as missing.
bool playSound(World& world, std::string_view name) {
    Node* node = world.find(name);
    SoundSource* source = node ? node->get<SoundSource>() : nullptr;
    if (!source) return false;
    source->play();
    return true;
}

bool stopSound(World& world, std::string_view name) {
    Node* node = world.find(name);
    SoundSource* source = node ? node->get<SoundSource>() : nullptr;
    if (!source) return false;
    source->stop();
    return true;
}

// Unlike playSound, this returns true as soon as the node exists, even if it carries no particle
// system, so a chain depending on it goes on.
bool playParticles(World& world, std::string_view name) {
    Node* node = world.find(name);
    if (!node) return false;
    playParticles(*node);
    return true;
}

bool stopParticles(World& world, std::string_view name) {
    Node* node = world.find(name);
    if (!node) return false;
    stopParticles(*node);
    return true;
}

void playParticles(Node& node) {
    if (auto* particles = node.get<ParticleSystem>()) particles->play();
}

void stopParticles(Node& node) {
    if (auto* particles = node.get<ParticleSystem>()) particles->stop();
}

void setSortingLayer(Node* node, const std::string& layer) {
    if (!node) return;
    if (auto* sprite = node->get<SpriteRenderer>()) sprite->setSortingLayer(layer);
}

// A null sprite is handed on to the renderer as it is, which matters when it comes from spriteAt
// with a short list.
void setSprite(Node* node, const Sprite* sprite) {
    if (!node) return;
    if (auto* renderer = node->get<SpriteRenderer>()) renderer->setSprite(sprite);
}

const Sprite* spriteAt(const std::vector<const Sprite*>& sprites, std::size_t index) {
    return index < sprites.size() ? sprites[index] : nullptr;
}

// A missing node also gives 0, so the result alone can't tell it from a fully transparent sprite.
float spriteAlpha(const Node* node) {
    const SpriteRenderer* sprite = node ? node->get<SpriteRenderer>() : nullptr;
    return sprite ? sprite->color().a : 0.0f;
}

// Sets the whole colour, so a tinted sprite turns white.
void setWhiteAlpha(Node* node, float alpha) {
    if (!node) return;
    if (auto* sprite = node->get<SpriteRenderer>()) sprite->setColor({1, 1, 1, alpha});
}

Node* firstChild(const Node* node) {
    return node && node->childCount() > 0 ? node->child(0) : nullptr;
}

Tween moveTo(Node* node, Vec2 target, float seconds, Ease ease) {
    if (!node) return {};
    return tween::localMove(*node, {target.x, target.y, 0}, seconds).ease(ease);
}

Tween scaleTo(Node* node, Vec3 target, float seconds, Ease ease) {
    if (!node) return {};
    return tween::scale(*node, target, seconds).ease(ease);
}

Tween rotateBy(Node* node, float degrees, float seconds, Ease ease) {
    if (!node) return {};
    return tween::localRotateBy(*node, degrees, seconds).ease(ease);
}

Tween rotateTo(Node* node, float degrees, float seconds, Ease ease) {
    if (!node) return {};
    return tween::localRotateTo(*node, degrees, seconds).ease(ease);
}

Tween colorTo(Node* node, Color target, float seconds, Ease ease) {
    if (!node) return {};
    return tween::color(*node, target, seconds).ease(ease);
}

} // namespace lg::station

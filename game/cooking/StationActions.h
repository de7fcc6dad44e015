#pragma once

#include "engine/core/Math.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"

#include <string>
#include <string_view>
#include <vector>

namespace lg {

class Node;
class World;
struct Sprite;

// The small actions every step of the cooking station shares. Objects are looked up by name
// among the active objects; a missing one makes the action do nothing (and returns false
// where the caller's chain depends on it).
namespace station {

// Plays the spoken praise of "v1" to "v4", one drawn at random.
void voiceCue(World& world);
// Plays the particles of "task1", then "task2".
void stepSparkle(World& world);
// Hint pointers are shown and hidden by colour only, never by deactivating them.
void showPointer(World& world, std::string_view name);
void hidePointer(World& world, std::string_view name);
// The pick-up sound of "random1" to "random9", one drawn at random.
void playPickUpSound(World& world);
// A tool let go outside its target is back home at once, with the soft "slide home" (not
// for a tap, which barely moved it).
void returnHome(Node& tool, Vec3 home);

bool playSound(World& world, std::string_view name);
bool stopSound(World& world, std::string_view name);
bool playParticles(World& world, std::string_view name);
bool stopParticles(World& world, std::string_view name);
void playParticles(Node& node);
void stopParticles(Node& node);

// The sprite of the node, its layer and colour; nodes without a sprite are left alone.
void setSortingLayer(Node* node, const std::string& layer);
void setSprite(Node* node, const Sprite* sprite);
// The sprite in that slot of a scene-set list, or nullptr when the list is too short.
const Sprite* spriteAt(const std::vector<const Sprite*>& sprites, std::size_t index);
// Colour alpha of the node's sprite (0 when it has none).
float spriteAlpha(const Node* node);
void setWhiteAlpha(Node* node, float alpha);

// The first child, or nullptr.
Node* firstChild(const Node* node);

// Tweens in the station's wording: to move a node to (x, y) tweens its local position to
// (x, y, 0); to scale it tweens its local scale; rotations are local, about z. A missing node
// gets a dead tween, whose completion never runs, so the chain it would continue ends.
Tween moveTo(Node* node, Vec2 target, float seconds, Ease ease = kDefaultEase);
Tween scaleTo(Node* node, Vec3 target, float seconds, Ease ease = kDefaultEase);
Tween rotateBy(Node* node, float degrees, float seconds, Ease ease = kDefaultEase);
Tween rotateTo(Node* node, float degrees, float seconds, Ease ease = kDefaultEase);
Tween colorTo(Node* node, Color target, float seconds, Ease ease = kDefaultEase);

} // namespace station
} // namespace lg

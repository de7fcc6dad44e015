/*
 * Runs the table-dressing scene from the plate's arrival to the hand-off to the next scene.
 * start() clears the progress and adopts the plate; after that each button press goes through
 * decorButtons() to a row of the kind table, and showNextVariant() works on whichever counter,
 * sprite list and flag that row points at. update() polls those flags each frame to bring up the
 * done button. doneBtn() then starts a tween whose end calls rewardGrown().
 */
#include "game/decor/Decor.h"

#include "engine/audio/SoundSource.h"
#include "engine/core/World.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tween.h"
#include "game/ads/MobAdsNetwork.h"
#include "game/flow/LoadingScene.h"
#include "game/gallery/PlateCamera.h"

#include <array>

namespace lg {

namespace {

// Where the plate sits below the scene's "Decor" object.
constexpr Vec3 kPlatePlace{-0.21f, -3.21f, 0};
constexpr Vec3 kReplayGrownScale{0.5f, 0.5f, 0};
constexpr float kReplayGrowSeconds = 0.7f;
constexpr float kReplayGrowDelay = 0.3f;

// Salads 2 and 5 are low dishes that sit in front of the plate; the bowls go behind it.
const char* saladLayer(int variant) {
    return variant == 2 || variant == 5 ? "dragLayer" : "decorLayer";
}

void playStars(World& world) {
    Node* stars = world.find("stars");
    if (!stars) return;
    if (auto* particles = stars->get<ParticleSystem>()) particles->play();
}

void setActive(const NodeHandle& handle, bool active) {
    if (Node* node = handle.get()) node->setActive(active);
}

} // namespace

void Decor::describe(FieldList<Decor>& f) {
    f.field("drinkSprites", &Decor::drinkSprites);
    f.field("napkinSprites", &Decor::napkinSprites);
    f.field("saladSprites", &Decor::saladSprites);
    f.field("sauceSprites", &Decor::sauceSprites);
    f.field("decoratoinIngredients", &Decor::decoratoinIngredients);
    f.field("gridButtons", &Decor::gridButtons);
    f.field("doneButton", &Decor::doneButton);
    f.field("iconad", &Decor::iconad);
    f.method("decorButtons", &Decor::decorButtons);
    f.method("doneBtn", &Decor::doneBtn);
    f.method("homeBtn", &Decor::homeBtn);
    f.method("replayBtn", &Decor::replayBtn);
}

// The rows stand in button order, which differs from slot order: button 1 uses slot 1, button 2
// slot 0. They hold member pointers, not values, so one static table can serve every instance. A
// number outside 1 to 4 gives null, and the press then only plays the stars.
const Decor::Kind* Decor::kindOf(int num) {
    static const std::array<Kind, 4> kinds{{
        {&Decor::drinkButton, &Decor::drinkSprites, kDrinkSlot, &Decor::drinksCheck},
        {&Decor::napkinButton, &Decor::napkinSprites, kNapkinSlot, &Decor::napkinCheck},
        {&Decor::saladButton, &Decor::saladSprites, kSaladSlot, &Decor::saladCheck},
        {&Decor::sauceButton, &Decor::sauceSprites, kSauceSlot, &Decor::sauceCheck},
    }};
    if (num < 1 || num > static_cast<int>(kinds.size())) return nullptr;
    return &kinds[static_cast<std::size_t>(num - 1)];
}

void Decor::start() {
    resetProgress();
    takeOverPlate();
    if (MobAdsNetwork* ads = MobAdsNetwork::instance(world())) ads->HideBanner();
}

void Decor::resetProgress() {
    drinkButton = napkinButton = saladButton = sauceButton = 0;
    drinksCheck = napkinCheck = saladCheck = sauceCheck = allButtonsPressCheck = false;
}

// The cooking station keeps its plate alive across the scene change. Opened on its own the
// scene has none, and the table is decorated without a dish.
void Decor::takeOverPlate() {
    Node* plate = world().find("onionPlate");
    Node* table = world().find("Decor");
    if (!plate || !table) return;
    // Parent first, then place: kPlatePlace is relative to the table, so setting it earlier would
    // measure it from the old parent.
    plate->setParent(table, true);
    plate->setLocalPosition(kPlatePlace);
}

void Decor::update() {
    // The kind flags stay true once set, so without the allButtonsPressCheck latch the frame after
    // doneBtn() would show the done button again.
    if (!everyKindChosen() || allButtonsPressCheck) return;
    setActive(doneButton, true);
    allButtonsPressCheck = true;
}

void Decor::decorButtons(int num) {
    playStars(world());
    if (const Kind* kind = kindOf(num)) showNextVariant(*kind);
}

void Decor::showNextVariant(const Kind& kind) {
    int& counter = this->*kind.counter;
    ++counter;
    // A list too short for the slot gives null: nothing is drawn, yet the counter still advances
    // and the kind still counts as chosen, so the done button can appear.
    Node* decoration = static_cast<std::size_t>(kind.slot) < decoratoinIngredients.size()
                           ? decoratoinIngredients[static_cast<std::size_t>(kind.slot)].get()
                           : nullptr;
    if (auto* sprite = decoration ? decoration->get<SpriteRenderer>() : nullptr) {
        if (kind.slot == kSaladSlot) sprite->setSortingLayer(saladLayer(counter));
        const std::vector<const Sprite*>& variants = this->*kind.sprites;
        // The counter is 1-based here: press 1 shows variants[0], press 5 shows variants[4]. With
        // only three sprites, presses 4 and 5 keep the third one.
        if (static_cast<std::size_t>(counter) <= variants.size())
            sprite->setSprite(variants[static_cast<std::size_t>(counter - 1)]);
        sprite->setColor(Color::white());
    }
    // Wraps only after the sprite is set, so the fifth variant is shown before the next press
    // starts again at 1.
    if (counter >= kVariants) counter = 0;
    this->*kind.chosen = true;
}

void Decor::doneBtn() {
    setActive(gridButtons, false);
    setActive(doneButton, false);
    // With the buttons gone the plate is photographed for the fridge.
    if (Node* camera = world().find("plateCamera"))
        if (auto* shot = camera->get<PlateCamera>()) shot->takePhoto();
    // The reward hangs on this object: without it no tween runs and rewardGrown() is not called.
    // With it, the reward comes about 1 s after the press, 0.3 s of delay plus 0.7 s of growth.
    Node* replay = world().find("replay");
    if (!replay) return;
    tween::scale(*replay, kReplayGrownScale, kReplayGrowSeconds)
        .delay(kReplayGrowDelay)
        .ease(Ease::OutElastic)
        .onComplete(this, [this] { rewardGrown(); });
}

void Decor::rewardGrown() {
    playStars(world());
    if (Node* stars = world().find("stars"))
        if (auto* sound = stars->get<SoundSource>()) sound->play();
    setActive(iconad, true);
}

void Decor::replayBtn() {
    LoadingScene::handOff(world(), "Selection");
}

void Decor::homeBtn() {
    LoadingScene::handOff(world(), "MainMenu");
}

} // namespace lg

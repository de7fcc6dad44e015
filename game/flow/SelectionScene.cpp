#include "game/flow/SelectionScene.h"

#include "engine/audio/SoundSource.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/render/ShineEffect.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollBar.h"
#include "game/flow/GameManager.h"
#include "game/flow/GrownUpCheck.h"
#include "game/flow/LoadingScene.h"

#include <string>

namespace lg {

namespace {

// Each axis of x and y moves `step` of the way to `target`; z is flattened to 0.
void scaleTowards(Node& dish, float target, float step) {
    Vec3 s = dish.localScale();
    dish.setLocalScale({s.x + step * (target - s.x), s.y + step * (target - s.y), 0});
}

void setPressable(Node& dish, bool pressable) {
    if (Button* button = dish.get<Button>()) button->setInteractable(pressable);
}

void setShining(Node& dish, bool shining) {
    if (ShineEffect* shine = dish.get<ShineEffect>()) shine->setEnabled(shining);
}

// The lockable dishes by their place in the list.
const char* lockableDishName(std::size_t index) {
    switch (index) {
    case 3:
        return "Fish";
    case 4:
        return "LambChops";
    case 5:
        return "Sausage";
    default:
        return nullptr;
    }
}

} // namespace

void SelectionScene::describe(FieldList<SelectionScene>& f) {
    f.field("scrollbar", &SelectionScene::scrollbar);
    f.method("selButtons", &SelectionScene::selButtons);
}

void SelectionScene::start() {
    GameManager::Instance(world()).selectionUpdateCheck = true;
}

void SelectionScene::update() {
    // Straight home: no loading screen, no ad. The carousel still runs this frame.
    if (GrownUpCheck::backKeyForScene(world())) world().loadScene("MainMenu");
    if (!GameManager::Instance(world()).selectionUpdateCheck) return;
    std::size_t count = node().childCount();
    if (count < 2) return;
    rebuildSnapValues(count);
    float halfGap = (1.0f / static_cast<float>(count - 1)) / 2;
    sampleOrSnap(halfGap);
    for (std::size_t i = 0; i < pos_.size(); ++i)
        if (isMiddle(i, halfGap)) showMiddle(i);
}

void SelectionScene::rebuildSnapValues(std::size_t count) {
    float gap = 1.0f / static_cast<float>(count - 1);
    pos_.assign(count, 0);
    for (std::size_t i = 0; i < count; ++i)
        pos_[i] = gap * static_cast<float>(i);
}

// Strictly inside pos[i] - d/2 .. pos[i] + d/2: a value exactly halfway between two dishes
// belongs to neither. Counted in half gaps, where the bounds are whole numbers, so a halfway
// value such as 0.7 stays on the bound however the float sums would have rounded.
bool SelectionScene::isMiddle(std::size_t i, float halfGap) const {
    const float inHalfGaps = scroll_pos_ / halfGap;
    const auto centre = static_cast<float>(2 * i);
    return centre - 1 < inHalfGaps && inHalfGaps < centre + 1;
}

// While the finger is down the bar's value is sampled; once it is up the bar eases onto the
// dish that was in the middle when it left.
void SelectionScene::sampleOrSnap(float halfGap) {
    Node* barNode = scrollbar.get();
    ScrollBar* bar = barNode ? barNode->get<ScrollBar>() : nullptr;
    if (!bar) return;
    if (world().input().pointerHeld()) {
        scroll_pos_ = bar->value();
        return;
    }
    for (std::size_t i = 0; i < pos_.size(); ++i)
        if (isMiddle(i, halfGap)) bar->setValue(bar->value() + kSnapStep * (pos_[i] - bar->value()));
}

void SelectionScene::showMiddle(std::size_t middle) {
    world().log().warning("Current Selected Level" + std::to_string(middle));
    if (Node* dish = node().child(middle)) growMiddleDish(*dish, middle);
    for (std::size_t j = 0; j < node().childCount(); ++j)
        if (j != middle)
            if (Node* dish = node().child(j)) shrinkSideDish(*dish);
}

void SelectionScene::growMiddleDish(Node& dish, std::size_t index) {
    scaleTowards(dish, kMiddleScale, kScaleStep);
    // A dish without a lock icon is open.
    if (dish.childCount() == 0) {
        setPressable(dish, true);
        setShining(dish, true);
    }
    unlockCurrentLockIcon(index);
}

// The lock icon of a lockable dish in the middle takes presses again.
void SelectionScene::unlockCurrentLockIcon(std::size_t index) {
    const char* name = lockableDishName(index);
    Node* dish = name ? world().find(name) : nullptr;
    if (!dish || dish->childCount() == 0) return;
    Button* button = dish->get<Button>();
    if (!button || !button->pressable()) return;
    if (Button* lockButton = dish->child(0)->get<Button>()) lockButton->setEnabled(true);
}

void SelectionScene::shrinkSideDish(Node& dish) {
    scaleTowards(dish, kSideScale, kScaleStep);
    setPressable(dish, false);
    setShining(dish, false);
}

void SelectionScene::selButtons(int num) {
    GameManager::Instance(world()).SelectionButton = num;
    world().log().info("Button pressed");
    if (Node* press = world().find("button_press"))
        if (SoundSource* sound = press->get<SoundSource>()) sound->play();
    LoadingScene::handOff(world(), "Making");
}

} // namespace lg

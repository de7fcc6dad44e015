/*
 * Moves the carried-over "onionPlate" to a marked place and swaps the cooking look for the plating
 * look when the scene about to open is "Decor".
 */
#include "game/flow/PlateShowcase.h"

#include "engine/core/World.h"
#include "engine/tween/Tween.h"
#include "game/flow/GameManager.h"

namespace lg {

void PlateShowcase::describe(FieldList<PlateShowcase>& f) {
    f.field("cookingLook", &PlateShowcase::cookingLook);
    f.field("platingLook", &PlateShowcase::platingLook);
    f.field("platePlace", &PlateShowcase::platePlace);
}

void PlateShowcase::awake() {
    if (GameManager::Instance(world()).SceneName != "Decor") return;
    Node* plate = world().find("onionPlate");
    Node* place = platePlace.get();
    // Everything is checked before the first change, so the display is never left with the looks
    // swapped but no plate.
    if (!plate || !place || !plate->survivesSceneLoad()) return;
    // Its last slide on the station may still be running; here it stands still.
    tween::kill(*plate);
    plate->setPosition(place->position());
    if (Node* cooking = cookingLook.get()) cooking->setActive(false);
    if (Node* plating = platingLook.get()) plating->setActive(true);
}

} // namespace lg

/*
 * Polls the back key each frame and opens a popup that either quits or closes again. Opening and
 * closing switch the menu buttons off and on as a pair, so each way out that keeps the app running
 * must enable them again.
 */
#include "game/flow/ExitDialog.h"

#include "engine/core/DeviceServices.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "game/flow/GrownUpCheck.h"
#include "game/flow/MainMenu.h"

namespace lg {

void ExitDialog::describe(FieldList<ExitDialog>& f) {
    f.field("privacyPanel", &ExitDialog::privacyPanel);
    f.method("BtnYes", &ExitDialog::BtnYes);
    f.method("BtnNo", &ExitDialog::BtnNo);
}

void ExitDialog::update() {
    // The key is asked for first because that call also closes an open grown-up check, even while
    // the privacy panel is shown.
    if (GrownUpCheck::backKeyForScene(world()) && !MainMenu::isShown(privacyPanel)) openPopup();
}

void ExitDialog::openPopup() {
    if (Node* p = popup()) p->setActive(true);
    setMenuButtonsEnabled(false);
}

void ExitDialog::BtnYes() {
    device::quit(world());
}

void ExitDialog::BtnNo() {
    if (Node* p = popup()) p->setActive(false);
    setMenuButtonsEnabled(true);
}

void ExitDialog::setMenuButtonsEnabled(bool enabled) {
    for (const char* name : {"privacybtn", "play", "rate"})
        if (Node* n = world().find(name))
            if (Button* button = n->get<Button>()) button->setEnabled(enabled);
}

Node* ExitDialog::popup() const {
    return node().childCount() > 0 ? node().child(0) : nullptr;
}

} // namespace lg

#pragma once

#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Node.h"

namespace lg {

// The main menu's answer to the device's back key: a yes/no dialog that quits the app. Its
// popup is the first child of its own node. While it is open the privacy, play and rate
// buttons ignore presses; the back key does not close it.
class ExitDialog : public Component {
  public:
    static constexpr const char* kTypeName = "ExitDialog";
    static void describe(FieldList<ExitDialog>& f);

    NodeHandle privacyPanel;

    void update() override;

    // --- button handlers ------------------------------------------------------------------
    void BtnYes();
    void BtnNo();

  private:
    void openPopup();
    // The buttons of the menu behind the dialog, found by name each time.
    void setMenuButtonsEnabled(bool enabled);
    Node* popup() const;
};

} // namespace lg

#pragma once

#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Node.h"
#include "game/flow/PageLinks.h"

namespace lg {

class World;

// The main menu, the app's first scene and where every home button returns. On its start it
// resets the shared game state for a new dish and applies the stored sound setting; the
// privacy panel must be acknowledged once before any advertising starts.
class MainMenu : public Component {
  public:
    static constexpr const char* kTypeName = "MainMenu";
    static void describe(FieldList<MainMenu>& f);

    // 1 once a privacy panel has been acknowledged.
    static constexpr const char* kPrivacyKey = "PrivacyPanelShownOnce";
    // 1: consent to personalised ads given, 0: declined.
    static constexpr const char* kConsentKey = "ConsentSet";

    // Initialises the ad service unless it already is, then asks for the banner.
    static void startAdvertising(World& world);
    // The node and all its parents are active.
    static bool isShown(const NodeHandle& panel);

    NodeHandle privacyBtnCheck; // the privacy panel
    NodeHandle exitPopUp;       // the exit dialog's popup

    // Reads the page addresses.
    void awake() override;
    void start() override;

    // --- button handlers ------------------------------------------------------------------
    void play();
    void rate();
    void weblink();
    void privacyBtn();
    void okBtn();
    // The fridge door: the gallery of decorated plates.
    void fridgeBtn();

    const PageLinks& links() const { return links_; }

  private:
    bool panelOpen() const { return isShown(privacyBtnCheck) || isShown(exitPopUp); }
    void showPrivacyPanel(bool shown);
    void open(const std::string& address);

    PageLinks links_;
};

} // namespace lg

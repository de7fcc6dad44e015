#pragma once

#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Node.h"

#include <vector>

namespace lg {

// The locks of the selection scene. A locked dish carries a lock icon as its only child; the
// icon's object name is the preference key of its unlock flag, so finishing the dish (the
// cooking station stores the flag) or watching the rewarded video opens it for good. Pressing
// a lock offers the video; when none can be shown a short no-internet notice appears.
class SelectionController : public Component {
  public:
    static constexpr const char* kTypeName = "SelectionController";
    static void describe(FieldList<SelectionController>& f);

    static constexpr double kNoInternetSeconds = 0.5;

    NodeHandle videoAdPanel;
    NodeHandle noInternetPanel;
    std::vector<NodeHandle> locksIcons;

    void awake() override;

    // --- button handlers ------------------------------------------------------------------
    void ShowVideoAdPanel();
    void CloseVideoAdPanel();
    void ShowVideoAd();

    // --- the rewarded video's outcome -------------------------------------------------------
    void onsucess();
    void onreject();
    void CloseNoInterNetPanel();

    // The lock icon whose press opened the video panel.
    Node* videoIcon() const { return videoIcon_.get(); }

  private:
    void applyStoredUnlock(Node& lockIcon);
    // Only a lock of this scene is ever removed, whatever the input selected last.
    bool isLockIcon(const Node& candidate) const;
    void setPanel(const NodeHandle& panel, bool shown);
    // Runs one of our handlers if this component is still there when the ad service calls.
    static void callBack(NodeHandle self, void (SelectionController::*handler)());

    NodeHandle videoIcon_;
};

} // namespace lg

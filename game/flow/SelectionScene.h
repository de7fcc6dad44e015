#pragma once

#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Node.h"

#include <cstddef>
#include <vector>

namespace lg {

// The dish carousel, on the list's content object (its children are the six dish buttons,
// in order): the dish nearest the scroll value sampled while the finger was down is the
// middle one; it grows, shines and can be pressed, the others shrink and cannot. When the
// finger is up the scroll bar eases onto the middle dish. Also answers the back key.
class SelectionScene : public Component {
  public:
    static constexpr const char* kTypeName = "SelectionScene";
    static void describe(FieldList<SelectionScene>& f);

    static constexpr float kMiddleScale = 0.7f;
    static constexpr float kSideScale = 0.5f;
    static constexpr float kScaleStep = 0.5f; // share of the gap to the target closed per frame
    static constexpr float kSnapStep = 0.1f;  // share of the gap to the snap value per frame

    NodeHandle scrollbar;

    void start() override;
    void update() override;

    // --- button handlers ------------------------------------------------------------------
    // A dish button; num is the dish number 1 to 6.
    void selButtons(int num);

    float scrollPosition() const { return scroll_pos_; }
    const std::vector<float>& snapValues() const { return pos_; }

  private:
    void rebuildSnapValues(std::size_t count);
    bool isMiddle(std::size_t i, float halfGap) const;
    void sampleOrSnap(float halfGap);
    void showMiddle(std::size_t middle);
    void growMiddleDish(Node& dish, std::size_t index);
    void shrinkSideDish(Node& dish);
    void unlockCurrentLockIcon(std::size_t index);

    float scroll_pos_ = 0;
    std::vector<float> pos_;
};

} // namespace lg

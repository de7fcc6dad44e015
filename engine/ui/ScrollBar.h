#pragma once

#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Node.h"

#include <functional>
#include <utility>
#include <vector>

namespace lg {

// A scroll position from 0 to 1 along a track, shown by a handle node. The track runs along
// the bar node's local x axis (y when vertical), `length` long and centred on the node; value
// 0 puts the handle at the left (bottom) end. Dragging on the bar's collider moves the value.
class ScrollBar : public Component {
  public:
    static constexpr const char* kTypeName = "ScrollBar";
    static void describe(FieldList<ScrollBar>& f);

    using ValueListener = std::function<void(float)>;

    float value() const { return value_; }
    // Clamped to 0..1; tells the listeners when the value changes.
    void setValue(float value);
    // For the scroll view that the bar follows: moves the handle, tells no one.
    void setValueWithoutNotify(float value);

    // Returns an id for removeValueListener.
    int addValueListener(ValueListener listener);
    void removeValueListener(int id);

    void start() override;
    void onPointerDown() override;
    void onPointerDrag() override;

    NodeHandle handle;
    float length = 1;
    bool vertical = false;

  private:
    void followPointer();
    void placeHandle();

    float value_ = 0;
    std::vector<std::pair<int, ValueListener>> listeners_;
    int nextListenerId_ = 1;
};

} // namespace lg

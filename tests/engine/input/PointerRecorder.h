#pragma once

#include "engine/core/Component.h"

#include <functional>
#include <string>
#include <vector>

namespace lg::test {

// Writes "<name>:down", "<name>:drag" and "<name>:up" into a shared journal, and can run an
// action inside a handler (to remove or destroy things mid-gesture).
class PointerRecorder : public Component {
  public:
    using Action = std::function<void(PointerRecorder&)>;

    PointerRecorder(std::vector<std::string>& journal, std::string name)
        : journal_(journal), name_(std::move(name)) {}

    void onPointerDown() override { record("down", onDown); }
    void onPointerDrag() override { record("drag", onDrag); }
    void onPointerUp() override { record("up", onUp); }

    Action onDown, onDrag, onUp;

  private:
    void record(const char* event, const Action& action) {
        journal_.push_back(name_ + ":" + event);
        if (action) action(*this);
    }
    std::vector<std::string>& journal_;
    std::string name_;
};

} // namespace lg::test

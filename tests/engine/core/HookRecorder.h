#pragma once

#include "engine/core/Component.h"
#include "engine/core/Node.h"
#include "tests/engine/EngineFixture.h"

#include <functional>
#include <string>
#include <vector>

namespace lg::test {

using Journal = std::vector<std::string>;

// Writes "<name>.<hook>" into a shared journal for every lifecycle and pointer hook, and can
// run an action inside any of them (to edit the tree while the world walks it).
class HookRecorder : public Component {
  public:
    using Action = std::function<void(HookRecorder&)>;

    HookRecorder(Journal& journal, std::string name) : journal_(journal), name_(std::move(name)) {}

    void awake() override { record("awake", onAwake); }
    void start() override { record("start", onStart); }
    void update() override { record("update", onUpdate); }
    void onEnable() override { record("enable", nullptr); }
    void onDisable() override { record("disable", onDisableAction); }
    void onDestroy() override { record("destroy", onDestroyAction); }
    void onPointerDown() override { record("down", onDown); }
    void onPointerDrag() override { record("drag", onDrag); }
    void onPointerUp() override { record("up", onUp); }

    const std::string& label() const { return name_; }

    Action onAwake, onStart, onUpdate, onDisableAction, onDestroyAction, onDown, onDrag, onUp;

  private:
    void record(const char* hook, const Action& action) {
        journal_.push_back(name_ + "." + hook);
        if (action) action(*this);
    }
    Journal& journal_;
    std::string name_;
};

// The entries of `journal` that end in `.hook`, in order.
inline Journal only(const Journal& journal, const std::string& hook) {
    Journal picked;
    const std::string suffix = "." + hook;
    for (const std::string& entry : journal)
        if (entry.size() > suffix.size() && entry.ends_with(suffix)) picked.push_back(entry);
    return picked;
}

// The journal outlives the world: tearing the world down still calls onDestroy().
struct JournalHolder {
    Journal journal;
};

// The whole engine and a journal, for TEST_F.
class RecorderTest : public JournalHolder, public EngineTest {
  protected:
    HookRecorder& record(Node& node, const std::string& name) {
        return node.addComponent<HookRecorder>(journal, name);
    }
};

} // namespace lg::test

#pragma once

#include "engine/core/Component.h"
#include "engine/core/Fields.h"

namespace lg {

// Keeps exactly one background tune alive across every scene change. Every scene carries a
// music object, so any scene can be started on its own; the first one to wake survives the
// scene loads and plays on without restarting, and each later copy removes itself.
class BgSoundController : public Component {
  public:
    static constexpr const char* kTypeName = "BgSoundController";
    static void describe(FieldList<BgSoundController>& f);

    // The world's surviving music component, or nullptr before the first one woke.
    [[nodiscard]] static BgSoundController* Instance(World& world);

    void awake() override;
    void onDestroy() override;
};

} // namespace lg

#include "game/flow/LanguageChoice.h"

#include "engine/core/Language.h"
#include "engine/core/Log.h"
#include "engine/core/Prefs.h"
#include "engine/core/World.h"
#include "engine/render/Assets.h"
#include "game/flow/GrownUpsPanel.h"

#include <algorithm>

namespace lg {

void LanguageChoice::describe(FieldList<LanguageChoice>& f) {
    f.field("panel", &LanguageChoice::panel);
    f.method("NextLanguage", &LanguageChoice::NextLanguage);
}

std::string LanguageChoice::startLanguage(World& world, const std::string& commandLine,
                                          const std::string& system) {
    if (std::optional<std::string> given = languages::match(commandLine)) return *given;
    if (world.prefs().hasKey(languages::kPrefsKey))
        if (auto stored = languages::fromStoredCode(world.prefs().getInt(languages::kPrefsKey)))
            return *stored;
    return languages::match(system).value_or(languages::kFallback);
}

bool LanguageChoice::apply(World& world, const std::string& tag) {
    if (Result<void> set = world.assets().setLanguage(tag); !set) {
        world.log().error(set.error().describe() + "; the words stay in " + world.assets().language());
        return false;
    }
    world.log().info("language " + tag);
    return true;
}

void LanguageChoice::NextLanguage() {
    const auto all = languages::all();
    const std::string current = world().assets().language();
    auto at = std::find_if(all.begin(), all.end(), [&](const Language& l) { return current == l.tag; });
    const Language& next = at == all.end() || at + 1 == all.end() ? all.front() : *(at + 1);
    if (!apply(world(), next.tag)) return;
    world().prefs().setInt(languages::kPrefsKey, next.storedCode);
    if (Node* holder = panel.get())
        if (auto* grownUps = holder->get<GrownUpsPanel>()) grownUps->relabel();
}

} // namespace lg

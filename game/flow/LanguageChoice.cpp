/*
 * Picks the language to start in and steps through the shipped ones while the game runs.
 * NextLanguage only notes its choice in waitingFor_; update, called at once and then with the
 * frames, holds it until the font has arrived, applies it, stores it and has the GrownUpsPanel set
 * its texts again. If the font or the table fails, the choice is dropped and the stored preference
 * stays as it was.
 */
#include "game/flow/LanguageChoice.h"

#include "engine/core/Language.h"
#include "engine/core/Log.h"
#include "engine/core/Prefs.h"
#include "engine/core/World.h"
#include "engine/render/Assets.h"
#include "game/flow/GrownUpsPanel.h"

#include <algorithm>
#include <utility>

namespace lg {

void LanguageChoice::describe(FieldList<LanguageChoice>& f) {
    f.field("panel", &LanguageChoice::panel);
    f.method("NextLanguage", &LanguageChoice::NextLanguage);
}

std::string LanguageChoice::startLanguage(World& world, const std::string& commandLine,
                                          const std::string& system) {
    // A source that matches nothing falls through to the next, so an unknown stored code still
    // leads to the system's language or the fallback.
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
    const std::string current = waitingFor_.empty() ? world().assets().language() : waitingFor_;
    auto at = std::find_if(all.begin(), all.end(), [&](const Language& l) { return current == l.tag; });
    // The last language, or a current one not in the list, leads to the first.
    const Language& next = at == all.end() || at + 1 == all.end() ? all.front() : *(at + 1);
    waitingFor_ = next.tag;
    update();
}

void LanguageChoice::update() {
    // Words without their letters would draw as question marks: the language changes once its
    // font is here, and the page shows its wait meanwhile.
    if (waitingFor_.empty() || world().assets().fontArriving(waitingFor_)) return;
    // Emptied before anything can fail, so a missing font is logged once and not again on every
    // frame.
    const std::string tag = std::exchange(waitingFor_, {});
    if (!world().assets().fontHere(tag)) {
        world().log().error(world().assets().path(Assets::fontFile(tag)) +
                            " is not here; the words stay in " + world().assets().language());
        return;
    }
    if (!apply(world(), tag)) return;
    world().prefs().setInt(languages::kPrefsKey, languages::storedCode(tag));
    if (Node* holder = panel.get())
        if (auto* grownUps = holder->get<GrownUpsPanel>()) grownUps->relabel();
}

} // namespace lg

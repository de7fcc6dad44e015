#pragma once

#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Node.h"

#include <string>

namespace lg {

class World;

// The language of the game's words, on the grown-ups' panel: its pill shows the language's
// own name, and each press steps to the next shipped language, stores it with the
// preferences ("Language", the code of languages::all()); every text follows.
class LanguageChoice : public Component {
  public:
    static constexpr const char* kTypeName = "LanguageChoice";
    static void describe(FieldList<LanguageChoice>& f);

    NodeHandle panel; // the node of the GrownUpsPanel, whose own texts are set again too

    void update() override;

    // --- button handlers ------------------------------------------------------------------
    // Where the next language's font is still downloading (a page), it comes first.
    void NextLanguage();

    // The language to start in: `commandLine` (--lang) when given, else the stored choice,
    // else `system`.
    static std::string startLanguage(World& world, const std::string& commandLine, const std::string& system);
    // Switches the game's words to `tag` (every text with a key follows); false, with an
    // error line, when its table cannot be read.
    static bool apply(World& world, const std::string& tag);

  private:
    std::string waitingFor_; // the language chosen, until its font is here
};

} // namespace lg

#pragma once

#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Node.h"
#include "engine/core/Routine.h"

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

namespace lg {

class World;

// The loading screen between scenes. The scene that is left names the target in SceneName
// of the round's record (GameManager) and loads "LoadingScene"; this shows a loading display for three
// seconds, asks for an interstitial on the way unless the player comes from the main menu, then opens the
// target. With no target named (the game started here) it leads to the main menu, with no banner and no
// interstitial: nothing may advertise before the menu's privacy notice.
class LoadingScene : public Component {
  public:
    static constexpr const char* kTypeName = "LoadingScene";
    static void describe(FieldList<LoadingScene>& f);

    static constexpr const char* kHome = "MainMenu";

    // The display used when an ad may follow, and the plain one.
    NodeHandle laodingAd;
    NodeHandle loading;

    // Names the target and loads the loading scene (PreviousScene is the caller's to set).
    static void handOff(World& world, const std::string& target);

    void start() override;
    void update() override;

  private:
    float screenPixelsPerUnit() const;
    void readNextScene();
    const std::vector<std::string>& nextArt();
    Routine NextScene();
    bool fromMainMenu() const;
    bool mayAdvertise() const { return handedOff_ && !fromMainMenu(); }

    bool handedOff_ = false;
    std::vector<std::string> art_;            // the next scene's sprites
    std::optional<nlohmann::json> nextScene_; // its file's document, until the scene is prepared
    bool startedFrameOver_ = false;
    bool nextSceneRead_ = false;
    bool artListed_ = false;
    bool artUploaded_ = false;
    bool scenePrepared_ = false;
};

} // namespace lg

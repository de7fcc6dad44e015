#pragma once

#include <cstdint>
#include <string>

namespace lg {

class World;

// The one record of the round that crosses scene changes: the chosen dish, the station's
// one-way flags and its count of rubbed pieces, where the loading screen leads, and whether
// the selection may refresh itself. The world holds it (one per world, made on first use;
// scene loads do not touch it), so a new world starts a fresh round. Only the main thread
// reads and writes it, so nothing is locked.
class GameManager {
  public:
    [[nodiscard]] static GameManager& Instance(World& world);

    std::int32_t SelectionButton = 0; // the chosen dish 1..6; 0: none since the main menu opened
    bool matchStickCheck = false;     // the match has not been struck yet
    bool checkGrillPieces = false;    // pieces still go into the bowl, not onto the grill
    bool grillCheese = false;         // the crusher has not been used yet

    // Pieces whose rubbing is complete; the station sets it to 0 at every start.
    std::int32_t piecesCount = 0;

    // The scene the loading screen opens next, and the one that handed off when it says so
    // (empty again after every hand-off).
    std::string SceneName;
    std::string PreviousScene;

    // The selection may refresh its dish buttons; the settings panel clears it while open.
    bool selectionUpdateCheck = false;
};

} // namespace lg

#pragma once

#include <cstdint>

namespace lg {

// The one record that carries the player's progress across scene changes: the chosen dish
// and three one-way flags of the cooking station. Not a component: it is created on first
// use, never freed, and scene loads do not touch it. Scene scripts read and write the
// fields directly; only the main thread does, so nothing is locked.
class GameManager {
  public:
    static GameManager& Instance();

    GameManager(const GameManager&) = delete;
    GameManager& operator=(const GameManager&) = delete;

    std::int32_t SelectionButton = 0; // the chosen dish 1..6; 0: none since the main menu opened
    bool matchStickCheck = false;     // the match has not been struck yet
    bool checkGrillPieces = false;    // pieces still go into the bowl, not onto the grill
    bool grillCheese = false;         // the crusher has not been used yet

  private:
    GameManager() = default;
    static GameManager* instance_;
};

} // namespace lg

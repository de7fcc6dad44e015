#pragma once

#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Node.h"
#include "engine/core/Routine.h"
#include "engine/tween/Tween.h"

#include <string_view>
#include <vector>

namespace lg {

class GameManager;
struct Sprite;

// The cooking station: lays out the chosen dish and drives its preparation through the 21
// stages of station::stages() (docs/cooking-station.md). A drag controller calls a step
// handler when its tool arrives; each handler starts a routine that plays its animation and
// makes the next tool draggable; the watcher in update() notices the four moments when both
// pieces have finished a stage. The stage is never stored: it is told by which item carries a
// controller, the round's flags and the child counts of bowl, grill and plate.
class Making : public Component {
  public:
    static constexpr const char* kTypeName = "Making";
    static void describe(FieldList<Making>& f);

    // Utensils by slot (see docs/cooking-station.md).
    enum Slot {
        kBowl = 0,
        kTray = 1,
        kSauceBottle = 2,
        kPepper = 3,
        kSalt = 4,
        kCrusher = 5,
        kCheese = 6,
        kMatchBox = 7,
        kMatch = 8,
        kOnionPlate = 9,
        kClock = 11,
        kNextButton = 12,
    };
    static constexpr int kSlotCount = 13;

    std::vector<NodeHandle> objects;
    std::vector<NodeHandle> drumSticks;
    std::vector<NodeHandle> grills;
    std::vector<const Sprite*> BBQSprites;
    std::vector<const Sprite*> SaltnPepper;

    // --- step handlers, called by the drag controllers with the tool that arrived ---------
    void plateOut(Node& piece);
    void sauceBottlePour(Node& bottle);
    void pepper(Node& shaker);
    void salt(Node& shaker);
    void crusherOut(Node& cheese);
    void matchStick(Node& match);
    void grillFire(Node& match);
    void netPlaced(Node& net);
    void BBQPiecesOnGrill(Node& piece);
    void onionSpread(Node& plate);
    void childOnionPlate(Node& piece);

    // --- button handlers ------------------------------------------------------------------
    void tapCover();
    void nextButtonDown();
    void nextButtonUp();
    void homeBtn();

    // Takes the round's record from the world: the station reads it nowhere else.
    void awake() override;
    void start() override;
    // The progress watcher.
    void update() override;

    // The utensil in a slot (nullptr when the slot is empty or its object has gone).
    [[nodiscard]] Node* slot(int index) const;
    // The grill of the chosen dish: slot 0 for dishes 1 and 4, 1 for 2 and 5, 2 for 3 and 6.
    [[nodiscard]] Node* dishGrill() const;
    // 0, 1 or 2 for dishes 1 to 6; -1 for any other dish number.
    [[nodiscard]] static int grillGroup(int dish);

    // The round's record (the dish, the flags, the count of rubbed pieces).
    [[nodiscard]] GameManager& round() const { return *round_; }

    [[nodiscard]] bool checkBBQPiecesDone() const { return checkBBQPieces_; }
    [[nodiscard]] bool mixingDone() const { return mixingCheck_; }
    [[nodiscard]] bool piecesOnGrillDone() const { return pieceOnGrillCheck_; }
    [[nodiscard]] bool finalDishDone() const { return finalDish_; }

  private:
    // Scene start.
    void layOutDish(int dish);
    void attachToolControllers();

    // The timed sequences, each the list of steps it plays. A step handler starts the one
    // its tool begins; a step ends by making the next tool draggable.
    Routine slideInBowlAndTray();
    Routine showDefault();
    Routine flipCover(NodeHandle cover);
    Routine pourSauce(NodeHandle bottle);
    // The pepper and salt shakers, then `next` brings the following tool.
    Routine shake(NodeHandle shaker, Routine (Making::*next)());
    Routine bringSalt();
    Routine bringCrusher();
    Routine bringCheeseBack();
    Routine putCrusherAway();
    void startClock();
    Routine strikeMatch(NodeHandle match);
    Routine lightFire(NodeHandle match);
    void fadeOutFire();
    Routine placeNet(NodeHandle net, Vec2 place);
    Routine spreadOnions(NodeHandle plate);
    // Sends the onions onto the grill one after the other; the last flight.
    Tween flyOnionsTo(Node& grill);
    Routine BBQMaking();
    void roastingDone();
    void roastStep();
    // Moves a piece onto its slot marker (its name followed by `marker`) inside its container.
    void settle(Node& piece, std::string_view marker);

    // The four tests of the watcher, and what follows each.
    void watchPiecesInBowl();
    void watchRubbingDone();
    void watchPiecesOnGrill();
    void watchDishPlated();
    Routine piecesInBowl();
    Routine rubbingDone();
    Routine piecesOnGrill();
    void dishPlated();

    bool checkBBQPieces_ = false;
    bool mixingCheck_ = false;
    bool pieceOnGrillCheck_ = false;
    bool finalDish_ = false;
    NodeHandle piecesCheck_;
    GameManager* round_ = nullptr;
};

} // namespace lg

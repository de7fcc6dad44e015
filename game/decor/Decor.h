#pragma once

#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Node.h"

#include <vector>

namespace lg {

struct Sprite;

// The decoration scene: the finished plate arrives from the cooking station and the player
// dresses the table with a drink, a napkin, a salad and a sauce, each button cycling through
// five variants. Once every kind has been chosen the done button shows; done clears the
// buttons, grows "replay" in and rewards the player with stars.
class Decor : public Component {
  public:
    static constexpr const char* kTypeName = "Decor";
    static void describe(FieldList<Decor>& f);

    // Slots of decoratoinIngredients.
    enum Slot { kNapkinSlot = 0, kDrinkSlot = 1, kSauceSlot = 2, kSaladSlot = 3 };
    static constexpr int kSlotCount = 4;
    // Each list cycles through this many variants.
    static constexpr int kVariants = 5;

    // The variant shown per kind (1 to 5); 0 before the first press and after the fifth.
    // Reset at every scene start, so the scene file does not set them.
    int drinkButton = 0;
    int napkinButton = 0;
    int saladButton = 0;
    int sauceButton = 0;

    std::vector<const Sprite*> drinkSprites;
    std::vector<const Sprite*> napkinSprites;
    std::vector<const Sprite*> saladSprites;
    std::vector<const Sprite*> sauceSprites;
    // Slot 0 the napkin, 1 the drink, 2 the sauce, 3 the salad.
    std::vector<NodeHandle> decoratoinIngredients;

    // Each kind has been chosen at least once; the done button has been shown.
    bool drinksCheck = false;
    bool napkinCheck = false;
    bool saladCheck = false;
    bool sauceCheck = false;
    bool allButtonsPressCheck = false;

    NodeHandle gridButtons;
    NodeHandle doneButton;
    // Shown once the reward has played.
    NodeHandle iconad;

    // --- button handlers ------------------------------------------------------------------
    // 1 the drink, 2 the napkin, 3 the salad, 4 the sauce.
    void decorButtons(int num);
    void doneBtn();
    void homeBtn();
    void replayBtn();

    void start() override;
    // Shows the done button once every kind has been chosen.
    void update() override;

  private:
    // What one decoration button works on.
    struct Kind {
        int Decor::*counter;
        std::vector<const Sprite*> Decor::*sprites;
        int slot;
        bool Decor::*chosen;
    };
    // The kind of a button number, or nullptr.
    static const Kind* kindOf(int num);

    void resetProgress();
    void takeOverPlate();
    void showNextVariant(const Kind& kind);
    void rewardGrown();
    bool everyKindChosen() const { return sauceCheck && saladCheck && drinksCheck && napkinCheck; }
};

} // namespace lg

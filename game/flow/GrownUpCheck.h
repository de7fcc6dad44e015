#pragma once

#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Math.h"
#include "engine/core/Node.h"
#include "game/outside/GrownUpGate.h"

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace lg {

class StringTable;
class World;

// The grown-up check in front of everything a child must not do alone: every link out of
// the game and the answer on personalised ads. It asks for three numbers written in words
// ("Tap the numbers: seven, two, nine") on ten big keys in shuffled places, new numbers
// every time: seconds for an adult, out of reach for a child who cannot read yet. A wrong
// key, a tap beside the keys, the close button, the back key or 20 s without an answer
// close it with nothing done; three of those in a row keep it shut for a minute, in every
// scene.
class GrownUpCheck : public GrownUpGate {
  public:
    static constexpr const char* kTypeName = "GrownUpCheck";
    static void describe(FieldList<GrownUpCheck>& f);

    static constexpr int kDigits = 3;
    static constexpr double kAnswerSeconds = 20;
    static constexpr int kMissesBeforeHold = 3;
    static constexpr double kHoldSeconds = 60;

    // "seven, two, nine", in the table's number words: never digits, which a child who
    // cannot read yet could match to the keys.
    [[nodiscard]] static std::string inWords(const StringTable& strings,
                                             const std::array<int, kDigits>& digits);
    // Whether the scene's own back-key rules see this frame's back key: not when it did not
    // go down, nor when a grown-up check was up, which the key closes with nothing done.
    [[nodiscard]] static bool backKeyForScene(World& world);

    NodeHandle panel;             // inactive while the check is closed
    NodeHandle question;          // a Text: "Tap the numbers: ..."
    NodeHandle entered;           // a Text: the numbers tapped so far
    std::vector<NodeHandle> keys; // key i shows digit i; their places in the scene are the pad's
    NodeHandle trusted;           // optional: while it is shown, no check is needed

    void awake() override;
    void update() override;

    // --- button handlers ------------------------------------------------------------------
    void digit(int tapped);
    // The close button and a tap beside the keys.
    void cancel();

    [[nodiscard]] bool isOpen() const;
    [[nodiscard]] bool heldClosed() const;

  private:
    [[nodiscard]] static GrownUpCheck* inScene(World& world);
    // Closes an open check with the back key; true when the key was this check's (also for
    // whoever asks again in the same frame).
    bool takeBackKey();
    // Runs `then` once a grown-up has passed, or at once while the trusted panel (the
    // grown-ups' own) is up. Nothing runs when the check fails, times out or is held closed.
    void request(std::function<void()> then) override;
    void open();
    void end(bool passed);
    void pickNumbers();
    void shuffleKeys();
    void showEntered();
    void hideBannerWhileOpen();
    void restoreBanner();

    std::vector<Vec3> places_;
    std::array<int, kDigits> answer_{};
    int answered_ = 0;
    double openedAt_ = 0;
    bool bannerWasShown_ = false;
    std::function<void()> then_;
    std::optional<std::uint64_t> backTakenInFrame_;

    // The misses are kept by the world across scenes, like the child holding the phone.
    struct Misses {
        int inARow = 0;
        double heldUntil = -1;
    };
    [[nodiscard]] Misses& misses() const;
};

} // namespace lg

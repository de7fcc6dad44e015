/*
 * Shows the play settings as pairs of on/off buttons and stepped level texts, and stores and
 * applies each press at once. Open() reads the current options before the page appears. The on/off
 * and step handlers copy options_, alter one entry of the copy and pass it to change(), which
 * writes, clamps, applies and redraws. The two enums double as indexes into the button and text
 * lists, so their order must match the lists set up in the scene.
 */
#include "game/flow/AccessPanel.h"

#include "engine/core/World.h"
#include "engine/render/Assets.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Text.h"
#include "game/flow/GrownUpCheck.h"

#include <cstdio>
#include <string>

namespace lg {

namespace {

// Returns a reference so that the same mapping reads for the display and writes for a press.
// Numbers outside the enum land on calmScreen, so callers check the range first.
bool& flag(AccessOptions& o, int choice) {
    switch (choice) {
    case AccessPanel::SwitchPlay:
        return o.switchPlay;
    case AccessPanel::SwitchByScreen:
        return o.switchByScreen;
    case AccessPanel::BigTargets:
        return o.bigTargets;
    case AccessPanel::ForgivingDrag:
        return o.forgivingDrag;
    default:
        return o.calmScreen;
    }
}

// Works like flag(): effectsVolume is the catch-all, so step() rejects other numbers before it
// gets here.
int& level(AccessOptions& o, int which) {
    switch (which) {
    case AccessPanel::SwitchPace:
        return o.switchPaceMs;
    case AccessPanel::MusicVolume:
        return o.musicVolume;
    default:
        return o.effectsVolume;
    }
}

// "2.5 s" or "2,5 s", "100 %" or "%100": the language's own way.
std::string levelWords(const StringTable& strings, const AccessOptions& o, int which) {
    if (which == AccessPanel::SwitchPace) {
        char seconds[16];
        // %g drops trailing zeros: 2500 ms becomes "2.5" and 2000 ms becomes "2", which has no
        // point to replace.
        std::snprintf(seconds, sizeof seconds, "%g", o.switchPaceMs / 1000.0);
        std::string number = seconds;
        if (const std::size_t point = number.find('.'); point != std::string::npos)
            number.replace(point, 1, strings.text("number.decimalSeparator"));
        return StringTable::format(strings.text("playSettings.seconds"), {{"n", number}});
    }
    const int volume = which == AccessPanel::MusicVolume ? o.musicVolume : o.effectsVolume;
    return StringTable::format(strings.text("playSettings.percent"), {{"n", std::to_string(volume)}});
}

void setFaded(const NodeHandle& button, bool faded) {
    if (Node* n = button.get())
        if (SpriteRenderer* sprite = n->get<SpriteRenderer>())
            sprite->setColor(faded ? Color{1, 1, 1, 0.35f} : Color{1, 1, 1, 1});
}

} // namespace

void AccessPanel::describe(FieldList<AccessPanel>& f) {
    f.field("panel", &AccessPanel::panel);
    f.field("onButtons", &AccessPanel::onButtons);
    f.field("offButtons", &AccessPanel::offButtons);
    f.field("levels", &AccessPanel::levels);
    f.method("Open", &AccessPanel::Open);
    f.method("Close", &AccessPanel::Close);
    f.method("TurnOn", &AccessPanel::TurnOn);
    f.method("TurnOff", &AccessPanel::TurnOff);
    f.method("StepDown", &AccessPanel::StepDown);
    f.method("StepUp", &AccessPanel::StepUp);
}

bool AccessPanel::isOpen() const {
    Node* p = panel.get();
    return p && p->activeInHierarchy();
}

// From the grown-ups' panel no second check is asked; from anywhere else it is.
void AccessPanel::Open() {
    GrownUpCheck::ask(world(), [this] { show(); });
}

void AccessPanel::show() {
    // Read again at each opening and drawn before the panel appears, so the page does not come up
    // with old values.
    options_ = AccessOptions::current(world());
    showOptions();
    if (Node* p = panel.get()) p->setActive(true);
}

void AccessPanel::Close() {
    if (Node* p = panel.get()) p->setActive(false);
}

void AccessPanel::TurnOn(int choice) {
    choose(choice, true);
}

void AccessPanel::TurnOff(int choice) {
    choose(choice, false);
}

void AccessPanel::StepDown(int which) {
    step(which, -1);
}

void AccessPanel::StepUp(int which) {
    step(which, 1);
}

void AccessPanel::choose(int choice, bool on) {
    if (choice < 0 || choice >= kChoices) return;
    AccessOptions wanted = options_;
    flag(wanted, choice) = on;
    change(wanted);
}

void AccessPanel::step(int which, int steps) {
    if (which < 0 || which >= kLevels) return;
    AccessOptions wanted = options_;
    // At 80 a step down gives 80 + -1 * 10 = 70. The result may leave the allowed range here;
    // change() clamps it.
    level(wanted, which) += steps * (which == SwitchPace ? kPaceStepMs : kVolumeStep);
    change(wanted);
}

void AccessPanel::change(const AccessOptions& wanted) {
    if (!isOpen()) return; // its buttons only work while a grown-up has it open
    // options_ must still hold the previous values here, because write() is given both; only then
    // does the clamped copy replace it.
    wanted.write(world().prefs(), options_);
    options_ = wanted.clamped();
    options_.apply(world());
    showOptions();
}

void AccessPanel::showOptions() {
    for (int choice = 0; choice < kChoices; ++choice) {
        const bool on = flag(options_, choice);
        // The chosen side stays bright and the other fades; a list shorter than the enum just
        // leaves the remaining choices undrawn.
        if (choice < static_cast<int>(onButtons.size())) setFaded(onButtons[choice], !on);
        if (choice < static_cast<int>(offButtons.size())) setFaded(offButtons[choice], on);
    }
    for (int which = 0; which < kLevels && which < static_cast<int>(levels.size()); ++which)
        if (Node* n = levels[which].get())
            if (Text* text = n->get<Text>())
                text->setText(levelWords(world().assets().strings(), options_, which));
}

} // namespace lg

/*
 * Runs a panel that opens once the grown-up check is passed and shows a stored consent answer
 * beside a paged notice. GrownUps hands the check a callback; show then hides the banner, fills
 * the texts and activates the panel last, and Close brings the banner back if show had hidden it.
 * The button handlers redraw through showPage and showConsent, which read the string table and the
 * preferences afresh, so relabel only has to call both after a language change.
 */
#include "game/flow/GrownUpsPanel.h"

#include "engine/core/Prefs.h"
#include "engine/core/World.h"
#include "engine/render/Assets.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Text.h"
#include "game/ads/MobAdsNetwork.h"
#include "game/flow/GrownUpCheck.h"
#include "game/flow/MainMenu.h"
#include "game/outside/WayOut.h"

#include <algorithm>

namespace lg {

namespace {

// An empty handle or a node without a Text is skipped, so a label missing from the scene stops
// nothing else.
void setText(const NodeHandle& holder, std::string words) {
    if (Node* n = holder.get())
        if (Text* text = n->get<Text>()) text->setText(std::move(words));
}

// Only the sprite's opacity changes, to 40 %; the button itself is not disabled here, so the faded
// answer can still be pressed.
void setFaded(const NodeHandle& button, bool faded) {
    if (Node* n = button.get())
        if (SpriteRenderer* sprite = n->get<SpriteRenderer>())
            sprite->setColor(faded ? Color{1, 1, 1, 0.4f} : Color{1, 1, 1, 1});
}

} // namespace

void GrownUpsPanel::describe(FieldList<GrownUpsPanel>& f) {
    f.field("panel", &GrownUpsPanel::panel);
    f.field("noticeTitle", &GrownUpsPanel::noticeTitle);
    f.field("notice", &GrownUpsPanel::notice);
    f.field("pageNumber", &GrownUpsPanel::pageNumber);
    f.field("noticePages", &GrownUpsPanel::noticePages);
    f.field("consentYes", &GrownUpsPanel::consentYes);
    f.field("consentNo", &GrownUpsPanel::consentNo);
    f.field("consentNow", &GrownUpsPanel::consentNow);
    f.method("GrownUps", &GrownUpsPanel::GrownUps);
    f.method("Close", &GrownUpsPanel::Close);
    f.method("ConsentYes", &GrownUpsPanel::ConsentYes);
    f.method("ConsentNo", &GrownUpsPanel::ConsentNo);
    f.method("WebPage", &GrownUpsPanel::WebPage);
    f.method("RateGame", &GrownUpsPanel::RateGame);
    f.method("NextPage", &GrownUpsPanel::NextPage);
    f.method("PreviousPage", &GrownUpsPanel::PreviousPage);
}

void GrownUpsPanel::awake() {
    links_ = PageLinks::read(world());
}

bool GrownUpsPanel::isOpen() const {
    Node* p = panel.get();
    return p && p->activeSelf();
}

void GrownUpsPanel::GrownUps() {
    GrownUpCheck::ask(world(), [this] { show(); });
}

void GrownUpsPanel::show() {
    // The banner is already hidden while the panel is up, so a second run could note it as not
    // shown and Close would then leave it hidden.
    if (isOpen()) return;
    MobAdsNetwork* ads = MobAdsNetwork::instance(world());
    bannerWasShown_ = ads && ads->hasBannerView() && ads->statusOfBanner == BannerStatus::Show;
    if (bannerWasShown_) ads->HideBanner(); // it would cover the panel's heading
    showPage(0);
    showConsent();
    if (Node* p = panel.get()) p->setActive(true);
}

void GrownUpsPanel::Close() {
    if (Node* p = panel.get()) p->setActive(false);
    if (MobAdsNetwork* ads = MobAdsNetwork::instance(world()); ads && bannerWasShown_) ads->ShowBanner();
    bannerWasShown_ = false;
}

void GrownUpsPanel::ConsentYes() {
    answer(1);
}

void GrownUpsPanel::ConsentNo() {
    answer(0);
}

// Kept where the main menu's consent panel keeps it; the panel is behind the check already.
void GrownUpsPanel::answer(int consent) {
    // A press that arrives while the panel is closed stores nothing.
    if (!isOpen()) return;
    world().prefs().setInt(MainMenu::kConsentKey, consent);
    showConsent();
}

void GrownUpsPanel::WebPage() {
    if (isOpen() && !links_.webPage.empty()) WayOut::open(world(), links_.webPage);
}

void GrownUpsPanel::RateGame() {
    if (isOpen() && !links_.storePage.empty()) WayOut::open(world(), links_.storePage);
}

void GrownUpsPanel::relabel() {
    showPage(page_);
    showConsent();
}

void GrownUpsPanel::NextPage() {
    showPage(page_ + 1);
}

void GrownUpsPanel::PreviousPage() {
    showPage(page_ - 1);
}

void GrownUpsPanel::showPage(int page) {
    const int pages = static_cast<int>(noticePages.size());
    // With no pages the clamp below would get an upper bound of -1, under its lower one, which
    // std::clamp does not allow.
    if (pages == 0) return;
    // NextPage and PreviousPage rely on this clamp: with 3 pages, asking for 3 stays on 2, and
    // asking for -1 stays on 0.
    page_ = std::clamp(page, 0, pages - 1);
    const StringTable& strings = world().assets().strings();
    const std::string text = strings.text(noticePages[static_cast<std::size_t>(page_)]);
    // Without a line break find gives npos, which min cuts to the text's length: the whole text
    // becomes the title and the notice is emptied. "Ads\nWe show" gives 3, so the title is "Ads"
    // and the rest starts at 4.
    const std::size_t titleEnd = std::min(text.find('\n'), text.size());
    setText(noticeTitle, text.substr(0, titleEnd));
    setText(notice, titleEnd < text.size() ? text.substr(titleEnd + 1) : "");
    setText(pageNumber,
            StringTable::format(strings.text("grownUps.pageNumber"),
                                {{"page", std::to_string(page_ + 1)}, {"pages", std::to_string(pages)}}));
}

void GrownUpsPanel::showConsent() {
    const Prefs& prefs = world().prefs();
    const bool answered = prefs.hasKey(MainMenu::kConsentKey);
    // Any stored value other than 1 counts as a no; a missing key is neither, and then both
    // buttons stay at full strength.
    const bool yes = answered && prefs.getInt(MainMenu::kConsentKey) == 1;
    setFaded(consentYes, answered && !yes);
    setFaded(consentNo, answered && yes);
    setText(consentNow, world().assets().strings().text(!answered ? "grownUps.consentNone"
                                                        : yes     ? "grownUps.consentYes"
                                                                  : "grownUps.consentNo"));
}

} // namespace lg

#pragma once

#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Node.h"
#include "game/flow/PageLinks.h"

#include <string>
#include <vector>

namespace lg {

// The grown-ups' panel, behind the settings gear and the grown-up check: the answer on
// personalised ads, which a parent can change at any time, the privacy notice in pages
// (shipped in the game, so it reads offline), and the web page and rating links. While it
// is up the check lets its links through: the adult has just passed it.
class GrownUpsPanel : public Component {
  public:
    static constexpr const char* kTypeName = "GrownUpsPanel";
    static void describe(FieldList<GrownUpsPanel>& f);

    NodeHandle panel;                     // inactive while closed
    NodeHandle noticeTitle;               // a Text: the first line of the page
    NodeHandle notice;                    // a Text: the rest of the page
    NodeHandle pageNumber;                // a Text: "1 / 3"
    std::vector<std::string> noticePages; // string keys; each page: its title, a line break, its text
    NodeHandle consentYes;                // the two answer buttons; the one not chosen is drawn faded
    NodeHandle consentNo;
    NodeHandle consentNow; // a Text saying the stored answer

    void awake() override;

    // --- button handlers ------------------------------------------------------------------
    // The settings panel's grown-ups button: opens the panel once the check is passed.
    void GrownUps();
    void Close();
    void ConsentYes();
    void ConsentNo();
    void WebPage();
    void RateGame();
    void NextPage();
    void PreviousPage();

    bool isOpen() const;
    int page() const { return page_; }
    // The texts the panel sets, again in the current language.
    void relabel();

  private:
    void show();
    void answer(int consent);
    void showPage(int page);
    void showConsent();

    PageLinks links_;
    int page_ = 0;
    bool bannerWasShown_ = false;
};

} // namespace lg

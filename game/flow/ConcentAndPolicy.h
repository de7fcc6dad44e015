#pragma once

#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Node.h"

namespace lg {

// The parent's answer on personalised ads (the consent panel's accept and decline, behind the
// grown-up check) and a privacy panel of its own, during which the banner is hidden.
class ConcentAndPolicy : public Component {
  public:
    static constexpr const char* kTypeName = "ConcentAndPolicy";
    static void describe(FieldList<ConcentAndPolicy>& f);

    NodeHandle consentPanel;
    NodeHandle privacyPanel;

    // --- button handlers ------------------------------------------------------------------
    void Accept();
    void Decline();
    void ShowPrivacy();
    void PrivacyOkay();

  private:
    void answer(int consent);
    static void setShown(const NodeHandle& panel, bool shown);
};

} // namespace lg

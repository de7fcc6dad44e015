/*
 * Counts rewarded successes and failures and writes each new total into its label. The two
 * counters change only in the reward methods, which raise the number before showing it, so the
 * label includes the latest result.
 */
#include "game/ads/AdsCallingScript.h"

#include "engine/render/Text.h"

#include <string>

namespace lg {

void AdsCallingScript::describe(FieldList<AdsCallingScript>& f) {
    // The strings repeat the members' exact spelling; renaming a member does not change its
    // string.
    f.field("success", &AdsCallingScript::success);
    f.field("fails", &AdsCallingScript::fails);
    f.field("successCount", &AdsCallingScript::successCount);
    f.field("failCOunt", &AdsCallingScript::failCOunt);
    f.method("InitializeAds", &AdsCallingScript::InitializeAds);
    f.method("RewardSuccessfull", &AdsCallingScript::RewardSuccessfull);
    f.method("RewardFailed", &AdsCallingScript::RewardFailed);
    f.method("ShowIntersitial", &AdsCallingScript::ShowIntersitial);
    f.method("ShowBanner", &AdsCallingScript::ShowBanner);
    f.method("HideBanner", &AdsCallingScript::HideBanner);
    f.method("ShowRewardedAd", &AdsCallingScript::ShowRewardedAd);
}

// An unset label, or a node without a Text, is skipped, so the counting goes on without the
// display.
void AdsCallingScript::show(const NodeHandle& label, const std::string& text) {
    if (Text* t = label ? label->get<Text>() : nullptr) t->setText(text);
}

void AdsCallingScript::InitializeAds() {
    show(successCount, "0");
    show(failCOunt, "0");
}

void AdsCallingScript::RewardSuccessfull() {
    ++success;
    show(successCount, std::to_string(success));
}

void AdsCallingScript::RewardFailed() {
    ++fails;
    show(failCOunt, std::to_string(fails));
}

} // namespace lg

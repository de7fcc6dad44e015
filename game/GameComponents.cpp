/*
 * Fills a ComponentRegistry with the game's own component classes, one add call per class, so that
 * code holding the registry can work with them without including their headers. The includes above
 * the function bring in each class used as a template argument, so a new component needs both its
 * include and its add line. No call uses the result of another, and the function keeps no state of
 * its own: everything goes into the registry passed in.
 */
#include "game/GameComponents.h"

#include "engine/scene/ComponentRegistry.h"
#include "game/access/SwitchControl.h"
#include "game/ads/AdsCallingScript.h"
#include "game/ads/MobAdsNetwork.h"
#include "game/autoplay/Autoplayer.h"
#include "game/autoplay/Monkey.h"
#include "game/cooking/BBQDrag.h"
#include "game/cooking/CheeseDrag.h"
#include "game/cooking/Drag.h"
#include "game/cooking/GestureHint.h"
#include "game/cooking/Making.h"
#include "game/cooking/Making_Drag.h"
#include "game/cooking/PathHint.h"
#include "game/cooking/Wiggle.h"
#include "game/decor/Decor.h"
#include "game/demo/DemoBackdrop.h"
#include "game/demo/DemoCelebration.h"
#include "game/demo/DemoDrag.h"
#include "game/demo/DemoSequence.h"
#include "game/demo/DemoTween.h"
#include "game/effects/ArrowEffect.h"
#include "game/effects/BlinkEffect.h"
#include "game/effects/ButtonEffect.h"
#include "game/effects/DownArrowEffect.h"
#include "game/effects/LeftArrowEffect.h"
#include "game/effects/LoopRotate.h"
#include "game/effects/Rotation.h"
#include "game/effects/ScaleBtnEffect.h"
#include "game/effects/ScrollScript.h"
#include "game/effects/SlideEffect.h"
#include "game/effects/bgScrollling.h"
#include "game/flow/AccessPanel.h"
#include "game/flow/BgSoundController.h"
#include "game/flow/CarouselSpacing.h"
#include "game/flow/ConcentAndPolicy.h"
#include "game/flow/ExitDialog.h"
#include "game/flow/GoToNextSceneDirect.h"
#include "game/flow/GrownUpCheck.h"
#include "game/flow/GrownUpsPanel.h"
#include "game/flow/LanguageChoice.h"
#include "game/flow/LoadingScene.h"
#include "game/flow/MainMenu.h"
#include "game/flow/PlateShowcase.h"
#include "game/flow/SelectionController.h"
#include "game/flow/SelectionScene.h"
#include "game/flow/TimeHandler.h"
#include "game/flow/settingPanel.h"
#include "game/gallery/Fridge.h"
#include "game/gallery/PlateCamera.h"
#include "game/review/AdPreview.h"

namespace lg {

void registerGameComponents(ComponentRegistry& registry) {
    registry.add<DemoBackdrop>();
    registry.add<DemoCelebration>();
    registry.add<DemoDrag>();
    registry.add<DemoSequence>();
    registry.add<DemoTween>();
    registry.add<MobAdsNetwork>();
    registry.add<AdsCallingScript>();
    registry.add<AdPreview>();
    registry.add<Autoplayer>();
    // Its one described field is switchForced. The carried item, the targets and the highlight are
    // built up while it runs, and awake() adds its two FocusRing components to the same node.
    registry.add<SwitchControl>();
    registry.add<Monkey>();
    // Switch play looks this one up by type on the node named "Making"; when it is there, the
    // targets come from the station's current stage instead of the buttons and dishes.
    registry.add<Making>();
    registry.add<Making_Drag>();
    // While a piece is being rubbed, SwitchControl checks that its node still has this component
    // or CheeseDrag; once both are gone, the rubbing ends.
    registry.add<BBQDrag>();
    registry.add<CheeseDrag>();
    registry.add<Drag>();
    registry.add<PathHint>();
    registry.add<GestureHint>();
    registry.add<Wiggle>();
    registry.add<LoadingScene>();
    registry.add<PlateShowcase>();
    registry.add<Decor>();
    registry.add<PlateCamera>();
    registry.add<Fridge>();
    registry.add<GoToNextSceneDirect>();
    registry.add<MainMenu>();
    registry.add<ConcentAndPolicy>();
    registry.add<SelectionScene>();
    registry.add<CarouselSpacing>();
    registry.add<SelectionController>();
    registry.add<ExitDialog>();
    registry.add<settingPanel>();
    // SwitchControl tells an open grown-ups' panel by its node's name, such as "grownUpsPanel",
    // not by component type, so renaming such a node changes what it finds.
    registry.add<GrownUpCheck>();
    registry.add<GrownUpsPanel>();
    registry.add<LanguageChoice>();
    registry.add<AccessPanel>();
    registry.add<BgSoundController>();
    registry.add<TimeHandler>();
    // From here to the end are the classes from game/effects.
    registry.add<ArrowEffect>();
    registry.add<BlinkEffect>();
    registry.add<ButtonEffect>();
    registry.add<DownArrowEffect>();
    registry.add<LeftArrowEffect>();
    registry.add<LoopRotate>();
    registry.add<Rotation>();
    registry.add<ScaleBtnEffect>();
    registry.add<ScrollScript>();
    registry.add<SlideEffect>();
    registry.add<bgScrollling>();
}

} // namespace lg

/*
 * Registers the engine's built-in components, which makes their type names and described fields
 * available to whoever looks them up in the registry.
 */
#include "engine/audio/SoundSource.h"
#include "engine/input/BoxCollider.h"
#include "engine/render/Animator.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/ShineEffect.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Text.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/Anchor.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollBar.h"
#include "engine/ui/ScrollView.h"

namespace lg {

// The order of the calls does not matter while the type names differ. Registering a class again
// replaces its entry under the same name.
void registerEngineComponents(ComponentRegistry& registry) {
    registry.add<SpriteRenderer>();
    registry.add<BoxCollider>();
    registry.add<Button>();
    registry.add<ScrollView>();
    registry.add<ScrollBar>();
    registry.add<Anchor>();
    registry.add<SoundSource>();
    registry.add<Text>();
    registry.add<ParticleSystem>();
    registry.add<Animator>();
    registry.add<ShineEffect>();
}

} // namespace lg

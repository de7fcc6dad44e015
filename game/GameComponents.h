#pragma once

namespace lg {

class ComponentRegistry;

// Registers every game component class a scene file may name. The one list of them.
void registerGameComponents(ComponentRegistry& registry);

} // namespace lg

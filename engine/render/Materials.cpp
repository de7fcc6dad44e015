/*
 * Keeps one offset per material name; looking up an unknown name gives zero and adds no entry.
 */
#include "engine/render/Materials.h"

namespace lg {

Vec2 Materials::offset(std::string_view material) const {
    auto it = offsets_.find(material);
    return it == offsets_.end() ? Vec2{} : it->second;
}

void Materials::setOffset(const std::string& material, Vec2 offset) {
    offsets_[material] = offset;
}

} // namespace lg

/*
 * Keeps copies of pictures in a map by name, so saving under a used name replaces the picture and
 * the caller's own image stays independent.
 */
#include "platform/headless/MemoryPhotoStore.h"

namespace lg::platform {

std::string MemoryPhotoStore::save(const std::string& name, const Image& picture) {
    if (!validName(name)) return "\"" + name + "\" is not a picture name";
    if (!picture.valid()) return name + ": the picture has no pixels";
    pictures_[name] = picture;
    return {};
}

std::vector<std::string> MemoryPhotoStore::list() const {
    std::vector<std::string> names;
    // The map is ordered by name, so the list comes out sorted.
    for (const auto& [name, picture] : pictures_)
        names.push_back(name);
    return names;
}

bool MemoryPhotoStore::load(const std::string& name, Image& out, std::string& error) const {
    auto found = pictures_.find(name);
    if (found == pictures_.end()) {
        error = name + ": there is no such picture";
        return false;
    }
    // Written only on success; a missing name leaves out untouched.
    out = found->second;
    return true;
}

} // namespace lg::platform

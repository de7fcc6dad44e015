/*
 * Keeps whole images in a map by name; save checks the name and the pixels before it touches the
 * map, so a refused save leaves an earlier picture as it was.
 */
#include "platform/headless/MemoryPhotoStore.h"

namespace lg::platform {

Result<void> MemoryPhotoStore::save(const std::string& name, const Image& picture) {
    if (!validName(name)) return Error{{}, {}, "\"" + name + "\" is not a picture name"};
    if (!picture.valid()) return Error{name, {}, "the picture has no pixels"};
    pictures_[name] = picture;
    return {};
}

// Names come in the map's sorted order, whatever the order of saving.
std::vector<std::string> MemoryPhotoStore::list() const {
    std::vector<std::string> names;
    for (const auto& [name, picture] : pictures_)
        names.push_back(name);
    return names;
}

Result<Image> MemoryPhotoStore::load(const std::string& name) const {
    auto found = pictures_.find(name);
    if (found == pictures_.end()) return Error{name, {}, "there is no such picture"};
    return found->second;
}

} // namespace lg::platform

/*
 * Keeps the pictures in one map that answers every read, and mirrors saves and removals to a shelf
 * that answers later. The state decides what reaches the shelf: while loading, saves stay in the
 * map and removals are noted by name; opened() then merges both sides and sends what waited; after
 * unavailable() no more changes are sent. Whichever of those two answers comes first settles the
 * state, and a later one is ignored.
 */
#include "platform/web/logic/LastingPhotoStore.h"

#include "platform/headless/PngCodec.h"

#include <algorithm>

namespace lg::platform {

namespace {

constexpr const char* kExtension = ".png";

// The picture's name for a shelf key, or empty when the key is not one of ours.
std::string nameOf(const std::string& key) {
    const std::string extension = kExtension;
    // A key of the extension alone is refused too, as it would leave an empty name.
    if (key.size() <= extension.size() ||
        key.compare(key.size() - extension.size(), extension.size(), extension) != 0)
        return {};
    std::string name = key.substr(0, key.size() - extension.size());
    return PhotoStore::validName(name) ? name : std::string();
}

} // namespace

LastingPhotoStore::LastingPhotoStore(std::unique_ptr<PhotoShelf> shelf, ErrorLine error)
    : shelf_(std::move(shelf)), error_(std::move(error)) {
    // Last in the constructor, with every field already set, so a shelf may answer from inside
    // open().
    shelf_->open(*this);
}

Result<void> LastingPhotoStore::save(const std::string& name, const Image& picture) {
    if (!validName(name)) return Error{{}, {}, "\"" + name + "\" is not a picture name"};
    std::vector<std::uint8_t> png = encodePng(picture);
    if (png.empty()) return Error{keyOf(name), {}, "the picture has no pixels"};
    const std::vector<std::uint8_t>& kept = pictures_[name] = std::move(png);
    // A name removed and then saved again while loading must not be erased from the shelf by
    // opened().
    std::erase(removedWhileLoading_, name);
    if (state_ == State::Open) shelf_->put(keyOf(name), kept);
    return {};
}

std::vector<std::string> LastingPhotoStore::list() const {
    std::vector<std::string> names;
    for (const auto& [name, png] : pictures_)
        names.push_back(name);
    return names;
}

Result<Image> LastingPhotoStore::load(const std::string& name) const {
    auto found = pictures_.find(name);
    if (found == pictures_.end()) return Error{keyOf(name), {}, "there is no such picture"};
    Result<Image> picture = decodePng(found->second);
    if (!picture) return Error{keyOf(name), {}, picture.error().what};
    return picture;
}

Result<void> LastingPhotoStore::remove(const std::string& name) {
    if (!validName(name)) return {};
    const bool held = pictures_.erase(name) > 0;
    switch (state_) {
    case State::Loading: // it may be among those still on their way
        removedWhileLoading_.push_back(name);
        break;
    case State::Open:
        if (held) shelf_->erase(keyOf(name));
        break;
    case State::Unavailable:
        break;
    }
    return {};
}

void LastingPhotoStore::opened(const Kept& kept) {
    if (state_ != State::Loading) return;
    state_ = State::Open;
    // Taken before the merge, so that only the pictures saved while loading are put on the shelf,
    // not those just read from it.
    std::vector<std::string> ofThisVisit = list();
    for (const auto& [key, png] : kept) {
        const std::string name = nameOf(key);
        if (name.empty() || pictures_.count(name) ||
            std::find(removedWhileLoading_.begin(), removedWhileLoading_.end(), name) !=
                removedWhileLoading_.end())
            continue;
        pictures_[name] = png;
    }
    // No name is both erased here and put below: save() takes it off this list, and remove() takes
    // it out of the map.
    for (const std::string& name : removedWhileLoading_)
        shelf_->erase(keyOf(name));
    removedWhileLoading_.clear();
    for (const std::string& name : ofThisVisit)
        shelf_->put(keyOf(name), pictures_[name]);
}

void LastingPhotoStore::unavailable(const std::string& reason) {
    if (state_ != State::Loading) return;
    state_ = State::Unavailable;
    removedWhileLoading_.clear();
    error_("the page's photo store cannot be opened: " + reason +
           "; the plates' photos last for this visit only");
}

void LastingPhotoStore::refused(const std::string& key, const std::string& reason) {
    // After a removal the map no longer holds the name, so a refused erase says nothing of
    // lasting, unless the picture was saved again since.
    error_("the page's photo store refused " + key + ": " + reason +
           (pictures_.count(nameOf(key)) ? "; it lasts for this visit only" : ""));
}

} // namespace lg::platform

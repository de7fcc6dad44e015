/*
 * Hangs the stored plate photos on the magnet nodes and shows one of them large on request.
 * photos_ owns the sprites, and a photo's index there is also its magnet's number, which showPhoto
 * relies on. start fills the door; update fills it once more when the store has finished loading,
 * and turns the back key into one step back.
 */
#include "game/gallery/Fridge.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/render/SpriteRenderer.h"
#include "game/ads/MobAdsNetwork.h"
#include "game/gallery/PlateGallery.h"

namespace lg {

void Fridge::describe(FieldList<Fridge>& f) {
    f.field("magnets", &Fridge::magnets);
    f.field("magnetPhotoSize", &Fridge::magnetPhotoSize);
    f.field("bigView", &Fridge::bigView);
    f.field("bigPhoto", &Fridge::bigPhoto);
    f.field("bigPhotoSize", &Fridge::bigPhotoSize);
    f.field("closeButton", &Fridge::closeButton);
    f.method("showPhoto", &Fridge::showPhoto);
    f.method("closePhoto", &Fridge::closePhoto);
    f.method("homeBtn", &Fridge::homeBtn);
}

void Fridge::start() {
    if (MobAdsNetwork* ads = MobAdsNetwork::instance(world())) ads->HideBanner();
    closePhoto();
    hangPhotos();
}

// A photo that cannot be read is left off the door with an error line; the others move up.
void Fridge::hangPhotos() {
    for (const NodeHandle& magnet : magnets)
        if (Node* n = magnet.get()) n->setActive(false);
    // This destroys the sprites whose addresses showOn gave to the renderers, so the magnets are
    // switched off first, and callers close the large view before calling here.
    photos_.clear();
    platform::PhotoStore* store = world().photos();
    if (!store) return;
    // The ones kept before may still be on their way; they are hung when they arrive.
    waitingForPhotos_ = store->loading();
    for (const std::string& name : PlateGallery(*store).newestFirst()) {
        // The count of photos hung so far is the next free magnet. If the first of three names
        // cannot be read, the second goes on magnet 0 and the third on magnet 1.
        if (photos_.size() >= magnets.size()) break;
        Node* magnet = magnets[photos_.size()].get();
        // A missing magnet ends the hanging instead of being skipped, because a gap would break
        // the match between photo index and magnet number.
        if (!magnet) break;
        std::string error;
        std::unique_ptr<ImageSprite> sprite = ImageSprite::create(
            world(),
            [store, name](platform::Image& photo, std::string& why) {
                Result<platform::Image> kept = store->load(name);
                if (!kept) why = kept.error().describe();
                if (kept) photo = std::move(*kept);
                return kept.ok();
            },
            error);
        if (!sprite) {
            world().log().error("the fridge leaves a photo off: " + error);
            continue;
        }
        showOn(*magnet, sprite->sprite(), magnetPhotoSize);
        magnet->setActive(true);
        // Only the owning pointer moves into the list; the sprite stays where it is, so the
        // address given to the renderer holds even when the vector grows.
        photos_.push_back(std::move(sprite));
    }
    world().log().info("photos on the fridge: " + std::to_string(photos_.size()));
}

void Fridge::showOn(Node& node, const Sprite& sprite, Vec2 size) {
    if (auto* renderer = node.get<SpriteRenderer>()) {
        renderer->setSprite(&sprite);
        renderer->setSize(size);
        renderer->setColor(Color::white());
    }
}

void Fridge::update() {
    // The flag is set only after a store was found, so the store is asked here only when there is
    // one.
    if (waitingForPhotos_ && !world().photos()->loading()) {
        waitingForPhotos_ = false;
        closePhoto();
        hangPhotos();
    }
    if (!world().input().backPressed()) return;
    if (photoShown())
        closePhoto();
    else
        homeBtn();
}

void Fridge::showPhoto(int magnet) {
    // The limit is the photos hung, not the magnets: with three photos only 0 to 2 are accepted.
    if (magnet < 0 || static_cast<std::size_t>(magnet) >= photos_.size()) return;
    Node* photo = bigPhoto.get();
    if (!photo) return;
    showOn(*photo, photos_[static_cast<std::size_t>(magnet)]->sprite(), bigPhotoSize);
    showLarge(true);
}

void Fridge::closePhoto() {
    showLarge(false);
}

void Fridge::showLarge(bool shown) {
    for (const NodeHandle& part : {bigView, closeButton})
        if (Node* n = part.get()) n->setActive(shown);
}

bool Fridge::photoShown() const {
    Node* view = bigView.get();
    return view && view->activeInHierarchy();
}

// Straight home, as the selection's back key: the loading screen between would show an ad.
void Fridge::homeBtn() {
    world().loadScene("MainMenu");
}

} // namespace lg

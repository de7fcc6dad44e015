/*
 * Photographs the plate, stores the picture through PlateGallery and then plays the shutter and
 * flash. If storing leaves old photos to remove, the gallery object is kept in pruning_ and update
 * works through its list frame by frame.
 */
#include "game/gallery/PlateCamera.h"

#include "engine/audio/SoundSource.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/render/Snapshot.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tween.h"
#include "game/options/AccessOptions.h"

namespace lg {

void PlateCamera::describe(FieldList<PlateCamera>& f) {
    f.field("flash", &PlateCamera::flash);
    f.field("size", &PlateCamera::size);
    f.field("pixelWidth", &PlateCamera::pixelWidth);
}

Rect PlateCamera::area() const {
    // With the node at 0, 0 and the default size of 9.6 by 6, the area runs from -4.8, -3 to 4.8,
    // 3.
    const Vec3 centre = node().position();
    return {centre.x - size.x / 2, centre.y - size.y / 2, centre.x + size.x / 2, centre.y + size.y / 2};
}

void PlateCamera::takePhoto() {
    keepPhoto();
    flashAndClick();
}

// With preferences kept in memory there is no photo store: the plate is not kept.
void PlateCamera::keepPhoto() {
    platform::PhotoStore* store = world().photos();
    if (!store) return;
    Result<platform::Image> photo = takeSnapshot(world(), area(), pixelWidth);
    if (!photo) {
        world().log().error("the plate's photo cannot be taken: " + photo.error().describe());
        return;
    }
    auto gallery = std::make_unique<PlateGallery>(*store);
    Result<std::string> kept = gallery->add(*photo);
    if (!kept) {
        world().log().error("the plate's photo cannot be kept: " + kept.error().describe());
        return;
    }
    world().log().info("plate photo " + *kept + " kept for the fridge");
    // add has already removed up to four, and this call takes up to four more. With twelve to go,
    // four remain for update. Replacing an older gallery loses nothing, since add lists the store
    // afresh.
    if (gallery->pruneSome()) pruning_ = std::move(gallery);
}

void PlateCamera::update() {
    if (pruning_ && !pruning_->pruneSome()) pruning_.reset();
}

void PlateCamera::flashAndClick() {
    if (auto* shutter = node().get<SoundSource>()) shutter->play();
    Node* white = flash.get();
    auto* sprite = white ? white->get<SpriteRenderer>() : nullptr;
    // A calm screen does not flash; the shutter's click alone tells the photo was taken.
    if (!sprite || AccessOptions::current(world()).calmScreen) return;
    // The overlay jumps to 0.9 alpha at once and then fades back to its transparent rest state.
    sprite->setColor({1, 1, 1, kFlashAlpha});
    tween::fade(*white, 0, kFlashSeconds).ease(Ease::OutQuad);
}

} // namespace lg

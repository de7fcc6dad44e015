#pragma once

#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Math.h"
#include "engine/core/Node.h"
#include "engine/render/ImageSprite.h"

#include <memory>
#include <string>
#include <vector>

namespace lg {

// The fridge door of the "Fridge" scene: the photos of the last twelve decorated plates as
// magnets, newest first. A tap on one shows it large; the close button or the back key puts
// it back, and from the door the home button or the back key go to the main menu. No text,
// no ads: it is the child's own gallery.
class Fridge : public Component {
  public:
    static constexpr const char* kTypeName = "Fridge";
    static void describe(FieldList<Fridge>& f);

    // The magnets' places, newest photo first: each with a sprite that shows the photo, a
    // button that calls showPhoto with its number, inactive until it has a photo.
    std::vector<NodeHandle> magnets;
    Vec2 magnetPhotoSize{2.2f, 1.375f};
    // The large view: its node (inactive at rest), the node whose sprite shows the photo and
    // the close button (inactive at rest, in a corner of its own).
    NodeHandle bigView;
    NodeHandle bigPhoto;
    NodeHandle closeButton;
    Vec2 bigPhotoSize{8.8f, 5.5f};

    void start() override;
    // The back key closes the large photo, or leaves the fridge.
    void update() override;

    // --- button handlers ------------------------------------------------------------------
    // 0 is the first magnet.
    void showPhoto(int magnet);
    void closePhoto();
    void homeBtn();

    // The photos on the door now, newest first.
    std::size_t photoCount() const { return photos_.size(); }
    bool photoShown() const;

  private:
    void hangPhotos();
    void showLarge(bool shown);
    static void showOn(Node& node, const Sprite& sprite, Vec2 size);

    std::vector<std::unique_ptr<ImageSprite>> photos_;
    bool waitingForPhotos_ = false;
};

} // namespace lg

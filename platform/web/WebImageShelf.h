#pragma once

#include "platform/Platform.h"

#include <string>

namespace lg::platform {

class GlesRenderer;

// The page's art as the page downloads it: the page script (web/delivery.js) fetches the
// images in the order the game needs them and has the browser decode them off the main
// thread (createImageBitmap); their textures are filled from the decoded pictures, a band of
// rows per call.
class WebImageShelf : public ImageShelf {
  public:
    explicit WebImageShelf(GlesRenderer& renderer) : renderer_(renderer) {}

    State state(const std::string& path) const override;
    void hurry(const std::string& path) override;
    Upload upload(const std::string& path, bool repeat, std::int64_t pixels) override;
    std::string lastError(const std::string& path) const override;
    // The GPU context is gone: the textures half filled start again on the next context.
    void loseContext();

  private:
    GlesRenderer& renderer_;
};

} // namespace lg::platform

// An atlas page image against any bytes: its sprites get a texture or draw white after one
// error line naming the page; nothing else happens.

#include "engine/render/Assets.h"
#include "tests/fuzz/FuzzFiles.h"

#include <cstdlib>
#include <filesystem>

namespace {

// Feeds each input to the asset loader as the single page of a fixed one-sprite atlas, and aborts
// when the outcome breaks a rule. The atlas must open whatever the page holds. The sprite then
// ends with either a texture or exactly one error that starts with the page's path.
constexpr const char* kAtlas = R"({"pages": ["page.png"], "pixelsPerUnit": 100,
  "sprites": {"a/b": {"page": 0, "x": 0, "y": 0, "w": 1, "h": 1}}})";

// Takes every texture it is given.
class CountingRenderer : public lg::platform::Renderer {
  public:
    lg::platform::TextureId createTexture(int width, int height, const std::uint8_t*, bool) override {
        if (width <= 0 || height <= 0) std::abort();
        // Ids start at 1, so the 0 tested for below can only mean that no texture was made.
        return ++made;
    }
    void destroyTexture(lg::platform::TextureId) override {}
    void drawFrame(const lg::platform::FrameView&, const std::vector<lg::platform::Vertex>&,
                   const std::vector<lg::platform::DrawBatch>&) override {}
    bool readPixels(std::vector<std::uint8_t>&, int&, int&) override { return false; }
    std::uint32_t textureGeneration() const override { return 0; }
    lg::platform::TextureId made = 0;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // The atlas text never changes, so it is written once per process; only the page is rewritten
    // per input.
    static const bool prepared = [] {
        const std::uint8_t* atlas = reinterpret_cast<const std::uint8_t*>(kAtlas);
        lg::fuzz::writeScratch("atlas.json", atlas, std::char_traits<char>::length(kAtlas));
        return true;
    }();
    (void)prepared;
    lg::fuzz::writeScratch("page.png", data, size);
    lg::Assets assets(lg::fuzz::scratchFolder());
    if (!assets.ok()) std::abort(); // a bad page is no reason to stop
    const std::string page = assets.imagePath("page.png");
    std::vector<std::string> errors = assets.takeImageErrors();
    CountingRenderer renderer;
    assets.useRenderer(renderer);
    const lg::Sprite* sprite = assets.sprite("a/b");
    if (!sprite) std::abort();
    // An error already reported on opening skips the load, since the second take would overwrite
    // it.
    if (errors.empty()) {
        (void)assets.texture(*sprite);
        assets.loadWanted();
        errors = assets.takeImageErrors();
    }
    const bool drawn = assets.texture(*sprite) != 0;
    // Aborts on a texture with an error, and on neither: no texture and no error gives false ==
    // false.
    if (drawn == !errors.empty() || errors.size() > 1) std::abort();
    if (!errors.empty() && errors[0].rfind(page + ": ", 0) != 0) std::abort();
    return 0;
}

#pragma once

#include "platform/Platform.h"
#include "platform/gles/GlProgram.h"
#include "platform/gles/OffscreenTarget.h"

#include <GLES3/gl3.h>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace lg::platform {

struct SpriteProgramSources;

// The sprite batcher of every GL target: OpenGL ES 3.0 using only what WebGL2 also has.
// Three shader programs (plain sprites, sprites with a shine band, and distance-field text),
// one dynamic vertex
// buffer refilled each frame, one index buffer of quads, one draw call per batch. Textures
// come premultiplied, so filtered edges never pick up dark fringes.
//
// Needs a current GL ES 3 context for its whole life, from construction to destruction. A
// context the device takes away (a browser's lost WebGL context) is told with loseContext()
// and, once it is back, restoreContext(); in between the renderer makes no GL call.
class GlesRenderer : public Renderer {
  public:
    GlesRenderer();
    // A browser page's renderer, made in two steps where one long task would hold the page up:
    // this asks for the shaders, and finishSetup(), called some tasks later while the browser
    // compiles them, makes the rest. A program the page asked for already (before the code came)
    // is taken from `asked` where it has the same sources; the others are asked for here. Only
    // the first time: a context given back empty after a loss gets programs of the renderer's own.
    // It asks the GPU nothing it would have to wait for (getError waits until the GPU has done
    // all that was sent): the browser tells of a lost context by an event, and a picture over
    // the size limit is refused before its texture is made.
    using AskedPrograms = std::function<std::optional<GlProgram::Asked>(const SpriteProgramSources&)>;
    struct InPage {
        AskedPrograms asked;
    };
    explicit GlesRenderer(InPage page);
    bool finishSetup();
    ~GlesRenderer() override;
    GlesRenderer(const GlesRenderer&) = delete;
    GlesRenderer& operator=(const GlesRenderer&) = delete;

    // False when the shader or buffers could not be made; nothing is drawn then.
    bool ok() const { return ready_; }
    // The last problem: why setup failed, or why the last frame could not be drawn.
    const std::string& error() const { return error_; }

    // Linearly filtered RGBA8 from premultiplied pixels (top row first), without mipmaps.
    TextureId createTexture(int width, int height, const std::uint8_t* rgba, bool repeat) override;
    // A texture filled outside this class (a page's browser-decoded image), under an id of ours:
    // drawn and destroyed like the others.
    TextureId adoptTexture(GLuint name);
    TextureId createDistanceFieldTexture(int width, int height, const std::uint8_t* rgba) override;
    void destroyTexture(TextureId id) override;
    void drawFrame(const FrameView& view, const std::vector<Vertex>& vertices,
                   const std::vector<DrawBatch>& batches) override;
    bool readPixels(std::vector<std::uint8_t>& rgba, int& width, int& height) override;
    // Through a framebuffer of its own, so the frame on screen is not disturbed.
    bool drawImage(const FrameView& view, const std::vector<Vertex>& vertices,
                   const std::vector<DrawBatch>& batches, Image& out) override;
    // Waits until the GPU has drawn everything asked so far (benchmarks time whole frames).
    void finish() {
        if (!lost_) glFinish();
    }
    std::uint32_t textureGeneration() const override { return textureGeneration_; }

    // The device lost every GL object: forgets them without a GL call. Until restoreContext()
    // nothing is drawn or read, and textures made meanwhile are ids with nothing behind them.
    void loseContext();
    // The context is back, empty: makes the shaders, buffers and white texture again. Every
    // texture id handed out before is gone (textureGeneration() moves on), so a stale id
    // draws white, never another image. False, with error(), when they cannot be made.
    bool restoreContext();
    bool contextLost() const { return lost_; }

    // On: frames go into a framebuffer of the frame's own pixel size instead of the window,
    // and readPixels reads that (screenshots, tests).
    void setOffscreen(bool offscreen) { offscreen_ = offscreen; }
    bool offscreen() const { return offscreen_; }

  private:
    bool build();
    void askForPrograms();
    void askFor(std::optional<GlProgram>& program, const SpriteProgramSources& sources);
    GLuint upload(int width, int height, const std::uint8_t* rgba, bool repeat);
    bool bindTarget(int width, int height);
    OffscreenTarget& target() { return drawingPicture_ ? pictureTarget_ : offscreenTarget_; }
    void uploadVertices(const std::vector<Vertex>& vertices);
    void ensureQuadIndices(std::size_t quads);
    void drawBatch(const DrawBatch& batch, std::size_t quadsAvailable);
    GLuint textureOrWhite(TextureId id) const;

    AskedPrograms asked_;
    bool asksForErrors_ = true;
    std::optional<GlProgram> program_;
    std::optional<GlProgram> plainProgram_;
    std::optional<GlProgram> distanceProgram_;
    GLuint usedProgram_ = 0;
    GLuint vertexArray_ = 0;
    GLuint vertexBuffer_ = 0;
    GLuint indexBuffer_ = 0;
    std::size_t indexQuads_ = 0;
    GLuint whiteTexture_ = 0;
    GLint windowFramebuffer_ = 0;
    OffscreenTarget offscreenTarget_;
    OffscreenTarget pictureTarget_;
    bool offscreen_ = false;
    bool drawingPicture_ = false;
    std::unordered_map<TextureId, GLuint> textures_; // 0 behind an id made while lost
    std::unordered_set<TextureId> distanceFields_;
    TextureId nextTexture_ = 1;
    std::uint32_t textureGeneration_ = 0;
    bool lost_ = false;
    int frameWidth_ = 0;
    int frameHeight_ = 0;
    bool frameDrawn_ = false;
    bool ready_ = false;
    std::string error_;
};

} // namespace lg::platform

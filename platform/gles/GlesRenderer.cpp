/*
 * Draws batches of textured quads through one vertex array, whose index buffer is shared and only
 * grows, and whose vertices are replaced for each drawn frame. Setup has two halves, asking for
 * the three programs and then making the GL objects, and nothing is drawn until the second half
 * sets the ready flag. A frame passes from target binding and clear to the view uniforms, the
 * vertex upload and one draw call per batch. Texture ids are looked up in a map at draw time, so
 * an id outlives its GL name when the context is lost. Reading back relies on the size and target
 * of the last drawn frame.
 */
#include "platform/gles/GlesRenderer.h"

#include "platform/gles/SpriteShaders.h"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <utility>

namespace lg::platform {

namespace {

// The index buffer never holds fewer quads than this: 1024 quads are 6144 indices, or 24576 bytes.
constexpr std::size_t kInitialQuads = 1024;
constexpr GLsizei kIndicesPerQuad = 6;

// Swaps rows in place from the outside in, through a buffer of one row. With height 5, rows 0 and
// 4 swap, then 1 and 3, and row 2 stays.
void flipRows(std::vector<std::uint8_t>& rgba, int width, int height) {
    const std::size_t row = static_cast<std::size_t>(width) * 4;
    std::vector<std::uint8_t> swap(row);
    for (int top = 0, bottom = height - 1; top < bottom; ++top, --bottom) {
        std::uint8_t* a = rgba.data() + row * top;
        std::uint8_t* b = rgba.data() + row * bottom;
        std::memcpy(swap.data(), a, row);
        std::memcpy(a, b, row);
        std::memcpy(b, swap.data(), row);
    }
}

// Records the attributes in the bound vertex array, reading from the buffer bound to
// GL_ARRAY_BUFFER, so both must be bound first. The numbers 0 to 3 must match the layout locations
// in the shaders; only the shine program reads location 3.
void setVertexLayout() {
    const auto stride = static_cast<GLsizei>(sizeof(Vertex));
    // With a buffer bound, GL takes this pointer argument as a byte offset into that buffer.
    const auto at = [](std::size_t offset) { return reinterpret_cast<const void*>(offset); };
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, at(offsetof(Vertex, x)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, at(offsetof(Vertex, u)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, at(offsetof(Vertex, r)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 1, GL_FLOAT, GL_FALSE, stride, at(offsetof(Vertex, shine)));
}

} // namespace

GlesRenderer::GlesRenderer() {
    build();
}

// Leaves ready_ false, so drawFrame() returns early until finishSetup() has succeeded.
GlesRenderer::GlesRenderer(InPage page) : asked_(std::move(page.asked)), asksForErrors_(false) {
    askForPrograms();
    // Sent now, so the compiler works while this task ends.
    glFlush();
}

// After a loss the names belong to a context that is gone, so none may be passed to GL. Otherwise
// names still at 0, as after a failed setup, are harmless: GL ignores 0 in these deletes.
GlesRenderer::~GlesRenderer() {
    if (lost_) return;
    for (const auto& [id, name] : textures_)
        glDeleteTextures(1, &name);
    glDeleteTextures(1, &whiteTexture_);
    glDeleteBuffers(1, &indexBuffer_);
    glDeleteBuffers(1, &vertexBuffer_);
    glDeleteVertexArrays(1, &vertexArray_);
}

// Both steps at once, for the default constructor and for restoreContext(); reading the outcome
// here may wait for the compiler.
bool GlesRenderer::build() {
    askForPrograms();
    return finishSetup();
}

void GlesRenderer::askForPrograms() {
    askFor(program_, kShineProgram);
    askFor(plainProgram_, kPlainProgram);
    askFor(distanceProgram_, kDistanceProgram);
    // Programs the page asked for belong to the first context, so a later build() must not find
    // them again.
    asked_ = nullptr;
}

void GlesRenderer::askFor(std::optional<GlProgram>& program, const SpriteProgramSources& sources) {
    // An empty asked_ and one that has no match end the same way: the program is compiled from its
    // sources here.
    if (const std::optional<GlProgram::Asked> made = asked_ ? asked_(sources) : std::nullopt)
        program.emplace(*made);
    else
        program.emplace(sources.vertex, sources.fragment);
}

// Needs askForPrograms() to have run, since the three optionals are dereferenced unchecked. On
// failure ready_ stays false and error_ says why.
bool GlesRenderer::finishSetup() {
    for (const GlProgram* program : {&*program_, &*plainProgram_, &*distanceProgram_})
        if (!program->ok()) {
            error_ = program->error();
            return false;
        }
    // The window's framebuffer is not 0 on every platform, so whatever is bound at this moment is
    // remembered as the window. It has to be read before a target of our own is bound.
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &windowFramebuffer_);

    glGenVertexArrays(1, &vertexArray_);
    glBindVertexArray(vertexArray_);
    glGenBuffers(1, &vertexBuffer_);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    // The attribute pointers capture the vertex buffer bound just above; later frames refill that
    // same buffer, so the layout is set only once.
    setVertexLayout();
    glGenBuffers(1, &indexBuffer_);
    // The index buffer binding is stored in the vertex array, so this must come before the array
    // is unbound.
    ensureQuadIndices(kInitialQuads);
    glBindVertexArray(0);

    // White times the tint is the tint itself, so this one texel serves batches without a usable
    // texture.
    const std::uint8_t white[4] = {255, 255, 255, 255};
    whiteTexture_ = upload(1, 1, white, false);
    if (whiteTexture_ == 0 || (asksForErrors_ && glGetError() != GL_NO_ERROR)) {
        error_ = "the sprite buffers cannot be made";
        return false;
    }
    ready_ = true;
    return true;
}

// Texture ids stay in the map with name 0, so they still draw white and can be destroyed without a
// GL call.
void GlesRenderer::loseContext() {
    lost_ = true;
    ready_ = false;
    frameDrawn_ = false;
    program_->forget();
    plainProgram_->forget();
    distanceProgram_->forget();
    offscreenTarget_.forget();
    pictureTarget_.forget();
    usedProgram_ = vertexArray_ = vertexBuffer_ = indexBuffer_ = whiteTexture_ = 0;
    // Without this, ensureQuadIndices() would think the next context's empty index buffer was
    // already filled.
    indexQuads_ = 0;
    for (auto& [id, name] : textures_)
        name = 0;
}

// Without a loss this only reports whether setup had succeeded. nextTexture_ is not reset, so an
// old id is never given to a new texture.
bool GlesRenderer::restoreContext() {
    if (!lost_) return ready_;
    lost_ = false;
    textures_.clear();
    distanceFields_.clear();
    ++textureGeneration_;
    return build();
}

// Returns 0 when the upload fails. While the context is lost the arguments are not checked, and
// the id handed out lasts only until restoreContext() clears the map.
TextureId GlesRenderer::createTexture(int width, int height, const std::uint8_t* rgba, bool repeat) {
    GLuint name = 0;
    if (!lost_) {
        name = upload(width, height, rgba, repeat);
        if (name == 0) return 0;
    }
    const TextureId id = nextTexture_++;
    textures_.emplace(id, name);
    return id;
}

// Takes ownership: the name is deleted by destroyTexture() or the destructor. The size and
// filtering are left as the caller set them.
TextureId GlesRenderer::adoptTexture(GLuint name) {
    if (name == 0) return 0;
    const TextureId id = nextTexture_++;
    textures_.emplace(id, name);
    return id;
}

GLuint GlesRenderer::upload(int width, int height, const std::uint8_t* rgba, bool repeat) {
    GLint maxSize = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxSize);
    // Checked before any GL object exists, so a refusal leaves nothing to delete and works even
    // when GL errors are not asked for.
    if (rgba == nullptr || width <= 0 || height <= 0 || width > maxSize || height > maxSize) return 0;
    GLuint id = 0;
    glGenTextures(1, &id);
    glBindTexture(GL_TEXTURE_2D, id);
    // Rows are tightly packed. With an alignment of 8 left by other code, a picture 3 pixels wide
    // would be read as 16 bytes per row instead of 12.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    // No mipmaps: the art comes in the size the screen needs, so sprites are drawn at about
    // 0.5x to 1.5x their texels, where bilinear filtering holds the outlines.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
    const GLint wrap = repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    if (asksForErrors_ && glGetError() != GL_NO_ERROR) {
        glDeleteTextures(1, &id);
        return 0;
    }
    return id;
}

// The pixels are stored like any other texture's; remembering the id is what makes drawBatch()
// choose the distance program.
TextureId GlesRenderer::createDistanceFieldTexture(int width, int height, const std::uint8_t* rgba) {
    const TextureId id = createTexture(width, height, rgba, false);
    if (id != 0) distanceFields_.insert(id);
    return id;
}

// An unknown id is ignored, and so is a second call with the same one.
void GlesRenderer::destroyTexture(TextureId id) {
    distanceFields_.erase(id);
    const auto it = textures_.find(id);
    if (it == textures_.end()) return;
    if (it->second != 0) glDeleteTextures(1, &it->second);
    textures_.erase(it);
}

void GlesRenderer::drawFrame(const FrameView& view, const std::vector<Vertex>& vertices,
                             const std::vector<DrawBatch>& batches) {
    // Cleared first, so after a failed frame readPixels() refuses instead of returning stale
    // pixels.
    frameDrawn_ = false;
    if (!ready_ || !bindTarget(view.pixelWidth, view.pixelHeight)) return;
    glViewport(0, 0, view.pixelWidth, view.pixelHeight);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    // glClear obeys the scissor, so a rectangle left on would keep part of the old frame.
    glDisable(GL_SCISSOR_TEST);
    glClearColor(view.clearR, view.clearG, view.clearB, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    frameWidth_ = view.pixelWidth;
    frameHeight_ = view.pixelHeight;
    // A cleared frame counts as drawn even without quads: it reads back as the plain clear colour.
    frameDrawn_ = true;

    // Vertices that do not fill a quad are left out: 10 vertices give 2 quads.
    const std::size_t quads = vertices.size() / 4;
    if (quads == 0 || batches.empty() || view.halfHeight <= 0) return;
    // Keeps world units square. A half height of 5 at 1920x1080 gives a half width of about 8.89,
    // so a point that far right of the centre lands on clip x = 1.
    const float halfWidth =
        view.halfHeight * static_cast<float>(view.pixelWidth) / static_cast<float>(view.pixelHeight);

    // Uniform values belong to a program, so each of the three needs the view.
    for (const GlProgram* program : {&*program_, &*plainProgram_, &*distanceProgram_}) {
        glUseProgram(program->id());
        glUniform4f(program->uniform("uView"), view.centerX, view.centerY, 1 / halfWidth,
                    1 / view.halfHeight);
        glUniform1i(program->uniform("uTexture"), 0);
    }
    usedProgram_ = distanceProgram_->id(); // the last one set up above
    glActiveTexture(GL_TEXTURE0);
    glEnable(GL_BLEND);
    // Colours arrive already multiplied by their alpha, so the source factor is one; using source
    // alpha here would darken soft edges.
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glBindVertexArray(vertexArray_);
    uploadVertices(vertices);
    // Needs the vertex array bound above, because growing the buffer binds it there.
    ensureQuadIndices(quads);
    for (const DrawBatch& batch : batches)
        drawBatch(batch, quads);
    glBindVertexArray(0);
}

// The width and height are written only on success. The source follows the flags in force, so
// drawImage() calls this before it puts them back.
bool GlesRenderer::readPixels(std::vector<std::uint8_t>& rgba, int& width, int& height) {
    if (!frameDrawn_ || lost_) return false;
    const GLuint source = offscreen_ ? target().framebuffer() : static_cast<GLuint>(windowFramebuffer_);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, source);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    rgba.assign(static_cast<std::size_t>(frameWidth_) * frameHeight_ * 4, 0);
    glReadPixels(0, 0, frameWidth_, frameHeight_, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    // Asked in a page too: glReadPixels into memory has already waited for the GPU.
    if (glGetError() != GL_NO_ERROR) {
        error_ = "the frame's pixels cannot be read";
        rgba.clear();
        return false;
    }
    // GL's rows start at the bottom.
    flipRows(rgba, frameWidth_, frameHeight_);
    width = frameWidth_;
    height = frameHeight_;
    return true;
}

bool GlesRenderer::bindTarget(int width, int height) {
    if (width <= 0 || height <= 0) {
        error_ = "frame size " + std::to_string(width) + "x" + std::to_string(height) + " is empty";
        return false;
    }
    if (!offscreen_) {
        glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(windowFramebuffer_));
        return true;
    }
    // Resizing comes before the binding, since it may make the framebuffer that is then bound.
    if (!target().resize(width, height)) {
        error_ = target().error();
        return false;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, target().framebuffer());
    return true;
}

// Borrows drawFrame() and readPixels() with the picture target switched in, then restores the
// frame state so that a later readPixels() still describes the main frame. A failed draw shows up
// as a failed read, because frameDrawn_ is then false.
bool GlesRenderer::drawImage(const FrameView& view, const std::vector<Vertex>& vertices,
                             const std::vector<DrawBatch>& batches, Image& out) {
    const bool wasOffscreen = offscreen_;
    const int width = frameWidth_, height = frameHeight_;
    const bool drawn = frameDrawn_;
    offscreen_ = drawingPicture_ = true;
    drawFrame(view, vertices, batches);
    const bool read = readPixels(out.rgba, out.width, out.height);
    offscreen_ = wasOffscreen;
    drawingPicture_ = false;
    frameWidth_ = width;
    frameHeight_ = height;
    frameDrawn_ = drawn;
    return read;
}

void GlesRenderer::uploadVertices(const std::vector<Vertex>& vertices) {
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    // A fresh store each frame lets the driver keep the previous one in flight.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(Vertex)), vertices.data(),
                 GL_STREAM_DRAW);
}

void GlesRenderer::ensureQuadIndices(std::size_t quads) {
    if (quads <= indexQuads_) return;
    // Doubling keeps slowly growing frames from rebuilding the buffer each time: from 1024, a need
    // of 1500 gives 2048, while 5000 gives exactly 5000.
    const std::size_t capacity = std::max({quads, indexQuads_ * 2, kInitialQuads});
    std::vector<std::uint32_t> indices;
    indices.reserve(capacity * kIndicesPerQuad);
    for (std::uint32_t q = 0; q < capacity; ++q) {
        const std::uint32_t first = q * 4;
        // Two triangles share the diagonal from corner 0 to corner 2. Quad 2 starts at vertex 8
        // and gives 8, 9, 10 and 8, 10, 11.
        for (std::uint32_t corner : {0u, 1u, 2u, 0u, 2u, 3u})
            indices.push_back(first + corner);
    }
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint32_t)),
                 indices.data(), GL_STATIC_DRAW);
    indexQuads_ = capacity;
}

void GlesRenderer::drawBatch(const DrawBatch& batch, std::size_t quadsAvailable) {
    if (batch.firstQuad >= quadsAvailable) return;
    // Cuts a batch that runs past the vertices: first quad 8 with count 5 and 10 available draws
    // 2. The return above keeps the subtraction from wrapping.
    const std::size_t count = std::min<std::size_t>(batch.quadCount, quadsAvailable - batch.firstQuad);
    if (count == 0) return;
    // Shine wins over the distance field, so a shining batch is drawn as a plain picture with the
    // band.
    const GLuint program = batch.shine                            ? program_->id()
                           : distanceFields_.count(batch.texture) ? distanceProgram_->id()
                                                                  : plainProgram_->id();
    if (program != usedProgram_) glUseProgram(program);
    usedProgram_ = program;
    glBindTexture(GL_TEXTURE_2D, textureOrWhite(batch.texture));
    // The offset is in bytes: first quad 3 starts at index 18, byte 72.
    const std::size_t firstIndex = static_cast<std::size_t>(batch.firstQuad) * kIndicesPerQuad;
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(count * kIndicesPerQuad), GL_UNSIGNED_INT,
                   reinterpret_cast<const void*>(firstIndex * sizeof(std::uint32_t)));
}

// Unknown ids and ids whose name was lost both fall back to white, so a batch is still drawn.
GLuint GlesRenderer::textureOrWhite(TextureId id) const {
    const auto it = textures_.find(id);
    return it != textures_.end() && it->second != 0 ? it->second : whiteTexture_;
}

} // namespace lg::platform

#pragma once

// What a target (desktop, web, headless) gives the engine. The engine talks to the device
// only through these interfaces; nothing above platform/ includes SDL, GL or OpenAL.

#include "engine/core/Result.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace lg::platform {

// ---- images -----------------------------------------------------------------------------

// RGBA8 pixels with straight alpha, top row first.
struct Image {
    int width = 0, height = 0;
    std::vector<std::uint8_t> rgba;

    bool valid() const {
        return width > 0 && height > 0 && rgba.size() == static_cast<std::size_t>(width) * height * 4;
    }
};

// ---- drawing --------------------------------------------------------------------------

using TextureId = std::uint32_t; // 0 is "no texture" (draws white)

struct Vertex {
    float x, y;       // world units
    float u, v;       // texture coordinates
    float r, g, b, a; // tint, alpha already clamped to 0..1
    float shine;      // shine band position across the quad (0..1), < 0 when off
};
// The shine band runs diagonally, from the bottom-left corner (shine 0: just outside it) to the
// top-right corner (shine 1: just past it), so a sweep from 0 to 1 enters and leaves cleanly.
// It brightens towards white and keeps the texture's alpha.

// A run of quads (4 vertices each, corners in order bottom-left, bottom-right, top-right,
// top-left) that share one texture. Only a batch with `shine` set draws shine bands; the
// others take the plain sprite shader.
struct DrawBatch {
    TextureId texture = 0;
    std::uint32_t firstQuad = 0;
    std::uint32_t quadCount = 0;
    bool shine = false;
};

struct FrameView {
    int pixelWidth = 0, pixelHeight = 0;
    float centerX = 0, centerY = 0; // camera centre, world units
    float halfHeight = 5;           // world units from the centre to the top edge
    float clearR = 0, clearG = 0, clearB = 0;
};

class Renderer {
  public:
    virtual ~Renderer() = default;
    // `rgba` is premultiplied by its alpha (the asset build does that once), top row first.
    virtual TextureId createTexture(int width, int height, const std::uint8_t* rgba, bool repeat) = 0;
    // A signed-distance texture (the glyph atlas): the edge is where alpha crosses one half,
    // and a batch of it draws sharp at any size. A renderer without that draws it as it is.
    virtual TextureId createDistanceFieldTexture(int width, int height, const std::uint8_t* rgba) {
        return createTexture(width, height, rgba, false);
    }
    virtual void destroyTexture(TextureId id) = 0;
    // One frame: quads are already sorted back to front. uvOffset of a batch's texture is
    // applied by the caller through the vertices.
    virtual void drawFrame(const FrameView& view, const std::vector<Vertex>& vertices,
                           const std::vector<DrawBatch>& batches) = 0;
    // RGBA8 of the last drawn frame, top row first. False when nothing can be read.
    virtual bool readPixels(std::vector<std::uint8_t>& rgba, int& width, int& height) = 0;
    // Draws quads into an image of the view's pixel size, away from the screen: the frame on
    // screen and what readPixels returns are left as they were. False when this renderer
    // cannot make pictures.
    virtual bool drawImage(const FrameView& view, const std::vector<Vertex>& vertices,
                           const std::vector<DrawBatch>& batches, Image& out) {
        (void)view, (void)vertices, (void)batches, (void)out;
        return false;
    }
    // Moves on each time the device dropped every texture and came back (a browser's GPU
    // context lost and restored). The ids handed out before are gone: what is drawn after
    // must be uploaded again.
    virtual std::uint32_t textureGeneration() const { return 0; }
};

// Files of the asset folder that reach the game after it started: a page downloads its art and
// sounds in the background and has the browser decode the images. A sound is a file once it is
// here; an image is decoded outside the game. Desktop and headless builds have none: their
// files are all there at once.
class ImageShelf {
  public:
    enum class State {
        Unknown, // not the shelf's: read the file
        Coming,  // still downloading
        Arrived, // downloaded, not decoded yet
        Ready,   // decoded: upload() makes its texture
        Failed,  // will not come; lastError() says why
    };
    virtual ~ImageShelf() = default;
    // `path` is the image's path in the asset folder, as Assets names it.
    virtual State state(const std::string& path) const = 0;
    // Puts the image first in line for downloading and decoding.
    virtual void hurry(const std::string& path) = 0;
    // Fills the texture of a Ready image, about `pixels` of it per call (whole rows, one at
    // least), so that no call holds a frame up long. Once all of it is in, `done` and its
    // texture (0 when the GPU refuses it), and the shelf lets go of its pixels; until then the
    // image stays Ready and the next call goes on. `pixels`: how many this call filled.
    struct Upload {
        TextureId texture = 0;
        bool done = false;
        std::int64_t pixels = 0;
    };
    virtual Upload upload(const std::string& path, bool repeat, std::int64_t pixels) = 0;
    virtual std::string lastError(const std::string& path) const = 0;
};

// ---- sound ----------------------------------------------------------------------------

using ClipId = std::uint32_t;  // 0: no clip
using VoiceId = std::uint32_t; // 0: nothing playing

class AudioDevice {
  public:
    virtual ~AudioDevice() = default;
    // Loads an Ogg Vorbis (".ogg") or WAV file (16-bit PCM), mono or stereo. 0 when it
    // cannot be loaded.
    virtual ClipId loadClip(const std::string& path) = 0;
    // The same, a slice at a time, so that a long clip never holds a frame: each call decodes
    // about `frames` more sample frames of it. The clip once it is whole (0 when it cannot be
    // loaded, as loadClip), nullopt while there is more to come.
    virtual std::optional<ClipId> loadClipSlice(const std::string& path, std::size_t /*frames*/) {
        return loadClip(path);
    }
    virtual VoiceId play(ClipId clip, bool loop, float volume) = 0;
    virtual void stop(VoiceId voice) = 0;
    virtual bool isPlaying(VoiceId voice) const = 0;
    virtual void setVoiceVolume(VoiceId voice, float volume) = 0;
    virtual void setListenerVolume(float volume) = 0;
    // Why the last loadClip returned 0 (the file and what is wrong with it); empty after a
    // good load.
    virtual std::string lastLoadError() const { return {}; }
};

// ---- device services --------------------------------------------------------------------

class Device {
  public:
    virtual ~Device() = default;
    virtual bool internetReachable() const = 0;
    virtual void openUrl(const std::string& url) = 0;
    virtual void requestQuit() = 0;
    virtual bool quitRequested() const = 0;
    // The system asks apps for less motion (the browser's prefers-reduced-motion).
    virtual bool prefersReducedMotion() const { return false; }
};

// ---- player's pictures --------------------------------------------------------------------

// Where the game keeps pictures the player made (photos of plates), under names it chooses:
// files on the desktop, the page's own storage in a browser, memory in tests. The store keeps
// what it is given; how many to keep is the game's business.
class PhotoStore {
  public:
    virtual ~PhotoStore() = default;
    // A name is 1 to 64 of a-z, 0-9, '-' and '_'; any other is refused.
    static bool validName(const std::string& name) {
        if (name.empty() || name.size() > 64) return false;
        for (char c : name)
            if (!((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '_')) return false;
        return true;
    }
    // Keeps the picture under the name, replacing one of that name. Written whole or not at
    // all; the error names the place.
    virtual Result<void> save(const std::string& name, const Image& picture) = 0;
    // The names kept, sorted.
    virtual std::vector<std::string> list() const = 0;
    // The picture, or what is wrong when it is missing, broken or too big to be one of ours.
    virtual Result<Image> load(const std::string& name) const = 0;
    // Forgets the picture; a name not kept is no error.
    virtual Result<void> remove(const std::string& name) = 0;
    // True while pictures kept before are still on their way in (the browser reads its
    // storage after the page has started); list() grows when they arrive.
    virtual bool loading() const { return false; }
};

// ---- the player's preferences --------------------------------------------------------------

// Where the preference store keeps its text: a file on the desktop, localStorage in a
// browser, memory in tests. The file backend writes atomically (temporary file in the same
// folder, write, fsync, rename, fsync of the folder) so a crash leaves the old or the new
// store, never half of one.
class PrefsBackend {
  public:
    virtual ~PrefsBackend() = default;
    // nullopt when nothing is stored yet, or when the store could not be read (failure()
    // then says why).
    virtual std::optional<std::string> read() = 0;
    virtual bool write(const std::string& contents) = 0;
    // Keeps a store that could not be parsed beside the original, never replacing an earlier
    // copy. Returns where it went, or nullopt (failure() says why).
    virtual std::optional<std::string> keepCorrupt(const std::string& contents) = 0;
    virtual std::string describe() const = 0; // a path or "memory", for messages
    // Why the last read, write or keep failed; empty when it did not.
    virtual std::string failure() const = 0;
};

// ---- input and the frame clock ------------------------------------------------------------

// The keys the game is played with besides the pointer: the arrows (a gamepad's pad or stick)
// move the highlight, Choose (Space, Enter, a gamepad's A, a one-button switch) presses what
// the highlight is on. Back is the back key of the frame below.
enum class NavKey : std::uint8_t { Up, Down, Left, Right, Choose };
constexpr std::uint8_t navKeyBit(NavKey key) {
    return static_cast<std::uint8_t>(1u << static_cast<unsigned>(key));
}

struct InputFrame {
    bool pointerDown = false;         // mouse button or first touch held
    float pointerX = 0, pointerY = 0; // pixels, origin top-left
    bool backPressed = false;         // went down during this frame
    bool quit = false;                // window closed
    int screenWidth = 0, screenHeight = 0;
    std::uint8_t keysHeld = 0;    // navKeyBit()s held at the end of the frame
    std::uint8_t keysPressed = 0; // navKeyBit()s that went down during the frame, held or not
};

class EventSource {
  public:
    virtual ~EventSource() = default;
    // Gathers this frame's input.
    virtual InputFrame poll() = 0;
};

} // namespace lg::platform

#pragma once

// What a target (desktop, web, headless) gives the engine. The engine talks to the device
// only through these interfaces; nothing above platform/ includes SDL, GL or OpenAL.

#include <cstdint>
#include <string>
#include <vector>

namespace lg::platform {

// ---- drawing --------------------------------------------------------------------------

using TextureId = std::uint32_t; // 0 is "no texture" (draws white)

struct Vertex {
    float x, y;          // world units
    float u, v;          // texture coordinates
    float r, g, b, a;    // tint, alpha already clamped to 0..1
    float shine;         // shine band position across the quad (0..1), < 0 when off
};
// The shine band runs diagonally, from the bottom-left corner (shine 0: just outside it) to the
// top-right corner (shine 1: just past it), so a sweep from 0 to 1 enters and leaves cleanly.
// It brightens towards white and keeps the texture's alpha.

// A run of quads (4 vertices each, corners in order bottom-left, bottom-right, top-right,
// top-left) that share one texture.
struct DrawBatch {
    TextureId texture = 0;
    std::uint32_t firstQuad = 0;
    std::uint32_t quadCount = 0;
};

struct FrameView {
    int pixelWidth = 0, pixelHeight = 0;
    float centerX = 0, centerY = 0;  // camera centre, world units
    float halfHeight = 5;            // world units from the centre to the top edge
    float clearR = 0, clearG = 0, clearB = 0;
};

class Renderer {
public:
    virtual ~Renderer() = default;
    virtual TextureId createTexture(int width, int height, const std::uint8_t* rgba, bool repeat) = 0;
    virtual void destroyTexture(TextureId id) = 0;
    // One frame: quads are already sorted back to front. uvOffset of a batch's texture is
    // applied by the caller through the vertices.
    virtual void drawFrame(const FrameView& view, const std::vector<Vertex>& vertices,
                           const std::vector<DrawBatch>& batches) = 0;
    // RGBA8 of the last drawn frame, top row first. False when nothing can be read.
    virtual bool readPixels(std::vector<std::uint8_t>& rgba, int& width, int& height) = 0;
};

// ---- sound ----------------------------------------------------------------------------

using ClipId = std::uint32_t;  // 0: no clip
using VoiceId = std::uint32_t; // 0: nothing playing

class AudioDevice {
public:
    virtual ~AudioDevice() = default;
    // Loads a WAV file (16-bit PCM, mono or stereo). 0 when it cannot be loaded.
    virtual ClipId loadClip(const std::string& path) = 0;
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
};

// ---- input and the frame clock ------------------------------------------------------------

struct InputFrame {
    bool pointerDown = false;  // mouse button or first touch held
    float pointerX = 0, pointerY = 0; // pixels, origin top-left
    bool backPressed = false;  // went down during this frame
    bool quit = false;         // window closed
    int screenWidth = 0, screenHeight = 0;
};

class EventSource {
public:
    virtual ~EventSource() = default;
    // Gathers this frame's input.
    virtual InputFrame poll() = 0;
};

} // namespace lg::platform

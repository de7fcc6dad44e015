#pragma once

#include <GLES3/gl3.h>
#include <string>

namespace lg::platform {

// A framebuffer with an RGBA8 colour buffer of a chosen size: frames drawn into it can be
// read back without any window (screenshots).
class OffscreenTarget {
  public:
    OffscreenTarget() = default;
    ~OffscreenTarget();
    OffscreenTarget(const OffscreenTarget&) = delete;
    OffscreenTarget& operator=(const OffscreenTarget&) = delete;

    // Makes the buffer this size (kept when it already is). False, with error(), when the
    // driver cannot make it.
    bool resize(int width, int height);
    GLuint framebuffer() const { return framebuffer_; }
    int width() const { return width_; }
    int height() const { return height_; }
    const std::string& error() const { return error_; }
    // The context that held the buffers is gone: drop their names without a GL call.
    void forget();

  private:
    void release();

    GLuint framebuffer_ = 0;
    GLuint colour_ = 0;
    int width_ = 0;
    int height_ = 0;
    std::string error_;
};

} // namespace lg::platform

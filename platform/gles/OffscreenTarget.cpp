/*
 * Owns one framebuffer and its colour renderbuffer, made again whenever resize() is asked for a
 * different size. Names of 0 mean nothing is held, which lets release() and the destructor run at
 * any time, and makes no GL call after forget().
 */
#include "platform/gles/OffscreenTarget.h"

namespace lg::platform {

OffscreenTarget::~OffscreenTarget() {
    release();
}

bool OffscreenTarget::resize(int width, int height) {
    if (framebuffer_ != 0 && width == width_ && height == height_) return true;
    release();
    GLint maxSize = 0;
    glGetIntegerv(GL_MAX_RENDERBUFFER_SIZE, &maxSize);
    // The old buffers are already gone here, so a refused size leaves the target empty.
    if (width <= 0 || height <= 0 || width > maxSize || height > maxSize) {
        error_ = "offscreen size " + std::to_string(width) + "x" + std::to_string(height) +
                 " is outside 1.." + std::to_string(maxSize);
        return false;
    }
    // Asked after release(), since deleting a bound framebuffer resets the binding to 0; the
    // caller's binding is then put back.
    GLint previous = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
    glGenRenderbuffers(1, &colour_);
    glBindRenderbuffer(GL_RENDERBUFFER, colour_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
    glGenFramebuffers(1, &framebuffer_);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colour_);
    const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
    // release() zeroes the names, so the next resize() tries again.
    if (status != GL_FRAMEBUFFER_COMPLETE) {
        error_ = "offscreen framebuffer is incomplete (status " + std::to_string(status) + ")";
        release();
        return false;
    }
    width_ = width;
    height_ = height;
    error_.clear();
    return true;
}

void OffscreenTarget::release() {
    if (framebuffer_ != 0) glDeleteFramebuffers(1, &framebuffer_);
    if (colour_ != 0) glDeleteRenderbuffers(1, &colour_);
    forget();
}

void OffscreenTarget::forget() {
    framebuffer_ = 0;
    colour_ = 0;
    width_ = 0;
    height_ = 0;
}

} // namespace lg::platform

/*
 * Keeps an offscreen framebuffer with a colour and a depth renderbuffer, and copies its colour
 * into the window. A frame calls bind, draws, then calls present, which leaves the window's
 * framebuffer bound for whatever follows. The buffers are kept between frames and rebuilt when the
 * size or sample count asked for changes. If the framebuffer turns out incomplete, bind returns
 * false from then on, and the caller draws into the window.
 */
#include "render/scene_target.h"

#include <algorithm>

#include "engine/log.h"

namespace render {

bool SceneTarget::bind(int width, int height, int samples) {
    if (failed_ || width <= 0 || height <= 0) return false;
    if (framebuffer_ && (width != width_ || height != height_ || samples != samples_)) release();
    if (!framebuffer_) {
        GLint max_samples = 0;
        glGetIntegerv(GL_MAX_SAMPLES, &max_samples);
        samples = std::clamp(samples, 0, max_samples);
        // Resolving a multisampled picture needs the window's own colour format (OpenGL ES
        // insists): with alpha or without.
        GLint alpha_bits = 8;
        // The alpha size is a property of the window's framebuffer, so that one must be bound for
        // the query.
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glGetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, GL_BACK, GL_FRAMEBUFFER_ATTACHMENT_ALPHA_SIZE,
                                              &alpha_bits);
        // A failed query falls back to 8 alpha bits, which selects GL_RGBA8.
        if (glGetError() != GL_NO_ERROR) alpha_bits = 8;
        const GLenum color_format = alpha_bits > 0 ? GL_RGBA8 : GL_RGB8;
        glGenFramebuffers(1, &framebuffer_);
        glGenRenderbuffers(1, &color_);
        glGenRenderbuffers(1, &depth_);
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
        glBindRenderbuffer(GL_RENDERBUFFER, color_);
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, color_format, width, height);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color_);
        glBindRenderbuffer(GL_RENDERBUFFER, depth_);
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_DEPTH_COMPONENT24, width, height);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
        glBindRenderbuffer(GL_RENDERBUFFER, 0);
        if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
            engine::log::warn("no framebuffer of {}x{} with {} samples for the 3D picture; drawing into the window",
                              width, height, samples);
            glBindFramebuffer(GL_FRAMEBUFFER, 0);
            release();
            // release() leaves this flag alone, so the allocation and its warning are not repeated
            // every frame.
            failed_ = true;
            return false;
        }
        width_ = width;
        height_ = height;
        samples_ = samples;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    return true;
}

void SceneTarget::present(int window_width, int window_height) {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer_);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    // A multisampled picture is resolved at its own size; a smaller one is scaled up smoothly.
    const bool same_size = width_ == window_width && height_ == window_height;
    // Only colour is copied; the depth drawn offscreen does not reach the window. Equal sizes map
    // pixel to pixel, so GL_NEAREST keeps them exact.
    glBlitFramebuffer(0, 0, width_, height_, 0, 0, window_width, window_height, GL_COLOR_BUFFER_BIT,
                      same_size ? GL_NEAREST : GL_LINEAR);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

void SceneTarget::release() {
    if (framebuffer_) glDeleteFramebuffers(1, &framebuffer_);
    if (color_) glDeleteRenderbuffers(1, &color_);
    if (depth_) glDeleteRenderbuffers(1, &depth_);
    // Zero names make the next bind() allocate afresh and a second release() harmless.
    framebuffer_ = color_ = depth_ = 0;
    width_ = height_ = 0;
    samples_ = -1;
}

}  // namespace render

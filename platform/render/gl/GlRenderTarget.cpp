/*
 * Builds and owns a framebuffer with its attachments. Ensure compares the request with what is
 * stored and, on a difference, frees everything and builds anew, so it can be called before each
 * use at little cost. Bind then directs drawing to the result. A failed build ends in the released
 * state, the same as a target never built.
 */
#include "platform/render/gl/GlRenderTarget.h"

namespace engine {

bool GlRenderTarget::Ensure(int width, int height, int samples, bool depth) {
    // The framebuffer is tested first because Release leaves the sample count and depth flag as
    // they were; after a refusal the next call therefore tries again.
    if (_framebuffer && width == _width && height == _height && samples == _samples && depth == _depth)
        return true;
    Release();
    // Stored only after Release, which zeroes the size.
    _width = width;
    _height = height;
    _samples = samples;
    _depth = depth;
    glGenFramebuffers(1, &_framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, _framebuffer);
    if (samples > 0) {
        glGenRenderbuffers(1, &_colorBuffer);
        glBindRenderbuffer(GL_RENDERBUFFER, _colorBuffer);
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_RGBA8, width, height);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, _colorBuffer);
    } else {
        glGenTextures(1, &_texture);
        glBindTexture(GL_TEXTURE_2D, _texture);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
        // The default minifying filter expects mipmaps, and with level 0 alone the texture would
        // be incomplete and sample as black.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, _texture, 0);
    }
    if (depth) {
        glGenRenderbuffers(1, &_depthBuffer);
        glBindRenderbuffer(GL_RENDERBUFFER, _depthBuffer);
        // Depth must have the same number of samples as colour, or the framebuffer is incomplete.
        if (samples > 0) {
            glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_DEPTH_COMPONENT24, width, height);
        } else {
            glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
        }
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, _depthBuffer);
    }
#if defined(__EMSCRIPTEN__)
    // WebGL 2 renders to an 8-bit RGBA texture with a 24-bit depth buffer everywhere, and asking
    // is a round trip to the browser's GPU process that waits for all the work sent before it
    // (a tenth of the first frame on a phone without a GPU): only samples can be refused.
    const bool complete = samples == 0 || glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
#else
    const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
#endif
    // A rebuild leaves the default framebuffer bound, while the early return above leaves the
    // binding alone, so call Bind before drawing in either case.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (!complete) Release();
    return complete;
}

void GlRenderTarget::Release() {
    if (_framebuffer) glDeleteFramebuffers(1, &_framebuffer);
    if (_texture) glDeleteTextures(1, &_texture);
    if (_colorBuffer) glDeleteRenderbuffers(1, &_colorBuffer);
    if (_depthBuffer) glDeleteRenderbuffers(1, &_depthBuffer);
    // Zero marks each name as not held, which valid() and the next Ensure rely on.
    _framebuffer = _texture = _colorBuffer = _depthBuffer = 0;
    _width = _height = 0;
}

void GlRenderTarget::Bind() const {
    glBindFramebuffer(GL_FRAMEBUFFER, _framebuffer);
    // The viewport belongs to the context, not the framebuffer, so it stays at this size until
    // someone sets it again, even after another framebuffer is bound.
    glViewport(0, 0, _width, _height);
}

}  // namespace engine

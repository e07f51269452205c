#pragma once

#include "platform/render/gl/GlApi.h"

namespace engine {

// An off-screen picture: a framebuffer with an RGBA8 colour attachment (a texture, or a
// multisampled renderbuffer when samples > 0) and optionally a depth buffer.
class GlRenderTarget {
public:
    GlRenderTarget() = default;
    // Release frees the attachments; the destructor leaves them to the context (see GlShader).
    ~GlRenderTarget() = default;
    GlRenderTarget(const GlRenderTarget&) = delete;
    GlRenderTarget& operator=(const GlRenderTarget&) = delete;

    // Recreates the attachments when the size or the format changed; false when the driver
    // refuses the combination (the target is then released).
    bool Ensure(int width, int height, int samples, bool depth);
    void Release();
    // Binds it for drawing and sets the viewport to its size.
    void Bind() const;

    bool valid() const { return _framebuffer != 0; }
    GLuint framebuffer() const { return _framebuffer; }
    // Zero for a multisampled target, which is resolved into another target to be sampled.
    GLuint texture() const { return _texture; }
    int width() const { return _width; }
    int height() const { return _height; }

private:
    GLuint _framebuffer = 0;
    GLuint _texture = 0;
    GLuint _colorBuffer = 0;
    GLuint _depthBuffer = 0;
    int _width = 0;
    int _height = 0;
    int _samples = 0;
    bool _depth = false;
};

}  // namespace engine

#pragma once

#include "platform/render/gl/GlApi.h"

#include <string>
#include <vector>

#include "platform/render/gl/GlFont.h"
#include "platform/render/gl/GlPassState.h"
#include "platform/render/gl/GlShader.h"
#include "platform/ui/Sprite.h"

namespace engine {

class Image;
class Text;
class UISystem;

// Draws every canvas of the UI system over the current framebuffer in one batch: images as
// generated sprites (distance functions in the fragment shader, so they stay sharp at any
// size) with their fills, and text from the font's distance atlas. Colours are the graphics'
// rendered colours, so canvas groups and cross-fades show.
class GlUiRenderer {
public:
    // Sprites as the shader numbers them.
    enum SpriteKind {
        kPlain = 0,
        kRoundedPanel,
        kCircle,
        kRing,
        kStar,
        kDiamond,
        kHeart,
        kFuel,
        kParcel,
        kLock
    };
    static constexpr int kTextKind = 20;

    GlUiRenderer() = default;
    // Release frees the GL objects; the destructor leaves them to the context (see GlShader).
    ~GlUiRenderer() = default;
    GlUiRenderer(const GlUiRenderer&) = delete;
    GlUiRenderer& operator=(const GlUiRenderer&) = delete;

    // Builds the shader and loads the font; needs a current context.
    bool Init(const std::string& fontPath, std::string& error);
    // Draws into the bound framebuffer of the given size in pixels. Returns the quads drawn.
    int Draw(UISystem& ui, int width, int height, GlStateCache& state);
    void Release();

    static int SpriteKindOf(Sprite sprite);
    const GlFont& font() const { return _font; }

private:
    struct Vertex {
        float x, y, u, v;
        float r, g, b, a;
        float shape[4];  // kind, fill method + 1 (0 = none), fill amount, origin + 4 when clockwise
        float size[4];   // sprites: width, height, corner radius in pixels; text: distance scale, boldness
    };
    void AddQuad(const Vector3 (&corners)[4], Vector2 uvMin, Vector2 uvMax, Color color,
                 const float (&shape)[4], const float (&size)[4]);
    void AddImage(const Image& image);
    void AddText(const Text& text);

    GlShader _shader;
    GlFont _font;
    GLuint _vao = 0;
    GLuint _buffer = 0;
    std::vector<Vertex> _vertices;
};

}  // namespace engine

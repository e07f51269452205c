#pragma once

#include "platform/render/gl/GlApi.h"

#include <string>
#include <unordered_map>
#include <vector>

#include "platform/render/gl/GlFont.h"
#include "platform/render/gl/GlPassState.h"
#include "platform/render/gl/GlShader.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/Text.h"

namespace engine {

class Image;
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

    // In three steps, so the shaders compile while the font is baked: StartShaders hands them
    // to the driver, LoadFont bakes the font's atlas (no GL), Init waits for the shaders and
    // uploads the atlas. All but LoadFont need a current context.
    void StartShaders();
    bool LoadFont(const std::string& fontPath, std::string& error);
    bool Init(std::string& error);
    // Draws into the bound framebuffer of the given size in pixels. Returns the quads drawn.
    int Draw(UISystem& ui, int width, int height, GlStateCache& state);
    // The draw calls of the last Draw: one per run of text, panels or icons.
    int drawCalls() const { return static_cast<int>(_runs.size()); }
    // Since the start: how many times a label was laid out, and the vertices sent to the GL.
    int layoutsMade() const { return _layoutsMade; }
    int uploads() const { return _uploads; }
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
    void AddText(const Text& text, const UISystem& ui);
    // The label's glyph quads, laid out again only when its words, size, rectangle, alignment or
    // line spacing changed.
    const std::vector<GlFont::Quad>& LaidOut(const Text& text, float fontSize, const Rect& rect);

    // Quads of one family next to each other in draw order, drawn with that family's shader.
    struct Run {
        int family;
        size_t first, count;
    };
    static constexpr int kFamilies = 3;
    GlShader _shaders[kFamilies];  // text, panels, icons
    std::vector<Run> _runs;
    GlFont _font;
    GLuint _vao = 0;
    GLuint _buffer = 0;
    std::vector<Vertex> _vertices;
    // What the GL's buffer holds.
    std::vector<Vertex> _uploaded;
    struct TextLayout {
        bool valid = false;
        bool used = false;
        std::string text;
        float fontSize = 0.0f;
        Rect rect;
        TextAnchor alignment = TextAnchor::UpperLeft;
        float lineSpacing = 1.0f;
        std::vector<GlFont::Quad> quads;
    };
    std::unordered_map<const Text*, TextLayout> _layouts;
    int _layoutsMade = 0;
    int _uploads = 0;
};

}  // namespace engine

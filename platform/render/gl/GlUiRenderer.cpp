/*
 * Turns the visible UI graphics into quads in one vertex list and draws them with three shader
 * variants. Draw walks the graphics in draw order, AddImage and AddText convert them, and AddQuad
 * splits the list into runs by shader family. List and runs are rebuilt in each Draw, while text
 * layouts and a copy of the uploaded vertices survive between frames to save work. StartShaders
 * and LoadFont must both come before Init, and Init must succeed before Draw.
 */
#include "platform/render/gl/GlUiRenderer.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>

#include "platform/core/GameObject.h"
#include "platform/render/gl/GlShaderSources.h"
#include "platform/render/gl/GlUniforms.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UISystem.h"

namespace engine {
namespace {

// Corner radius of rounded panels in canvas units, as a sliced panel sprite's border would be.
constexpr float kPanelCornerRadius = 16.0f;

constexpr GlPassState kUiPass{.blend = GlBlend::Alpha};

// Scale of the matrix along one local axis, unaffected by rotation: a column of (3, 4, 0) gives 5.
float ColumnLength(const Matrix4x4& m, int column) {
    const Vector4 c = m.GetColumn(column);
    return Vector3(c.x, c.y, c.z).magnitude();
}

}  // namespace

// Forgetting the uploaded copy matters as much as deleting the buffer: with it kept, an identical
// frame after a new Init would skip the upload and draw from an empty buffer. The names go back to
// 0, so a second call deletes nothing twice.
void GlUiRenderer::Release() {
    _uploaded.clear();
    _layouts.clear();
    if (_buffer) glDeleteBuffers(1, &_buffer);
    if (_vao) glDeleteVertexArrays(1, &_vao);
    _buffer = _vao = 0;
    for (GlShader& shader : _shaders) shader.Release();
    _font.Release();
}

void GlUiRenderer::StartShaders() {
    // The positions are the family numbers AddQuad gives out: 0 text, 1 panels, 2 icons.
    const char* defines[kFamilies] = {"#define TEXT_ONLY\n", "#define PANELS_ONLY\n", ""};
    for (int i = 0; i < kFamilies; ++i)
        _shaders[i].Start("ui", glsl::kUiVertex, glsl::kUiFragment, defines[i], uniforms::ui::kNames);
}

bool GlUiRenderer::LoadFont(const std::string& fontPath, std::string& error) {
    return _font.Load(fontPath, error);
}

bool GlUiRenderer::Init(std::string& error) {
    for (GlShader& shader : _shaders)
        if (!shader.Finish(error)) return false;
    if (!_font.Upload()) {
        error = "cannot upload the font atlas";
        return false;
    }
    glGenVertexArrays(1, &_vao);
    glGenBuffers(1, &_buffer);
    glBindVertexArray(_vao);
    // Has to be bound before the attribute pointers are set, since each glVertexAttribPointer call
    // stores the buffer bound at that moment in the vertex array.
    glBindBuffer(GL_ARRAY_BUFFER, _buffer);
    const GLsizei stride = sizeof(Vertex);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(Vertex, x)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(Vertex, u)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(Vertex, r)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(Vertex, shape)));
    glEnableVertexAttribArray(4);
    glVertexAttribPointer(4, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(Vertex, size)));
    glBindVertexArray(0);
    return true;
}

int GlUiRenderer::SpriteKindOf(Sprite sprite) {
    switch (sprite) {
        case Sprite::None:
            return kPlain;
        case Sprite::RoundedPanel:
            return kRoundedPanel;
        case Sprite::Circle:
            return kCircle;
        case Sprite::Ring:
            return kRing;
        case Sprite::Star:
            return kStar;
        case Sprite::Diamond:
            return kDiamond;
        case Sprite::Heart:
            return kHeart;
        case Sprite::Fuel:
            return kFuel;
        case Sprite::Parcel:
            return kParcel;
        case Sprite::Lock:
            return kLock;
    }
    return kPlain;
}

void GlUiRenderer::AddQuad(const Vector3 (&corners)[4], Vector2 uvMin, Vector2 uvMax, Color color,
                           const float (&shape)[4], const float (&size)[4]) {
    const Vector2 uv[4] = {{uvMin.x, uvMin.y}, {uvMax.x, uvMin.y}, {uvMax.x, uvMax.y}, {uvMin.x, uvMax.y}};
    const int kind = static_cast<int>(std::lround(shape[0]));
    // Relies on the order of SpriteKind: kRoundedPanel (1) gives family 1, kStar (4) gives 2. Text
    // is tested first because its 20 would otherwise count as an icon.
    const int family = kind == kTextKind ? 0 : kind <= kRoundedPanel ? 1 : 2;
    // Only neighbours share a run, because joining across another family would change what covers
    // what. Two panels, a one-glyph label and a panel give runs starting at vertices 0, 12 and 18.
    if (_runs.empty() || _runs.back().family != family) _runs.push_back({family, _vertices.size(), 0});
    _runs.back().count += 6;
    // Two triangles sharing the diagonal from corner 0 to corner 2, so callers must pass the
    // corners in order around the quad.
    for (int i : {0, 1, 2, 0, 2, 3}) {
        Vertex v{};
        v.x = corners[i].x;
        v.y = corners[i].y;
        v.u = uv[i].x;
        v.v = uv[i].y;
        v.r = color.r;
        v.g = color.g;
        v.b = color.b;
        v.a = color.a;
        std::copy(std::begin(shape), std::end(shape), v.shape);
        std::copy(std::begin(size), std::end(size), v.size);
        _vertices.push_back(v);
    }
}

void GlUiRenderer::AddImage(const Image& image) {
    auto& rt = const_cast<Image&>(image).rectTransform();
    Rect r = rt.rect();
    if (r.width <= 0.0f || r.height <= 0.0f) return;
    const int kind = SpriteKindOf(image.sprite);
    // Icons keep their square shape when asked to, centred in the rectangle.
    if (image.preserveAspect && kind >= kCircle) {
        const float side = std::min(r.width, r.height);
        const Vector2 c = r.center();
        r = Rect(c.x - side * 0.5f, c.y - side * 0.5f, side, side);
    }
    const Matrix4x4 m = image.transform().localToWorldMatrix();
    const Vector3 corners[4] = {
        m.MultiplyPoint3x4({r.xMin(), r.yMin(), 0.0f}), m.MultiplyPoint3x4({r.xMax(), r.yMin(), 0.0f}),
        m.MultiplyPoint3x4({r.xMax(), r.yMax(), 0.0f}), m.MultiplyPoint3x4({r.xMin(), r.yMax(), 0.0f})};
    // Sizes are sent in pixels: at a canvas scale of 2, a 100 by 40 panel becomes 200 by 80 with a
    // corner radius of 32.
    const float sx = ColumnLength(m, 0), sy = ColumnLength(m, 1);
    float shape[4] = {static_cast<float>(kind), 0.0f, 1.0f, 0.0f};
    if (image.type == Image::Type::Filled) {
        shape[1] = static_cast<float>(static_cast<int>(image.fillMethod) + 1);
        shape[2] = image.fillAmount();
        // Clamping the origin to 0..3 keeps it apart from the 4 added for clockwise: origin 2
        // clockwise is sent as 6.
        shape[3] = static_cast<float>(std::clamp(image.fillOrigin, 0, 3) + (image.fillClockwise ? 4 : 0));
    }
    const float size[4] = {r.width * sx, r.height * sy, kPanelCornerRadius * sx, 0.0f};
    AddQuad(corners, {0.0f, 0.0f}, {1.0f, 1.0f}, image.renderedColor(), shape, size);
}

void GlUiRenderer::AddText(const Text& text, const UISystem& ui) {
    if (text.text.empty() || text.fontSize <= 0) return;
    auto& rt = const_cast<Text&>(text).rectTransform();
    const Rect r = rt.rect();
    const Matrix4x4 m = text.transform().localToWorldMatrix();
    // Only the x scale is measured. It also sizes the bold offset: a shown font size of 20 at 2
    // pixels per unit moves the edge by 20 * 2 * 0.035 = 1.4 pixels.
    const float pixelsPerUnit = ColumnLength(m, 0);
    // A touch screen's floor keeps every word readable at arm's length.
    const float fontSize = ui.ShownFontSize(static_cast<float>(text.fontSize), pixelsPerUnit);
    const bool bold = text.fontStyle == FontStyle::Bold || text.fontStyle == FontStyle::BoldAndItalic;
    const bool italic = text.fontStyle == FontStyle::Italic || text.fontStyle == FontStyle::BoldAndItalic;
    // Screen pixels per atlas pixel turn the atlas distance into an edge one pixel wide; bold
    // moves the edge outwards by a few percent of the em.
    const float size[4] = {fontSize / GlFont::kBasePixels * pixelsPerUnit,
                           bold ? fontSize * pixelsPerUnit * 0.035f : 0.0f, 0.0f, 0.0f};
    const float shape[4] = {static_cast<float>(kTextKind), 0.0f, 1.0f, 0.0f};
    const Color color = text.renderedColor();
    const float slant = italic ? 0.2f : 0.0f;
    for (const GlFont::Quad& q : LaidOut(text, fontSize, r)) {
        const float baseY = q.min.y;
        // Shears italics by shifting a point sideways by a fifth of its distance from the quad's
        // own lower edge: the bottom corners stay and the top of a quad 10 units high moves by 2.
        auto at = [&](float x, float y) { return m.MultiplyPoint3x4({x + (y - baseY) * slant, y, 0.0f}); };
        const Vector3 corners[4] = {at(q.min.x, q.min.y), at(q.max.x, q.min.y), at(q.max.x, q.max.y),
                                    at(q.min.x, q.max.y)};
        AddQuad(corners, q.uvMin, q.uvMax, color, shape, size);
    }
}

// The reference points into _layouts and stays good while other labels are added, since an
// unordered_map doesn't move its elements. Draw erases entries only after the quads are copied
// out.
const std::vector<GlFont::Quad>& GlUiRenderer::LaidOut(const Text& text, float fontSize, const Rect& rect) {
    TextLayout& layout = _layouts[&text];
    layout.used = true;
    // Laid out again only when what decides the glyphs' places changed: most labels stay as they
    // are frame after frame, and finding each glyph and its kerning is the UI's dearest work.
    if (!layout.valid || layout.text != text.text || layout.fontSize != fontSize || layout.rect != rect ||
        layout.alignment != text.alignment || layout.lineSpacing != text.lineSpacing) {
        layout.text = text.text;
        layout.fontSize = fontSize;
        layout.rect = rect;
        layout.alignment = text.alignment;
        layout.lineSpacing = text.lineSpacing;
        layout.quads = _font.Layout(text.text, fontSize, rect, text.alignment, text.lineSpacing);
        layout.valid = true;
        ++_layoutsMade;
    }
    return layout.quads;
}

int GlUiRenderer::Draw(UISystem& ui, int width, int height, GlStateCache& state) {
    _vertices.clear();
    _runs.clear();
    // Clears the marks that LaidOut sets, so that entries still unmarked after the loop are those
    // no label asked for.
    for (auto& [text, layout] : _layouts) layout.used = false;
    for (Graphic* graphic : ui.GraphicsInDrawOrder()) {
        if (!graphic || !graphic->isActiveAndEnabled()) continue;
        // A label faded out this far also loses its layout after the loop and is laid out anew
        // when it shows again.
        if (graphic->renderedColor().a <= 0.001f) continue;
        if (graphic->kind() == Graphic::Kind::Image) {
            AddImage(static_cast<const Image&>(*graphic));
        } else {
            AddText(static_cast<const Text&>(*graphic), ui);
        }
    }
    // Labels no longer drawn (or gone: their address may come back as another's) are forgotten.
    std::erase_if(_layouts, [](const auto& entry) { return !entry.second.used; });
    if (_vertices.empty()) return 0;

    glViewport(0, 0, width, height);
    state.Apply(kUiPass);
    // Uniforms belong to a program, so each one needs its own copy, set while it is in use. The
    // atlas value 0 is the texture unit made active below.
    for (GlShader& shader : _shaders) {
        shader.Use();
        shader.Set(uniforms::ui::kScreen, Vector2(static_cast<float>(width), static_cast<float>(height)));
        shader.Set(uniforms::ui::kAtlas, 0);
        shader.Set(uniforms::ui::kAtlasDistanceScale, GlFont::kDistanceScale);
    }
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, _font.texture());
    glBindVertexArray(_vao);
    glBindBuffer(GL_ARRAY_BUFFER, _buffer);
    // The buffer is sent again only when something drawn changed: a browser copies every upload
    // once more on its way to the GPU (or the rasteriser).
    const size_t bytes = _vertices.size() * sizeof(Vertex);
    // The length test comes first because memcmp reads that many bytes from both arrays. Raw bytes
    // can be compared as Vertex is 16 floats without padding, 64 bytes.
    if (bytes != _uploaded.size() * sizeof(Vertex) ||
        std::memcmp(_vertices.data(), _uploaded.data(), bytes) != 0) {
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(bytes), _vertices.data(), GL_DYNAMIC_DRAW);
        _uploaded = _vertices;
        ++_uploads;
    }
    // In draw order, so overlapping quads still cover each other as laid out.
    for (const Run& run : _runs) {
        _shaders[run.family].Use();
        glDrawArrays(GL_TRIANGLES, static_cast<GLint>(run.first), static_cast<GLsizei>(run.count));
    }
    glBindVertexArray(0);
    return static_cast<int>(_vertices.size() / 6);
}

}  // namespace engine

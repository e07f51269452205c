#pragma once

#include "platform/render/gl/GlApi.h"

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/math/Vector2.h"
#include "platform/ui/Rect.h"
#include "platform/ui/Text.h"

namespace engine {

// A TrueType font baked into a signed-distance atlas, so one small texture draws crisp text at
// any size; plus the layout of labels (lines, word wrap, alignment) in a label's rectangle.
// Characters the atlas lacks draw as the replacement glyph.
class GlFont {
public:
    // Glyphs are baked at this em size with this many pixels of distance around them; a
    // texel's value is 128 on the outline and changes by kDistanceScale per atlas pixel.
    static constexpr float kBasePixels = 40.0f;
    static constexpr int kPadding = 6;
    static constexpr float kDistanceScale = 128.0f / static_cast<float>(kPadding);

    struct Glyph {
        // Quad relative to the pen on the baseline, in base pixels, y up.
        float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        float u0 = 0, v0 = 0, u1 = 0, v1 = 0;
        float advance = 0;
        int glyphIndex = 0;
    };
    // A placed glyph in the label's local units (y up).
    struct Quad {
        Vector2 min, max;
        Vector2 uvMin, uvMax;
    };

    GlFont();
    // Release frees the texture; the destructor leaves it to the context (see GlShader).
    ~GlFont();
    GlFont(const GlFont&) = delete;
    GlFont& operator=(const GlFont&) = delete;

    // Reads the font and bakes the atlas (no GL needed); false with a message.
    bool Load(const std::string& path, std::string& error);
    bool loaded() const { return !_atlas.empty(); }
    // Creates the GL texture of the atlas; needs a current context.
    bool Upload();
    GLuint texture() const { return _texture; }
    void Release();

    bool HasGlyph(uint32_t codepoint) const { return _glyphs.count(codepoint) != 0; }
    const Glyph& GlyphFor(uint32_t codepoint) const;
    // Ascent, descent (negative) and line gap of one em of fontSize units.
    float ascent(float fontSize) const { return _ascent * fontSize / kBasePixels; }
    float descent(float fontSize) const { return _descent * fontSize / kBasePixels; }
    float lineHeight(float fontSize) const {
        return (_ascent - _descent + _lineGap) * fontSize / kBasePixels;
    }

    // Lines break at '\n' and, when a line is wider than the rectangle, at its last space;
    // a word wider than the rectangle overflows rather than being cut.
    std::vector<Quad> Layout(const std::string& utf8, float fontSize, const Rect& rect, TextAnchor alignment,
                             float lineSpacing = 1.0f) const;
    // The width of a single line, in units of the font size.
    float LineWidth(const std::vector<uint32_t>& codepoints, float fontSize) const;

    static std::vector<uint32_t> DecodeUtf8(const std::string& text);

    int atlasWidth() const { return _atlasWidth; }
    int atlasHeight() const { return _atlasHeight; }
    const std::vector<uint8_t>& atlas() const { return _atlas; }

private:
    struct FontData;
    float Kerning(uint32_t left, uint32_t right) const;
    std::vector<std::vector<uint32_t>> WrapLines(const std::vector<uint32_t>& text, float fontSize,
                                                 float maxWidth) const;

    std::unique_ptr<FontData> _font;
    std::unordered_map<uint32_t, Glyph> _glyphs;
    Glyph _fallback;
    std::vector<uint8_t> _atlas;
    int _atlasWidth = 0;
    int _atlasHeight = 0;
    float _ascent = 0, _descent = 0, _lineGap = 0;
    GLuint _texture = 0;
};

}  // namespace engine

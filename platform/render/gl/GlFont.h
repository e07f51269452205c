#pragma once

#include "platform/render/gl/GlApi.h"

#include <cstdint>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/math/Vector2.h"
#include "platform/render/gl/GlFontAtlas.h"
#include "platform/ui/Rect.h"
#include "platform/ui/Text.h"

namespace engine {

// The UI font as a signed-distance atlas (baked by the build, see GlFontAtlas), so one small
// texture draws crisp text at any size; plus the layout of labels (lines, word wrap, alignment)
// in a label's rectangle. Characters the atlas lacks draw as its fallback glyph.
class GlFont {
public:
    // The bake the text shader is written for; an atlas baked otherwise is refused.
    static constexpr float kBasePixels = GlFontAtlas::kBasePixels;
    static constexpr int kPadding = static_cast<int>(GlFontAtlas::kPadding);
    static constexpr float kDistanceScale = GlFontAtlas::kDistanceScale;

    using Glyph = GlFontAtlas::Glyph;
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

    // Takes the atlas compiled into the program, or with a path the atlas file the bake tool
    // wrote (no GL needed). False with a message naming what is wrong; the font is then empty.
    bool Load(const std::string& atlasPath, std::string& error);
    bool Load(std::span<const uint8_t> atlasBytes, std::string& error);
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
    float Kerning(uint32_t left, uint32_t right) const;
    std::vector<std::vector<uint32_t>> WrapLines(const std::vector<uint32_t>& text, float fontSize,
                                                 float maxWidth) const;

    void Clear();

    std::unordered_map<uint32_t, Glyph> _glyphs;
    // Keyed by left << 32 | right, codepoints of glyphs the atlas has.
    std::unordered_map<uint64_t, float> _kerning;
    uint32_t _fallbackCodepoint = 0;
    Glyph _fallback;
    std::vector<uint8_t> _atlas;
    int _atlasWidth = 0;
    int _atlasHeight = 0;
    float _ascent = 0, _descent = 0, _lineGap = 0;
    GLuint _texture = 0;
};

}  // namespace engine

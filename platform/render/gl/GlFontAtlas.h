#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace engine {

// The UI font as the text shader draws it: a signed-distance atlas with every glyph's quad,
// advance and the kerning between glyphs. Baking one from a TrueType file takes a good part of
// a start (a distance field per glyph), so the build bakes it once (tools/) and the game only
// reads it: from the copy compiled into the program, or from a file the bake tool wrote.
//
// The file: "SKYATLAS", the format version, the bake settings, the metrics, the glyphs and the
// kerning pairs, the texels as differences from their neighbours' prediction, and a checksum of everything
// before it; numbers are little-endian 32-bit integers and floats.
struct GlFontAtlas {
    static constexpr uint32_t kVersion = 2;

    // What the text shader is written for: glyphs baked at this em size with this many pixels
    // of distance around them; a texel's value is 128 on the outline and changes by
    // kDistanceScale per atlas pixel.
    static constexpr float kBasePixels = 40.0f;
    static constexpr uint32_t kPadding = 6;
    static constexpr float kDistanceScale = 128.0f / static_cast<float>(kPadding);

    struct Glyph {
        // Quad relative to the pen on the baseline, in base pixels, y up.
        float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        float u0 = 0, v0 = 0, u1 = 0, v1 = 0;
        float advance = 0;
    };
    struct GlyphEntry {
        uint32_t codepoint = 0;
        Glyph glyph;
    };
    // The extra advance between two glyphs, in base pixels.
    struct KerningPair {
        uint32_t left = 0, right = 0;
        float advance = 0;
    };

    // The settings it was baked with (the constants above, for an atlas the game can draw).
    float basePixels = 0;
    uint32_t padding = 0;
    float distanceScale = 0;
    // In base pixels; descent is negative.
    float ascent = 0, descent = 0, lineGap = 0;
    // Drawn for characters the atlas lacks; one of the glyphs.
    uint32_t fallbackCodepoint = 0;
    std::vector<GlyphEntry> glyphs;
    std::vector<KerningPair> kerning;
    // One byte per texel, rows top first.
    uint32_t width = 0, height = 0;
    std::vector<uint8_t> pixels;

    std::vector<uint8_t> Serialize() const;
    // Nothing, with what is wrong in `error`, for bytes that are not a whole, consistent atlas.
    static std::optional<GlFontAtlas> Parse(std::span<const uint8_t> bytes, std::string& error);
};

// The atlas the build baked from the game's font and compiled into the program.
std::span<const uint8_t> BuiltInFontAtlas();

}  // namespace engine

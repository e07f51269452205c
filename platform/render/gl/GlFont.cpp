/*
 * Turns a parsed font atlas into lookup tables and one GL texture, and lays text out as quads that
 * index into it. Load fills the glyph and kerning maps, the metrics and the texels; Upload then
 * makes the texture from those texels. Layout decodes UTF-8, wraps the codepoints into lines and
 * walks a pen along them, using just the tables, so it works before Upload. The tables stay in
 * base pixels, and results are scaled by fontSize / kBasePixels on the way out.
 */
#include "platform/render/gl/GlFont.h"

#include <algorithm>
#include <fstream>
#include <iterator>

namespace engine {
namespace {

constexpr uint32_t kReplacement = 0xFFFD;

// The cast comes before the shift because shifting a 32-bit value by 32 bits is undefined. Left
// and right keep their own halves, so (65, 86) and (86, 65) are different keys.
uint64_t PairKey(uint32_t left, uint32_t right) {
    return static_cast<uint64_t>(left) << 32 | right;
}

}  // namespace

GlFont::GlFont() = default;

GlFont::~GlFont() = default;

void GlFont::Release() {
    if (_texture) glDeleteTextures(1, &_texture);
    _texture = 0;
}

// Leaves _texture alone, so it needs no GL context; the byte-span Load deletes the texture itself.
// An empty _atlas is what makes loaded() false.
void GlFont::Clear() {
    _glyphs.clear();
    _kerning.clear();
    _fallback = Glyph{};
    _fallbackCodepoint = 0;
    _atlas.clear();
    _atlasWidth = _atlasHeight = 0;
    _ascent = _descent = _lineGap = 0;
}

bool GlFont::Load(const std::string& atlasPath, std::string& error) {
    if (atlasPath.empty()) {
        if (Load(BuiltInFontAtlas(), error)) return true;
        error = "the font atlas built into the game: " + error;
        return false;
    }
    std::ifstream in(atlasPath, std::ios::binary);
    if (!in) {
        Clear();
        error = "cannot open the font atlas " + atlasPath;
        return false;
    }
    const std::vector<uint8_t> bytes(std::istreambuf_iterator<char>(in), {});
    if (Load(bytes, error)) return true;
    error = atlasPath + ": " + error;
    return false;
}

bool GlFont::Load(std::span<const uint8_t> atlasBytes, std::string& error) {
    Clear();
    // Upload returns early while _texture is set, so a texture kept here would go on showing the
    // previous atlas. A context is needed at this point only when there was an earlier upload.
    if (_texture) {
        glDeleteTextures(1, &_texture);
        _texture = 0;
    }
    std::optional<GlFontAtlas> atlas = GlFontAtlas::Parse(atlasBytes, error);
    if (!atlas) return false;
    // Exact float comparison works because the file stores the bits of each float, so a scale
    // written from the same constant reads back identical.
    if (atlas->basePixels != kBasePixels || atlas->padding != static_cast<uint32_t>(kPadding) ||
        atlas->distanceScale != kDistanceScale) {
        error = "the font atlas was baked for another text shader (em " + std::to_string(atlas->basePixels) +
                " px, margin " + std::to_string(atlas->padding) + " px)";
        return false;
    }
    for (const GlFontAtlas::GlyphEntry& entry : atlas->glyphs) _glyphs.emplace(entry.codepoint, entry.glyph);
    for (const GlFontAtlas::KerningPair& pair : atlas->kerning)
        _kerning.emplace(PairKey(pair.left, pair.right), pair.advance);
    _fallbackCodepoint = atlas->fallbackCodepoint;
    // at() finds the entry because Parse refuses an atlas whose fallback codepoint is not among
    // its glyphs.
    _fallback = _glyphs.at(_fallbackCodepoint);
    _ascent = atlas->ascent;
    _descent = atlas->descent;
    _lineGap = atlas->lineGap;
    // Parse caps both sides at 8192, so the casts to int lose nothing.
    _atlasWidth = static_cast<int>(atlas->width);
    _atlasHeight = static_cast<int>(atlas->height);
    _atlas = std::move(atlas->pixels);
    return true;
}

bool GlFont::Upload() {
    if (_atlas.empty()) return false;
    if (_texture) return true;
    glGenTextures(1, &_texture);
    glBindTexture(GL_TEXTURE_2D, _texture);
    // Rows are packed at one byte per texel. With the default alignment of 4, a width such as 510
    // would be read as 512 bytes a row and the image would shear.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, _atlasWidth, _atlasHeight, 0, GL_RED, GL_UNSIGNED_BYTE,
                 _atlas.data());
    // Back to GL's default, which other texture uploads may count on.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    // Only level 0 exists, and the default minifying filter wants mipmaps, which would leave the
    // texture incomplete.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return true;
}

// The reference points into the map or at _fallback, so it must not be kept across a Load.
const GlFont::Glyph& GlFont::GlyphFor(uint32_t codepoint) const {
    auto it = _glyphs.find(codepoint);
    return it != _glyphs.end() ? it->second : _fallback;
}

float GlFont::Kerning(uint32_t left, uint32_t right) const {
    if (_kerning.empty()) return 0.0f;
    // A character the atlas lacks is drawn, and so kerned, as the fallback glyph.
    if (!HasGlyph(left)) left = _fallbackCodepoint;
    if (!HasGlyph(right)) right = _fallbackCodepoint;
    const auto it = _kerning.find(PairKey(left, right));
    return it != _kerning.end() ? it->second : 0.0f;
}

// Sums advances plus the kerning between neighbours, with none after the last character, and
// scales once at the end. Advances of 20 and 20 with kerning -2 at fontSize 20 give 38 * 20 / 40 =
// 19.
float GlFont::LineWidth(const std::vector<uint32_t>& codepoints, float fontSize) const {
    float width = 0.0f;
    for (size_t i = 0; i < codepoints.size(); ++i) {
        width += GlyphFor(codepoints[i]).advance;
        if (i + 1 < codepoints.size()) width += Kerning(codepoints[i], codepoints[i + 1]);
    }
    return width * fontSize / kBasePixels;
}

// Adds one character at a time and measures the whole line again after it. With room for four
// characters, "ab cd" overflows at 'd' and becomes "ab" and "cd"; the space at the break is
// dropped. There is at least one line, even for empty text.
std::vector<std::vector<uint32_t>> GlFont::WrapLines(const std::vector<uint32_t>& text, float fontSize,
                                                     float maxWidth) const {
    std::vector<std::vector<uint32_t>> lines(1);
    for (uint32_t c : text) {
        if (c == '\n') {
            lines.emplace_back();
            continue;
        }
        if (c == '\r') continue;
        std::vector<uint32_t>& line = lines.back();
        line.push_back(c);
        // A space does not trigger a break, so trailing spaces may hang past the edge. A maxWidth
        // of zero or less turns wrapping off.
        if (maxWidth <= 0.0f || c == ' ' || LineWidth(line, fontSize) <= maxWidth) continue;
        // Too wide: move the last word to a new line, if there is an earlier space to break at.
        auto space = std::find(line.rbegin(), line.rend(), static_cast<uint32_t>(' '));
        if (space == line.rend()) continue;
        const auto cut = space.base();  // the first character after the space
        // The word is copied out first, since the erase invalidates cut. The erase starts at cut -
        // 1 to take the space along.
        std::vector<uint32_t> word(cut, line.end());
        line.erase(cut - 1, line.end());
        // This may reallocate lines and leave the reference `line` dangling, so it has to be the
        // last step; the next round fetches the reference anew.
        lines.push_back(std::move(word));
    }
    return lines;
}

std::vector<GlFont::Quad> GlFont::Layout(const std::string& utf8, float fontSize, const Rect& rect,
                                         TextAnchor alignment, float lineSpacing) const {
    std::vector<Quad> quads;
    if (!loaded() || fontSize <= 0.0f) return quads;
    const auto lines = WrapLines(DecodeUtf8(utf8), fontSize, rect.width);
    const float k = fontSize / kBasePixels;
    const float step = lineHeight(fontSize) * lineSpacing;
    // From the top of the first line to the bottom of the last. With ascent 30, descent -10, step
    // 45 and two lines that is 30 + 10 + 45 = 85. WrapLines returns at least one line, so size() -
    // 1 cannot wrap around.
    const float block = ascent(fontSize) - descent(fontSize) + step * static_cast<float>(lines.size() - 1);

    // Reads the anchor as row * 3 + column: value 5 gives column 2 and row 1, right and middle.
    // Reordering the enum would break this.
    const int column = static_cast<int>(alignment) % 3;  // left, centre, right
    const int row = static_cast<int>(alignment) / 3;     // upper, middle, lower
    float top = rect.yMax();
    if (row == 1) top = rect.center().y + block * 0.5f;
    if (row == 2) top = rect.yMin() + block;

    float baseline = top - ascent(fontSize);
    for (const auto& line : lines) {
        const float width = LineWidth(line, fontSize);
        float pen = rect.xMin();
        if (column == 1) pen = rect.center().x - width * 0.5f;
        if (column == 2) pen = rect.xMax() - width;
        for (size_t i = 0; i < line.size(); ++i) {
            const Glyph& g = GlyphFor(line[i]);
            // Glyphs without a width, such as a blank, get no quad but still move the pen.
            if (g.x1 > g.x0) {
                quads.push_back({{pen + g.x0 * k, baseline + g.y0 * k},
                                 {pen + g.x1 * k, baseline + g.y1 * k},
                                 {g.u0, g.v0},
                                 {g.u1, g.v1}});
            }
            pen += g.advance * k;
            if (i + 1 < line.size()) pen += Kerning(line[i], line[i + 1]) * k;
        }
        baseline -= step;
    }
    return quads;
}

// Malformed input yields U+FFFD rather than an error. The bytes E2 82 AC start as 0x02, become
// 0x82 and then 0x20AC, six bits at a time.
std::vector<uint32_t> GlFont::DecodeUtf8(const std::string& text) {
    std::vector<uint32_t> out;
    out.reserve(text.size());
    size_t i = 0;
    while (i < text.size()) {
        const auto byte = static_cast<unsigned char>(text[i]);
        int extra = 0;
        uint32_t cp = 0;
        if (byte < 0x80) {
            cp = byte;
        } else if ((byte & 0xE0) == 0xC0) {
            cp = byte & 0x1F;
            extra = 1;
        } else if ((byte & 0xF0) == 0xE0) {
            cp = byte & 0x0F;
            extra = 2;
        } else if ((byte & 0xF8) == 0xF0) {
            cp = byte & 0x07;
            extra = 3;
        } else {
            out.push_back(kReplacement);
            ++i;
            continue;
        }
        // The last continuation byte, at i + extra, must lie inside the text; this stops a
        // sequence cut off at the end from being read past it.
        bool valid = i + static_cast<size_t>(extra) < text.size();
        for (int k = 1; valid && k <= extra; ++k) {
            const auto next = static_cast<unsigned char>(text[i + static_cast<size_t>(k)]);
            if ((next & 0xC0) != 0x80) {
                valid = false;
            } else {
                cp = (cp << 6) | (next & 0x3F);
            }
        }
        if (!valid) {
            out.push_back(kReplacement);
            // Skips only the lead byte, so a good character right after it survives: E2 41 decodes
            // to U+FFFD and 'A'.
            ++i;
            continue;
        }
        out.push_back(cp);
        i += static_cast<size_t>(extra) + 1;
    }
    return out;
}

}  // namespace engine

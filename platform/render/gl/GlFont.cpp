#include "platform/render/gl/GlFont.h"

#include <stb/stb_truetype.h>

#include <algorithm>
#include <fstream>
#include <iterator>

namespace engine {
namespace {

constexpr uint32_t kReplacement = 0xFFFD;

// What the game's texts use: ASCII, Latin-1, typographic punctuation, arrows and a few symbols.
std::vector<uint32_t> BakedCodepoints() {
    std::vector<uint32_t> set;
    for (uint32_t c = 32; c < 127; ++c) set.push_back(c);
    for (uint32_t c = 160; c < 256; ++c) set.push_back(c);
    for (uint32_t c : {0x2013u, 0x2014u, 0x2018u, 0x2019u, 0x201Cu, 0x201Du, 0x2022u, 0x2026u, 0x20ACu,
                       0x2190u, 0x2191u, 0x2192u, 0x2193u, 0x2605u, 0x2606u, 0x2665u, 0x2713u, kReplacement})
        set.push_back(c);
    return set;
}

}  // namespace

struct GlFont::FontData {
    std::vector<unsigned char> file;
    stbtt_fontinfo info{};
    float scale = 1.0f;
};

GlFont::GlFont() = default;

GlFont::~GlFont() = default;

void GlFont::Release() {
    if (_texture) glDeleteTextures(1, &_texture);
    _texture = 0;
}

bool GlFont::Load(const std::string& path, std::string& error) {
    auto font = std::make_unique<FontData>();
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "cannot open font " + path;
        return false;
    }
    font->file.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    if (font->file.empty() ||
        !stbtt_InitFont(&font->info, font->file.data(), stbtt_GetFontOffsetForIndex(font->file.data(), 0))) {
        error = "cannot read font " + path;
        return false;
    }
    font->scale = stbtt_ScaleForMappingEmToPixels(&font->info, kBasePixels);
    int ascent = 0, descent = 0, gap = 0;
    stbtt_GetFontVMetrics(&font->info, &ascent, &descent, &gap);
    _ascent = static_cast<float>(ascent) * font->scale;
    _descent = static_cast<float>(descent) * font->scale;
    _lineGap = static_cast<float>(gap) * font->scale;

    // Bake every glyph's distance field, then pack them on shelves into one atlas.
    struct Baked {
        uint32_t codepoint;
        Glyph glyph;
        std::vector<uint8_t> pixels;
        int w = 0, h = 0;
    };
    std::vector<Baked> baked;
    for (uint32_t cp : BakedCodepoints()) {
        const int index = stbtt_FindGlyphIndex(&font->info, static_cast<int>(cp));
        if (index == 0 && cp != ' ') continue;
        Baked b;
        b.codepoint = cp;
        b.glyph.glyphIndex = index;
        int advance = 0, bearing = 0;
        stbtt_GetGlyphHMetrics(&font->info, index, &advance, &bearing);
        b.glyph.advance = static_cast<float>(advance) * font->scale;
        int xoff = 0, yoff = 0;
        unsigned char* sdf = stbtt_GetGlyphSDF(&font->info, font->scale, index, kPadding, 128, kDistanceScale,
                                               &b.w, &b.h, &xoff, &yoff);
        if (sdf) {
            b.pixels.assign(sdf, sdf + static_cast<size_t>(b.w) * static_cast<size_t>(b.h));
            stbtt_FreeSDF(sdf, nullptr);
            b.glyph.x0 = static_cast<float>(xoff);
            b.glyph.x1 = static_cast<float>(xoff + b.w);
            b.glyph.y1 = static_cast<float>(-yoff);
            b.glyph.y0 = static_cast<float>(-(yoff + b.h));
        } else {
            b.w = b.h = 0;
        }
        baked.push_back(std::move(b));
    }

    constexpr int kWidth = 1024;
    int x = 1, y = 1, shelf = 0;
    std::vector<std::pair<int, int>> placed(baked.size());
    for (size_t i = 0; i < baked.size(); ++i) {
        if (x + baked[i].w + 1 > kWidth) {
            x = 1;
            y += shelf + 1;
            shelf = 0;
        }
        placed[i] = {x, y};
        x += baked[i].w + 1;
        shelf = std::max(shelf, baked[i].h);
    }
    int height = 64;
    while (height < y + shelf + 1) height *= 2;
    _atlasWidth = kWidth;
    _atlasHeight = height;
    _atlas.assign(static_cast<size_t>(kWidth) * static_cast<size_t>(height), 0);
    _glyphs.clear();
    for (size_t i = 0; i < baked.size(); ++i) {
        Baked& b = baked[i];
        const auto [px, py] = placed[i];
        for (int row = 0; row < b.h; ++row) {
            std::copy_n(b.pixels.begin() + static_cast<std::ptrdiff_t>(row) * b.w, b.w,
                        _atlas.begin() + static_cast<std::ptrdiff_t>(py + row) * kWidth + px);
        }
        // Atlas rows go down from the texture's first row, and the glyph's top is its first row.
        b.glyph.u0 = static_cast<float>(px) / kWidth;
        b.glyph.u1 = static_cast<float>(px + b.w) / kWidth;
        b.glyph.v1 = static_cast<float>(py) / static_cast<float>(height);
        b.glyph.v0 = static_cast<float>(py + b.h) / static_cast<float>(height);
        _glyphs[b.codepoint] = b.glyph;
    }
    auto fallback = _glyphs.find(kReplacement);
    if (fallback == _glyphs.end()) fallback = _glyphs.find('?');
    _fallback = fallback != _glyphs.end() ? fallback->second : Glyph{};
    _font = std::move(font);
    if (_texture) {
        glDeleteTextures(1, &_texture);
        _texture = 0;
    }
    return true;
}

bool GlFont::Upload() {
    if (_atlas.empty()) return false;
    if (_texture) return true;
    glGenTextures(1, &_texture);
    glBindTexture(GL_TEXTURE_2D, _texture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, _atlasWidth, _atlasHeight, 0, GL_RED, GL_UNSIGNED_BYTE,
                 _atlas.data());
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return true;
}

const GlFont::Glyph& GlFont::GlyphFor(uint32_t codepoint) const {
    auto it = _glyphs.find(codepoint);
    return it != _glyphs.end() ? it->second : _fallback;
}

float GlFont::Kerning(uint32_t left, uint32_t right) const {
    if (!_font) return 0.0f;
    const int a = GlyphFor(left).glyphIndex, b = GlyphFor(right).glyphIndex;
    return static_cast<float>(stbtt_GetGlyphKernAdvance(&_font->info, a, b)) * _font->scale;
}

float GlFont::LineWidth(const std::vector<uint32_t>& codepoints, float fontSize) const {
    float width = 0.0f;
    for (size_t i = 0; i < codepoints.size(); ++i) {
        width += GlyphFor(codepoints[i]).advance;
        if (i + 1 < codepoints.size()) width += Kerning(codepoints[i], codepoints[i + 1]);
    }
    return width * fontSize / kBasePixels;
}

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
        if (maxWidth <= 0.0f || c == ' ' || LineWidth(line, fontSize) <= maxWidth) continue;
        // Too wide: move the last word to a new line, if there is an earlier space to break at.
        auto space = std::find(line.rbegin(), line.rend(), static_cast<uint32_t>(' '));
        if (space == line.rend()) continue;
        const auto cut = space.base();  // the first character after the space
        std::vector<uint32_t> word(cut, line.end());
        line.erase(cut - 1, line.end());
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
    const float block = ascent(fontSize) - descent(fontSize) + step * static_cast<float>(lines.size() - 1);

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
            ++i;
            continue;
        }
        out.push_back(cp);
        i += static_cast<size_t>(extra) + 1;
    }
    return out;
}

}  // namespace engine

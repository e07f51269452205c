/*
 * Turns the bytes of a TrueType font into a signed-distance atlas, and serialized atlas bytes into
 * C++ source that embeds them. Baking first renders and measures each glyph, then gives it a place
 * on a shelf, and only then sizes the texture, because the height depends on where the last shelf
 * ends. Texture coordinates follow once that height is known, and kerning is gathered last from
 * the same list of baked glyphs. Failures come back as an empty result with a message in the
 * caller's string.
 */
#include "tools/FontAtlasBaker.h"

#include <stb/stb_truetype.h>

#include <algorithm>
#include <cstdio>
#include <utility>
#include <vector>

namespace tools {
namespace {

using engine::GlFontAtlas;

constexpr uint32_t kReplacement = 0xFFFD;
constexpr int kAtlasWidth = 1024;

// What the game's texts use: ASCII, Latin-1, typographic punctuation, arrows and a few symbols.
std::vector<uint32_t> BakedCodepoints() {
    // The ranges stop before 127 and start again at 160, which leaves out the control characters.
    // No codepoint may appear twice, since each entry here can become its own glyph and its own
    // set of kerning pairs.
    std::vector<uint32_t> set;
    for (uint32_t c = 32; c < 127; ++c) set.push_back(c);
    for (uint32_t c = 160; c < 256; ++c) set.push_back(c);
    for (uint32_t c :
         {0x2013u, 0x2014u, 0x2018u, 0x2019u, 0x201Cu, 0x201Du, 0x2022u, 0x2026u, 0x20ACu, 0x2190u,
          0x2191u, 0x2192u, 0x2193u, 0x25B2u, 0x25BCu, 0x2605u, 0x2606u, 0x2665u, 0x2713u, kReplacement})
        set.push_back(c);
    return set;
}

// A glyph between rendering and placement. The pixels are w * h bytes, top row first; both sizes
// are 0 for a glyph with nothing to draw, which still keeps its advance.
struct Baked {
    uint32_t codepoint = 0;
    int glyphIndex = 0;
    GlFontAtlas::Glyph glyph;
    std::vector<uint8_t> pixels;
    int w = 0, h = 0;
};

}  // namespace

std::optional<GlFontAtlas> BakeFontAtlas(std::span<const uint8_t> ttf, std::string& error) {
    stbtt_fontinfo info{};
    if (ttf.empty()) {
        error = "the font file is empty";
        return std::nullopt;
    }
    // Index 0 also picks the first font of a collection; a negative offset means the bytes are not
    // recognised as a font.
    const int offset = stbtt_GetFontOffsetForIndex(ttf.data(), 0);
    if (offset < 0 || !stbtt_InitFont(&info, ttf.data(), offset)) {
        error = "not a TrueType font";
        return std::nullopt;
    }
    // Font units to pixels, with the em square mapped to kBasePixels. Every metric and kerning
    // value below goes through this one factor, so they agree with the rendered glyphs.
    const float scale = stbtt_ScaleForMappingEmToPixels(&info, GlFontAtlas::kBasePixels);
    GlFontAtlas atlas;
    atlas.basePixels = GlFontAtlas::kBasePixels;
    atlas.padding = GlFontAtlas::kPadding;
    atlas.distanceScale = GlFontAtlas::kDistanceScale;
    int ascent = 0, descent = 0, gap = 0;
    stbtt_GetFontVMetrics(&info, &ascent, &descent, &gap);
    atlas.ascent = static_cast<float>(ascent) * scale;
    atlas.descent = static_cast<float>(descent) * scale;
    atlas.lineGap = static_cast<float>(gap) * scale;

    // Every glyph's distance field, then packed on shelves into one atlas.
    std::vector<Baked> baked;
    for (uint32_t cp : BakedCodepoints()) {
        const int index = stbtt_FindGlyphIndex(&info, static_cast<int>(cp));
        // Index 0 is the font's missing glyph, so unsupported characters are left out rather than
        // baked as copies of it. The space stays regardless, as text needs its advance.
        if (index == 0 && cp != ' ') continue;
        Baked b;
        b.codepoint = cp;
        b.glyphIndex = index;
        int advance = 0, bearing = 0;
        stbtt_GetGlyphHMetrics(&info, index, &advance, &bearing);
        b.glyph.advance = static_cast<float>(advance) * scale;
        int xoff = 0, yoff = 0;
        // A pixel on the outline gets 128, higher inside and lower outside, changing by
        // kDistanceScale per pixel of distance. The returned box already includes the padding on
        // all sides.
        unsigned char* sdf = stbtt_GetGlyphSDF(&info, scale, index, static_cast<int>(GlFontAtlas::kPadding),
                                               128, GlFontAtlas::kDistanceScale, &b.w, &b.h, &xoff, &yoff);
        if (sdf) {
            b.pixels.assign(sdf, sdf + static_cast<size_t>(b.w) * static_cast<size_t>(b.h));
            stbtt_FreeSDF(sdf, nullptr);
            b.glyph.x0 = static_cast<float>(xoff);
            b.glyph.x1 = static_cast<float>(xoff + b.w);
            // stb measures y downwards from the baseline, the glyph box upwards. With yoff = -30
            // and h = 40 the top y1 is 30 and the bottom y0 is -10.
            b.glyph.y1 = static_cast<float>(-yoff);
            b.glyph.y0 = static_cast<float>(-(yoff + b.h));
        } else {
            b.w = b.h = 0;
        }
        // Two columns are kept for the blank margins: a glyph 1022 wide just fits, as 1 + 1022 + 1
        // = 1024.
        if (b.w > kAtlasWidth - 2) {
            error = "glyph " + std::to_string(cp) + " is wider than the atlas";
            return std::nullopt;
        }
        baked.push_back(std::move(b));
    }
    const auto has = [&baked](uint32_t cp) {
        return std::any_of(baked.begin(), baked.end(), [cp](const Baked& b) { return b.codepoint == cp; });
    };
    // The fallback has to be a glyph that was really baked, hence the search in the list and not
    // in the wanted set.
    if (has(kReplacement)) {
        atlas.fallbackCodepoint = kReplacement;
    } else if (has('?')) {
        atlas.fallbackCodepoint = '?';
    } else {
        error = "the font has neither the replacement character nor a question mark";
        return std::nullopt;
    }

    // Glyphs go left to right with a blank texel around each. At x = 1000 a glyph 30 wide would
    // need 1031 columns, so it opens a new shelf below the tallest glyph of the current one.
    int x = 1, y = 1, shelf = 0;
    std::vector<std::pair<int, int>> placed(baked.size());
    for (size_t i = 0; i < baked.size(); ++i) {
        if (x + baked[i].w + 1 > kAtlasWidth) {
            x = 1;
            y += shelf + 1;
            shelf = 0;
        }
        placed[i] = {x, y};
        x += baked[i].w + 1;
        shelf = std::max(shelf, baked[i].h);
    }
    // Doubling keeps the height a power of two: y = 70 with a shelf of 40 needs 111 rows and gets
    // 128.
    int height = 64;
    while (height < y + shelf + 1) height *= 2;
    atlas.width = kAtlasWidth;
    atlas.height = static_cast<uint32_t>(height);
    atlas.pixels.assign(static_cast<size_t>(kAtlasWidth) * static_cast<size_t>(height), 0);
    // Places are matched to glyphs by index, so the baked list must keep its order from packing
    // until here.
    for (size_t i = 0; i < baked.size(); ++i) {
        Baked& b = baked[i];
        const auto [px, py] = placed[i];
        for (int row = 0; row < b.h; ++row) {
            std::copy_n(b.pixels.begin() + static_cast<std::ptrdiff_t>(row) * b.w, b.w,
                        atlas.pixels.begin() + static_cast<std::ptrdiff_t>(py + row) * kAtlasWidth + px);
        }
        // Atlas rows go down from the texture's first row, and the glyph's top is its first row.
        b.glyph.u0 = static_cast<float>(px) / kAtlasWidth;
        b.glyph.u1 = static_cast<float>(px + b.w) / kAtlasWidth;
        b.glyph.v1 = static_cast<float>(py) / static_cast<float>(height);
        b.glyph.v0 = static_cast<float>(py + b.h) / static_cast<float>(height);
        atlas.glyphs.push_back({b.codepoint, b.glyph});
    }
    std::sort(atlas.glyphs.begin(), atlas.glyphs.end(),
              [](const auto& a, const auto& b) { return a.codepoint < b.codepoint; });

    // Kerning between every two baked glyphs, looked up once here rather than on every label.
    for (const Baked& left : baked) {
        for (const Baked& right : baked) {
            // The lookup takes glyph indices, but pairs are stored by codepoint. Pairs without
            // kerning are left out.
            const int kern = stbtt_GetGlyphKernAdvance(&info, left.glyphIndex, right.glyphIndex);
            if (kern != 0)
                atlas.kerning.push_back({left.codepoint, right.codepoint, static_cast<float>(kern) * scale});
        }
    }
    std::sort(atlas.kerning.begin(), atlas.kerning.end(), [](const auto& a, const auto& b) {
        return std::pair(a.left, a.right) < std::pair(b.left, b.right);
    });
    return atlas;
}

std::string AtlasSource(std::span<const uint8_t> atlasBytes, std::string_view origin) {
    std::string out;
    out.reserve(atlasBytes.size() * 4 + 1024);
    out += "// Made from ";
    out += origin;
    out += " by skyparcel_font_bake (tools/) when building: a build product, never edited.\n";
    out += "#include \"platform/render/gl/GlFontAtlas.h\"\n\n";
    // One long literal compiles in a blink where an initialiser list of bytes takes seconds.
    out += "#pragma GCC diagnostic ignored \"-Woverlength-strings\"\n\nnamespace engine {\nnamespace {\n\n";
    out += "alignas(4) const unsigned char kAtlas[] =\n    \"";
    size_t column = 0;
    for (uint8_t b : atlasBytes) {
        // Octal escapes of three digits, so that no following character can extend one.
        char escaped[8];
        // Quotes and backslashes would break the literal, and question marks could form trigraphs.
        if (b >= 0x20 && b < 0x7F && b != '"' && b != '\\' && b != '?') {
            escaped[0] = static_cast<char>(b);
            escaped[1] = '\0';
        } else {
            std::snprintf(escaped, sizeof escaped, "\\%03o", b);
        }
        out += escaped;
        column += std::char_traits<char>::length(escaped);
        // Breaks fall only between whole escapes, and the compiler joins the adjacent literals
        // again.
        if (column >= 100) {
            out += "\"\n    \"";
            column = 0;
        }
    }
    out += "\";\n\n}  // namespace\n\n";
    out += "std::span<const uint8_t> BuiltInFontAtlas() {\n";
    out += "    // Less the terminating zero the string literal adds.\n";
    out += "    return {kAtlas, sizeof kAtlas - 1};\n}\n\n}  // namespace engine\n";
    return out;
}

}  // namespace tools

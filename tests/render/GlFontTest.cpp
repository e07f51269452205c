/*
 * Checks the font atlas from its byte format up to the renderer that loads it. SmallAtlas gives a
 * hand-made atlas to write, read and damage, and the checksum helpers rewrap edited bytes so that
 * damage reaches the checks behind the checksum. Later tests compare the built-in atlas with a
 * fresh bake, walk its glyph boxes texel by texel and lay out text through GlFont. Only the
 * renderer test at the end creates a GL context, and it skips itself when the machine has none.
 */
#include <gtest/gtest.h>

#include <algorithm>

#if defined(SKYPARCEL_HAVE_GL)

#include <cstdint>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "platform/render/gl/GlFont.h"
#include "platform/render/gl/GlFontAtlas.h"
#include "platform/render/gl/GlRenderer.h"
#include "platform/render/gl/HeadlessGlContext.h"
#include "tests/support/EngineFixture.h"
#include "tools/FontAtlasBaker.h"

namespace {

using engine::GlFont;
using engine::GlFontAtlas;

// A two-glyph atlas whose texels hold a smooth ramp (as a distance field is), flat stretches
// and a few jumps, so that every kind of difference from the prediction is written and read.
GlFontAtlas SmallAtlas() {
    GlFontAtlas atlas;
    atlas.basePixels = GlFontAtlas::kBasePixels;
    atlas.padding = GlFontAtlas::kPadding;
    atlas.distanceScale = GlFontAtlas::kDistanceScale;
    atlas.ascent = 30.0f;
    atlas.descent = -9.5f;
    atlas.lineGap = 1.25f;
    atlas.fallbackCodepoint = '?';
    // A glyph lists its quad (x0, y0, x1, y1), then u0, v0, u1, v1 and the advance. v0 is larger
    // than v1 because it belongs to the lower edge, and texel rows are numbered downwards. The
    // code points rise, '?' being 63 and 'A' 65; the refusal test swaps them to break that order.
    atlas.glyphs = {{'?', {1, -2, 11, 20, 0.0f, 0.5f, 0.25f, 0.0f, 12.5f}},
                    {'A', {0, -1, 20, 28, 0.25f, 1.0f, 0.75f, 0.5f, 22.0f}}};
    atlas.kerning = {{'A', 'A', -0.75f}, {'A', '?', 1.5f}};
    atlas.width = 64;
    atlas.height = 8;
    atlas.pixels.assign(64 * 8, 0);
    // The values climb by 7 and overflow a byte: i = 36 gives 253, i = 37 gives 260 and is stored
    // as 4. The round trip has to survive such jumps.
    for (size_t i = 0; i < 200; ++i) atlas.pixels[100 + i] = static_cast<uint8_t>(i * 7 + 1);  // wraps round
    for (size_t i = 300; i < 440; ++i) atlas.pixels[i] = 255;                                  // flat
    atlas.pixels[450] = atlas.pixels[451] = 9;                                                 // a jump
    return atlas;
}

// The atlas format's checksum (FNV-1a over every byte before it), to forge atlases that are
// whole but wrong inside.
std::vector<uint8_t> WithChecksum(std::vector<uint8_t> body) {
    // Relies on unsigned 32-bit overflow. The hash is appended low byte first, and an empty body
    // gets the starting value itself, so even a cut at length 0 has a matching checksum.
    uint32_t hash = 2166136261u;
    for (uint8_t b : body) hash = (hash ^ b) * 16777619u;
    for (int shift = 0; shift < 32; shift += 8) body.push_back(static_cast<uint8_t>(hash >> shift));
    return body;
}

// Drops the four checksum bytes so that the body can be edited and passed to WithChecksum. The
// input must hold at least four bytes, or the unsigned subtraction wraps.
std::vector<uint8_t> WithoutChecksum(std::vector<uint8_t> bytes) {
    bytes.resize(bytes.size() - 4);
    return bytes;
}

// Overwrites four bytes in place, low byte first: 1000 is 0x3E8 and becomes E8 03 00 00. The
// caller must keep at + 4 within the vector, which is not grown here.
void PutU32(std::vector<uint8_t>& bytes, size_t at, uint32_t value) {
    for (int i = 0; i < 4; ++i) bytes[at + static_cast<size_t>(i)] = static_cast<uint8_t>(value >> (8 * i));
}

// Where the header's fields sit: after the 8-byte mark, the version and seven fields.
constexpr size_t kVersionAt = 8;
constexpr size_t kGlyphCountAt = 48;

TEST(GlFontAtlasTest, WhatIsWrittenIsReadBackTheSame) {
    const GlFontAtlas atlas = SmallAtlas();
    const std::vector<uint8_t> bytes = atlas.Serialize();
    std::string error;
    const auto read = GlFontAtlas::Parse(bytes, error);
    ASSERT_TRUE(read) << error;
    EXPECT_EQ(read->pixels, atlas.pixels);
    EXPECT_EQ(read->width, atlas.width);
    EXPECT_EQ(read->height, atlas.height);
    EXPECT_EQ(read->descent, atlas.descent);
    EXPECT_EQ(read->lineGap, atlas.lineGap);
    ASSERT_EQ(read->glyphs.size(), 2u);
    EXPECT_EQ(read->glyphs[1].codepoint, static_cast<uint32_t>('A'));
    EXPECT_EQ(read->glyphs[1].glyph.v0, 1.0f);
    EXPECT_EQ(read->glyphs[1].glyph.advance, 22.0f);
    ASSERT_EQ(read->kerning.size(), 2u);
    EXPECT_EQ(read->kerning[1].right, static_cast<uint32_t>('?'));
    EXPECT_EQ(read->kerning[1].advance, 1.5f);
}

// A distance field changes smoothly: stored as differences from each texel's prediction (plus
// 128), a ramp in both directions is one value past its first row and column, which the
// compressed download shrinks to nearly nothing.
TEST(GlFontAtlasTest, ASmoothFieldIsStoredAsOneValue) {
    GlFontAtlas atlas = SmallAtlas();
    for (uint32_t y = 0; y < atlas.height; ++y)
        for (uint32_t x = 0; x < atlas.width; ++x)
            atlas.pixels[y * atlas.width + x] = static_cast<uint8_t>(20 + 3 * x + 5 * y);
    const std::vector<uint8_t> bytes = atlas.Serialize();
    // The texels are the last block before the four checksum bytes, one byte each, so counting
    // back from the end finds them whatever the size of the tables before them.
    const size_t texelsAt = bytes.size() - 4 - atlas.pixels.size();
    const size_t zeros = static_cast<size_t>(
        std::count(bytes.begin() + static_cast<std::ptrdiff_t>(texelsAt), bytes.end() - 4, uint8_t{128}));
    // 63 * 7 = 441 bytes must be 128, a difference of zero. The count is exact, so no texel of the
    // first row or column may be stored as 128.
    EXPECT_EQ(zeros, (atlas.width - 1) * (atlas.height - 1));
    std::string error;
    const auto read = GlFontAtlas::Parse(bytes, error);
    ASSERT_TRUE(read) << error;
    EXPECT_EQ(read->pixels, atlas.pixels);
}

TEST(GlFontAtlasTest, BrokenAtlasesAreRefusedWithTheirReason) {
    const std::vector<uint8_t> good = SmallAtlas().Serialize();
    // A change made before Serialize gets a correct checksum, so Parse has to find the inner fault
    // itself.
    const auto forged = [](const std::function<void(GlFontAtlas&)>& change) {
        GlFontAtlas atlas = SmallAtlas();
        change(atlas);
        return atlas.Serialize();
    };
    const auto edited = [&good](size_t at, uint32_t value) {
        std::vector<uint8_t> body = WithoutChecksum(good);
        PutU32(body, at, value);
        return WithChecksum(body);
    };
    std::vector<uint8_t> flipped = good;
    flipped[good.size() / 2] ^= 0x10;
    const std::vector<uint8_t> font = {0x00, 0x01, 0x00, 0x00, 0x00, 0x12,
                                       0x01, 0x00, 0x00, 0x04, 0x00, 0x10};
    // The error must contain the reason, so a refusal on other grounds fails too. The first 120
    // bytes still begin with the mark, which is why that case reports the checksum and not a
    // foreign file. SmallAtlas has 512 texels, so 100 are too few and 1000 too many.
    const struct {
        const char* name;
        std::vector<uint8_t> bytes;
        const char* reason;
    } cases[] = {
        {"nothing", {}, "not a font atlas"},
        {"a TrueType file", font, "not a font atlas"},
        {"cut short", std::vector<uint8_t>(good.begin(), good.begin() + 120), "checksum"},
        {"a changed byte", flipped, "checksum"},
        {"another format version", edited(kVersionAt, 1), "format version 1"},
        {"a glyph count beyond the file", edited(kGlyphCountAt, 1000), "glyphs are cut short"},
        {"no size", forged([](GlFontAtlas& a) { a.width = 0; }), "impossible size"},
        {"a glyph outside", forged([](GlFontAtlas& a) { a.glyphs[1].glyph.u1 = 1.5f; }), "lies outside"},
        {"a non-finite metric", forged([](GlFontAtlas& a) { a.ascent = 1.0f / 0.0f; }), "non-finite"},
        {"glyphs out of order", forged([](GlFontAtlas& a) { std::swap(a.glyphs[0], a.glyphs[1]); }), "order"},
        {"no fallback glyph", forged([](GlFontAtlas& a) { a.fallbackCodepoint = 0xFFFD; }), "fallback"},
        {"too few texels", forged([](GlFontAtlas& a) { a.pixels.resize(100); }), "do not fill"},
        {"too many texels", forged([](GlFontAtlas& a) { a.pixels.resize(1000, 3); }), "do not fill"},
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_FALSE(GlFontAtlas::Parse(c.bytes, error)) << c.name;
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.name << ": " << error;

        // A new font for each case, so that nothing is left over from an earlier one. After a
        // refused Load, Layout must still be callable and return no quads.
        GlFont font;
        EXPECT_FALSE(font.Load(c.bytes, error)) << c.name;
        EXPECT_FALSE(font.loaded()) << c.name;
        EXPECT_TRUE(
            font.Layout("AAA", 20.0f, engine::Rect(0, 0, 100, 20), engine::TextAnchor::UpperLeft).empty());
    }
}

// Every cut of a whole atlas, given a checksum of its own so the reader gets past that check:
// each must be refused, and none may read beyond the bytes (the sanitizer builds watch that).
TEST(GlFontAtlasTest, EveryTruncationIsRefused) {
    const std::vector<uint8_t> body = WithoutChecksum(SmallAtlas().Serialize());
    // The full length is left out because it is the whole atlas and would parse.
    for (size_t length = 0; length < body.size(); ++length) {
        std::string error;
        const std::vector<uint8_t> cut =
            WithChecksum(std::vector<uint8_t>(body.begin(), body.begin() + length));
        EXPECT_FALSE(GlFontAtlas::Parse(cut, error)) << "cut at " << length;
    }
}

// Gives its tests the game data, temp folder, engine and log. The suite name is separate because
// googletest does not let TEST and TEST_F share one.
class GlFontFileTest : public testsupport::EngineTest {};

// The bake must be repeatable to the byte, so a change to the baker's output, the font file or the
// format makes this fail until the built-in atlas is made again.
TEST_F(GlFontFileTest, TheBuiltInAtlasIsWhatTheToolBakesFromTheShippedFont) {
    const auto fontFile = gameData().root.folder() / "fonts" / "DejaVuSans.ttf";
    std::ifstream in(fontFile, std::ios::binary);
    ASSERT_TRUE(in) << fontFile;
    const std::vector<uint8_t> ttf(std::istreambuf_iterator<char>(in), {});
    std::string error;
    const auto baked = tools::BakeFontAtlas(ttf, error);
    ASSERT_TRUE(baked) << error;
    const std::vector<uint8_t> bytes = baked->Serialize();
    const auto builtIn = engine::BuiltInFontAtlas();
    // With both ends given, std::equal also compares the lengths, so a matching prefix is not
    // enough.
    EXPECT_TRUE(std::equal(bytes.begin(), bytes.end(), builtIn.begin(), builtIn.end()));

    EXPECT_FALSE(tools::BakeFontAtlas({}, error));
    const std::vector<uint8_t> notAFont(4096, 0x5A);
    EXPECT_FALSE(tools::BakeFontAtlas(notAFont, error));
}

// The atlas the game draws its text with: every character its texts use, each glyph's field
// in a rectangle of its own with the outline well inside it, and kerning.
TEST(GlFontTest, TheBuiltInFontHasTheGameCharactersEachInItsOwnPlace) {
    std::string error;
    const auto atlas = GlFontAtlas::Parse(engine::BuiltInFontAtlas(), error);
    ASSERT_TRUE(atlas) << error;
    GlFont font;
    ASSERT_TRUE(font.Load(std::string(), error)) << error;

    // HasGlyph is asked directly because a layout would hide a gap: a missing character is drawn
    // as the fallback.
    for (uint32_t c :
         {uint32_t('A'), uint32_t('z'), 0xE9u, 0x20ACu, 0x2192u, 0x25B2u, 0x25BCu, 0x2605u, 0x2713u, 0xFFFDu})
        EXPECT_TRUE(font.HasGlyph(c)) << c;

    struct Box {
        int x0, y0, x1, y1;
    };
    std::vector<Box> boxes;
    for (const auto& entry : atlas->glyphs) {
        const auto& g = entry.glyph;
        if (g.x1 <= g.x0) continue;  // the space: nothing to draw
        // The top row comes from v1 and the bottom from v0, as in SmallAtlas. Rounding matters
        // because a stored fraction times the atlas size may land just under a whole number, and a
        // plain cast would then lose a texel.
        const Box b{static_cast<int>(std::lround(g.u0 * atlas->width)),
                    static_cast<int>(std::lround(g.v1 * atlas->height)),
                    static_cast<int>(std::lround(g.u1 * atlas->width)),
                    static_cast<int>(std::lround(g.v0 * atlas->height))};
        ASSERT_EQ(b.x1 - b.x0, static_cast<int>(g.x1 - g.x0)) << entry.codepoint;
        int inside = 0;
        for (int y = b.y0; y < b.y1; ++y) {
            for (int x = b.x0; x < b.x1; ++x) {
                const uint8_t texel =
                    atlas->pixels[static_cast<size_t>(y) * atlas->width + static_cast<size_t>(x)];
                // The box's edge lies several pixels outside the outline, so no glyph is cut off.
                const bool edge = x == b.x0 || y == b.y0 || x == b.x1 - 1 || y == b.y1 - 1;
                if (edge) {
                    EXPECT_LT(texel, 64) << entry.codepoint << " at " << x << "," << y;
                }
                if (texel >= 128) ++inside;
            }
        }
        EXPECT_GT(inside, 0) << entry.codepoint;
        // Two boxes are apart when one ends before the other starts on either axis. Ends are
        // exclusive, so a box ending at x1 = 40 and one starting at x0 = 40 share no texel.
        for (const Box& other : boxes)
            EXPECT_TRUE(b.x1 <= other.x0 || other.x1 <= b.x0 || b.y1 <= other.y0 || other.y1 <= b.y0)
                << entry.codepoint << " overlaps another glyph";
        boxes.push_back(b);
    }

    const float a = font.LineWidth({'A'}, 40.0f), v = font.LineWidth({'V'}, 40.0f);
    EXPECT_LT(font.LineWidth({'A', 'V'}, 40.0f), a + v) << "A and V are kerned together";
    EXPECT_FLOAT_EQ(font.LineWidth({'A', 'V'}, 20.0f), font.LineWidth({'A', 'V'}, 40.0f) / 2.0f);
}

// The three UTF-8 bytes must decode to one character, hence one quad. Equal uvMin.x points to the
// same place in the atlas. The last check adds a neighbour: the pair must be as wide as the
// fallback with 'A', kerning included.
TEST(GlFontTest, ACharacterTheAtlasLacksIsDrawnAndKernedAsTheFallback) {
    std::string error;
    GlFont font;
    ASSERT_TRUE(font.Load(std::string(), error)) << error;
    const engine::Rect rect(0, 0, 400, 50);
    const auto unknown = font.Layout("\xe4\xb8\x80", 20.0f, rect, engine::TextAnchor::UpperLeft);  // U+4E00
    const auto fallback = font.Layout("\xef\xbf\xbd", 20.0f, rect, engine::TextAnchor::UpperLeft);
    ASSERT_EQ(unknown.size(), 1u);
    ASSERT_EQ(fallback.size(), 1u);
    EXPECT_EQ(unknown[0].uvMin.x, fallback[0].uvMin.x);
    EXPECT_EQ(unknown[0].max.x, fallback[0].max.x);
    EXPECT_EQ(font.LineWidth({0x4E00u, 'A'}, 20.0f), font.LineWidth({0xFFFDu, 'A'}, 20.0f));
}

// A missing or damaged atlas file stops the renderer with a message naming the file; nothing
// crashes and nothing is drawn.
TEST_F(GlFontFileTest, AMissingOrBrokenAtlasFileStopsTheRendererWithItsName) {
    engine::HeadlessGlContext context;
    if (!context.ok()) GTEST_SKIP() << "no headless GL on this machine: " << context.error();
    ExpectErrorLines();
    std::vector<uint8_t> broken = SmallAtlas().Serialize();
    broken.resize(broken.size() / 2);
    const std::string brokenFile = (tempDir() / "broken.atlas").string();
    // The stream is a temporary, closed at the end of this statement, so the file is complete
    // before a renderer opens it.
    std::ofstream(brokenFile, std::ios::binary)
        .write(reinterpret_cast<const char*>(broken.data()), broken.size());
    const std::string missingFile = (tempDir() / "missing.atlas").string();

    for (const auto& [file, reason] :
         {std::pair{missingFile, "cannot open the font atlas"}, std::pair{brokenFile, "checksum"}}) {
        engine::GlRenderer::Settings settings;
        settings.fontPath = file;
        engine::GlRenderer renderer(engine(), settings);
        EXPECT_FALSE(renderer.ok());
        EXPECT_NE(renderer.error().find(file), std::string::npos) << renderer.error();
        EXPECT_NE(renderer.error().find(reason), std::string::npos) << renderer.error();
        renderer.Shutdown();
    }
    int refusals = 0;
    // rfind with position 0 tests only the start of the line. One line for each file is required,
    // so a silent refusal and a double report both fail.
    for (const std::string& line : log().Texts()) refusals += line.rfind("renderer: ", 0) == 0 ? 1 : 0;
    EXPECT_EQ(refusals, 2) << "each refusal is logged";
}

}  // namespace

#else

// Without the GL renderer in the build these pictures cannot be made: said, not passed.
TEST(GlFontTest, NeedsTheGlBackend) {
    GTEST_SKIP() << "built without libepoxy: the GL renderer is not part of this build";
}

#endif

#include "platform/render/gl/GlFontAtlas.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace engine {
namespace {

// Spelled out as characters so there is no terminating zero and sizeof is exactly the 8 bytes in
// the file.
constexpr char kMagic[8] = {'S', 'K', 'Y', 'A', 'T', 'L', 'A', 'S'};
// Far beyond any font the game could use, small enough that a broken count cannot make a
// reader allocate without bound.
constexpr uint32_t kMaxSide = 8192;
constexpr uint32_t kMaxGlyphs = 1u << 16;
constexpr uint32_t kMaxKerningPairs = 1u << 20;
constexpr uint32_t kMaxPadding = 64;

// The texels are stored as their differences from a prediction by their left, upper and
// upper-left neighbours (a + b - c, clamped): a distance field changes smoothly, so the
// differences are mostly zeros and small numbers, which the page's compressed download shrinks
// to two thirds of what the texels themselves take (the atlas is the largest part of the game's
// data). A difference is stored plus 128: the linker leaves runs of zero bytes out of the
// program's data (memory starts zeroed), and a field of differences cut into thousands of pieces,
// each with a header of its own, compresses far worse than the whole.
constexpr uint8_t kDifferenceBias = 128;

uint8_t Predicted(const std::vector<uint8_t>& texels, size_t width, size_t x, size_t y) {
    const int left = x > 0 ? texels[y * width + x - 1] : 0;
    const int up = y > 0 ? texels[(y - 1) * width + x] : 0;
    const int corner = x > 0 && y > 0 ? texels[(y - 1) * width + x - 1] : 0;
    return static_cast<uint8_t>(std::clamp(left + up - corner, 0, 255));
}

std::vector<uint8_t> Differences(const std::vector<uint8_t>& texels, size_t width) {
    // (An atlas without a width, which no reader takes, is written as one row.)
    if (width == 0) width = std::max<size_t>(1, texels.size());
    std::vector<uint8_t> out(texels.size());
    for (size_t i = 0; i < texels.size(); ++i)
        out[i] = static_cast<uint8_t>(texels[i] - Predicted(texels, width, i % width, i / width) +
                                      kDifferenceBias);
    return out;
}

void Undo(std::span<const uint8_t> differences, size_t width, std::vector<uint8_t>& texels) {
    for (size_t y = 0, i = 0; i < texels.size(); ++y)
        for (size_t x = 0; x < width; ++x, ++i)
            texels[i] =
                static_cast<uint8_t>(differences[i] - kDifferenceBias + Predicted(texels, width, x, y));
}

// The multiplication is meant to wrap modulo 2^32, which unsigned arithmetic guarantees.
uint32_t Checksum(std::span<const uint8_t> bytes) {
    uint32_t hash = 2166136261u;  // FNV-1a
    for (uint8_t b : bytes) hash = (hash ^ b) * 16777619u;
    return hash;
}

class Writer {
public:
    void Bytes(const void* data, size_t size) {
        const auto* p = static_cast<const uint8_t*>(data);
        out.insert(out.end(), p, p + size);
    }
    // Shifting fixes the byte order whatever the host's is: 0x01020304 is written as 04 03 02 01.
    void U32(uint32_t v) {
        for (int shift = 0; shift < 32; shift += 8) out.push_back(static_cast<uint8_t>(v >> shift));
    }
    // memcpy, not bit_cast: the web build's C++ library has none.
    void F32(float v) {
        uint32_t bits = 0;
        std::memcpy(&bits, &v, sizeof bits);
        U32(bits);
    }

    std::vector<uint8_t> out;
};

// A cursor over bytes it does not own, which must outlive it. A read that would run past the end
// fails without moving the cursor.
class Reader {
public:
    explicit Reader(std::span<const uint8_t> bytes) : _bytes(bytes) {}
    size_t left() const { return _bytes.size() - _at; }
    bool Bytes(void* data, size_t size) {
        if (size > left()) return false;
        std::memcpy(data, _bytes.data() + _at, size);
        _at += size;
        return true;
    }
    bool Span(size_t size, std::span<const uint8_t>& span) {
        if (size > left()) return false;
        span = _bytes.subspan(_at, size);
        _at += size;
        return true;
    }
    bool U32(uint32_t& v) {
        if (left() < 4) return false;
        v = 0;
        for (int i = 0; i < 4; ++i)
            v |= static_cast<uint32_t>(_bytes[_at + static_cast<size_t>(i)]) << (8 * i);
        _at += 4;
        return true;
    }
    bool F32(float& v) {
        uint32_t bits = 0;
        if (!U32(bits)) return false;
        std::memcpy(&v, &bits, sizeof v);
        // Infinities and NaN count as failure, so the range checks in Parse only see ordinary
        // numbers. The cursor has moved past the value by then.
        return std::isfinite(v);
    }

private:
    std::span<const uint8_t> _bytes;
    size_t _at = 0;
};

bool InUnit(float v) {
    return v >= 0.0f && v <= 1.0f;
}

}  // namespace

std::vector<uint8_t> GlFontAtlas::Serialize() const {
    Writer w;
    w.Bytes(kMagic, sizeof kMagic);
    w.U32(kVersion);
    w.F32(basePixels);
    w.U32(padding);
    w.F32(distanceScale);
    w.F32(ascent);
    w.F32(descent);
    w.F32(lineGap);
    w.U32(fallbackCodepoint);
    w.U32(width);
    w.U32(height);
    w.U32(static_cast<uint32_t>(glyphs.size()));
    w.U32(static_cast<uint32_t>(kerning.size()));
    for (const GlyphEntry& e : glyphs) {
        w.U32(e.codepoint);
        for (float v : {e.glyph.x0, e.glyph.y0, e.glyph.x1, e.glyph.y1, e.glyph.u0, e.glyph.v0, e.glyph.u1,
                        e.glyph.v1, e.glyph.advance})
            w.F32(v);
    }
    for (const KerningPair& k : kerning) {
        w.U32(k.left);
        w.U32(k.right);
        w.F32(k.advance);
    }
    const std::vector<uint8_t> differences = Differences(pixels, width);
    w.Bytes(differences.data(), differences.size());
    w.U32(Checksum(w.out));
    return std::move(w.out);
}

std::optional<GlFontAtlas> GlFontAtlas::Parse(std::span<const uint8_t> bytes, std::string& error) {
    if (bytes.size() < sizeof kMagic + 8 || std::memcmp(bytes.data(), kMagic, sizeof kMagic) != 0) {
        error = "not a font atlas";
        return std::nullopt;
    }
    const std::span<const uint8_t> body = bytes.first(bytes.size() - 4);
    uint32_t stored = 0;
    Reader(bytes.last(4)).U32(stored);
    if (Checksum(body) != stored) {
        error = "the font atlas is damaged (its checksum does not match)";
        return std::nullopt;
    }

    GlFontAtlas atlas;
    Reader r(body.subspan(sizeof kMagic));
    uint32_t version = 0, glyphCount = 0, kerningCount = 0;
    if (!r.U32(version) || version != kVersion) {
        error = "the font atlas has format version " + std::to_string(version) + ", this game reads " +
                std::to_string(kVersion);
        return std::nullopt;
    }
    const auto broken = [&error](const std::string& what) {
        error = "the font atlas is broken: " + what;
        return std::nullopt;
    };
    if (!r.F32(atlas.basePixels) || !r.U32(atlas.padding) || !r.F32(atlas.distanceScale) ||
        !r.F32(atlas.ascent) || !r.F32(atlas.descent) || !r.F32(atlas.lineGap) ||
        !r.U32(atlas.fallbackCodepoint) || !r.U32(atlas.width) || !r.U32(atlas.height) ||
        !r.U32(glyphCount) || !r.U32(kerningCount))
        return broken("its header is cut short or holds a non-finite number");
    if (atlas.basePixels <= 0.0f || atlas.distanceScale <= 0.0f || atlas.padding > kMaxPadding)
        return broken("impossible bake settings");
    if (atlas.width == 0 || atlas.height == 0 || atlas.width > kMaxSide || atlas.height > kMaxSide)
        return broken("impossible size " + std::to_string(atlas.width) + "x" + std::to_string(atlas.height));
    if (glyphCount == 0 || glyphCount > kMaxGlyphs || kerningCount > kMaxKerningPairs)
        return broken("impossible counts of glyphs or kerning pairs");
    // Counts are checked against what is there before anything is allocated for them.
    if (r.left() / 40 < glyphCount) return broken("its glyphs are cut short");

    atlas.glyphs.resize(glyphCount);
    for (GlyphEntry& e : atlas.glyphs) {
        Glyph& g = e.glyph;
        if (!r.U32(e.codepoint) || !r.F32(g.x0) || !r.F32(g.y0) || !r.F32(g.x1) || !r.F32(g.y1) ||
            !r.F32(g.u0) || !r.F32(g.v0) || !r.F32(g.u1) || !r.F32(g.v1) || !r.F32(g.advance))
            return broken("a glyph is cut short or holds a non-finite number");
        if (!InUnit(g.u0) || !InUnit(g.v0) || !InUnit(g.u1) || !InUnit(g.v1))
            return broken("glyph " + std::to_string(e.codepoint) + " lies outside the atlas");
    }
    const auto byCodepoint = [](const GlyphEntry& a, const GlyphEntry& b) {
        return a.codepoint < b.codepoint;
    };
    if (std::adjacent_find(atlas.glyphs.begin(), atlas.glyphs.end(), [&](const auto& a, const auto& b) {
            return !byCodepoint(a, b);
        }) != atlas.glyphs.end())
        return broken("its glyphs are not in order");
    if (!std::binary_search(atlas.glyphs.begin(), atlas.glyphs.end(), GlyphEntry{atlas.fallbackCodepoint, {}},
                            byCodepoint))
        return broken("it lacks its own fallback glyph");

    if (r.left() / 12 < kerningCount) return broken("its kerning pairs are cut short");
    atlas.kerning.resize(kerningCount);
    for (KerningPair& k : atlas.kerning)
        if (!r.U32(k.left) || !r.U32(k.right) || !r.F32(k.advance))
            return broken("a kerning pair holds a non-finite number");

    const size_t texels = static_cast<size_t>(atlas.width) * atlas.height;
    std::span<const uint8_t> differences;
    if (!r.Span(texels, differences) || r.left() != 0)
        return broken("its texels do not fill the atlas exactly");
    atlas.pixels.resize(texels);
    Undo(differences, atlas.width, atlas.pixels);
    return atlas;
}

}  // namespace engine

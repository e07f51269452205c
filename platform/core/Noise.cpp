/*
 * Computes gradient noise on an integer lattice: a point is split into its cell and its offset
 * inside it, the shared permutation table picks a gradient for each of the four corners, and their
 * contributions are blended. The table is built on the first call and only read afterwards. The
 * field repeats every 256 units along both axes.
 */
#include "platform/core/Noise.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>

namespace engine {
namespace {

// A fixed permutation made once by a small generator, so every run shares the same field.
std::array<uint8_t, 512> MakePermutation() {
    std::array<uint8_t, 256> p{};
    for (int i = 0; i < 256; ++i) p[static_cast<size_t>(i)] = static_cast<uint8_t>(i);
    // Must not start at zero: the shifts below map zero to itself, and the shuffle would get no
    // variation.
    uint32_t state = 0x9E3779B9u;
    for (int i = 255; i > 0; --i) {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        const int j = static_cast<int>(state % static_cast<uint32_t>(i + 1));
        std::swap(p[static_cast<size_t>(i)], p[static_cast<size_t>(j)]);
    }
    std::array<uint8_t, 512> doubled{};
    // Stored twice so that a lookup needs no wrap: the largest index in Perlin is 255 + 255 + 1 =
    // 511.
    for (size_t i = 0; i < 512; ++i) doubled[i] = p[i & 255];
    return doubled;
}

const std::array<uint8_t, 512>& Permutation() {
    static const std::array<uint8_t, 512> table = MakePermutation();
    return table;
}

// Maps 0 to 0, 0.5 to 0.5 and 1 to 1 with zero slope at both ends, which hides the seams between
// cells.
float Fade(float t) {
    return t * t * t * (t * (t * 6.0f - 15.0f) + 10.0f);
}

float Gradient(int hash, float x, float y) {
    // Eight directions of equal length.
    switch (hash & 7) {
        case 0:
            return x + y;
        case 1:
            return -x + y;
        case 2:
            return x - y;
        case 3:
            return -x - y;
        case 4:
            return x * 1.41421356f;
        case 5:
            return -x * 1.41421356f;
        case 6:
            return y * 1.41421356f;
        default:
            return -y * 1.41421356f;
    }
}

}  // namespace

float Noise::Perlin(float x, float y) {
    const auto& p = Permutation();
    const float fx = std::floor(x), fy = std::floor(y);
    // Floor and mask also wrap negatives: x = -0.25 gives cell 255 and offset 0.75.
    const auto xi = static_cast<size_t>(static_cast<int64_t>(fx) & 255);
    const auto yi = static_cast<size_t>(static_cast<int64_t>(fy) & 255);
    const float dx = x - fx, dy = y - fy;
    const float u = Fade(dx), v = Fade(dy);
    auto at = [&](size_t i, size_t j) { return p[p[xi + i] + yi + j]; };
    const float n00 = Gradient(at(0, 0), dx, dy);
    const float n10 = Gradient(at(1, 0), dx - 1.0f, dy);
    const float n01 = Gradient(at(0, 1), dx, dy - 1.0f);
    const float n11 = Gradient(at(1, 1), dx - 1.0f, dy - 1.0f);
    const float nx0 = n00 + u * (n10 - n00);
    const float nx1 = n01 + u * (n11 - n01);
    const float n = nx0 + v * (nx1 - nx0);
    // The raw field stays within about ±1; map it onto [0, 1].
    return std::clamp(0.5f + 0.5f * n, 0.0f, 1.0f);
}

}  // namespace engine

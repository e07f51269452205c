#include "platform/core/Random.h"

#include <cmath>
#include <cstdint>
#include <random>

#include "platform/core/Engine.h"
#include "platform/math/Mathf.h"

namespace engine {
namespace {
std::mt19937& Generator() {
    return Engine::Current().RandomGenerator();
}
}  // namespace

void Random::InitState(unsigned seed) {
    Engine::Current().SeedRandom(seed);
}

int Random::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    // Not std::uniform_int_distribution: each C++ library draws it its own way, and the same
    // seed must give the same level in the desktop and the browser build. Whole 32-bit draws;
    // those past the last whole multiple of the span are thrown away, so no value is favoured.
    constexpr std::uint64_t kDraws = std::uint64_t{1} << 32;
    const auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(maxExclusive) - minInclusive);
    const std::uint64_t limit = kDraws - kDraws % span;
    std::uint64_t draw;
    do {
        draw = static_cast<std::uint32_t>(Generator()());
    } while (draw >= limit);
    return static_cast<int>(minInclusive + static_cast<std::int64_t>(draw % span));
}

float Random::Range(float min, float max) {
    if (max < min) std::swap(min, max);
    return min + (max - min) * value();
}

float Random::value() {
    // 24 bits fill a float's mantissa; dividing by 2^24 - 1 makes 1.0 reachable.
    const unsigned bits = Generator()() >> 8;
    return static_cast<float>(bits) / static_cast<float>((1u << 24) - 1u);
}

Vector3 Random::insideUnitSphere() {
    for (;;) {
        // One draw per statement: the order of a call's arguments is the compiler's choice
        // (GCC and clang differ), and the same seed must give the same point in every build.
        const float x = Range(-1.0f, 1.0f);
        const float y = Range(-1.0f, 1.0f);
        const float z = Range(-1.0f, 1.0f);
        const Vector3 p(x, y, z);
        if (p.sqrMagnitude() <= 1.0f) return p;
    }
}

Vector3 Random::onUnitSphere() {
    for (;;) {
        Vector3 p = insideUnitSphere();
        const float length = p.magnitude();
        if (length > 1e-4f) return p / length;
    }
}

Vector2 Random::insideUnitCircle() {
    for (;;) {
        const float x = Range(-1.0f, 1.0f);
        const float y = Range(-1.0f, 1.0f);
        const Vector2 p(x, y);
        if (p.sqrMagnitude() <= 1.0f) return p;
    }
}

Quaternion Random::rotationUniform() {
    // Shoemake's method: uniform over the rotation group.
    const float u1 = value(), u2 = value() * 2.0f * Mathf::PI, u3 = value() * 2.0f * Mathf::PI;
    const float a = std::sqrt(1.0f - u1), b = std::sqrt(u1);
    return Quaternion(a * Mathf::Sin(u2), a * Mathf::Cos(u2), b * Mathf::Sin(u3), b * Mathf::Cos(u3))
        .normalized();
}

}  // namespace engine

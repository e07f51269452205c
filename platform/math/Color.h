/*
 * Provides a small value type for colours, with arithmetic on all four components, blending and
 * conversions. The operators return new values and the compound forms assign those back, so both
 * follow the same rules. Results may leave [0, 1], and callers clamp where they need to.
 */
#pragma once

#include "platform/math/Mathf.h"

namespace engine {

// Linear-float RGBA colour; components are nominally in [0, 1] but not clamped by arithmetic.
struct Color {
    // A default colour is opaque black, not transparent.
    float r = 0.0f, g = 0.0f, b = 0.0f, a = 1.0f;

    constexpr Color() = default;
    // Leaves the colour opaque; use the four-component form to set alpha.
    constexpr Color(float r_, float g_, float b_) : r(r_), g(g_), b(b_), a(1.0f) {}
    constexpr Color(float r_, float g_, float b_, float a_) : r(r_), g(g_), b(b_), a(a_) {}

    static constexpr Color white() { return {1.0f, 1.0f, 1.0f, 1.0f}; }
    static constexpr Color black() { return {0.0f, 0.0f, 0.0f, 1.0f}; }
    // Black with zero alpha, so blending from it towards a colour darkens the RGB as well as
    // fading it.
    static constexpr Color clear() { return {0.0f, 0.0f, 0.0f, 0.0f}; }
    static constexpr Color red() { return {1.0f, 0.0f, 0.0f, 1.0f}; }
    static constexpr Color green() { return {0.0f, 1.0f, 0.0f, 1.0f}; }
    static constexpr Color blue() { return {0.0f, 0.0f, 1.0f, 1.0f}; }
    // The familiar engine's slightly warm yellow, not pure (1, 1, 0).
    static constexpr Color yellow() { return {1.0f, 0.92f, 0.016f, 1.0f}; }
    static constexpr Color cyan() { return {0.0f, 1.0f, 1.0f, 1.0f}; }
    static constexpr Color magenta() { return {1.0f, 0.0f, 1.0f, 1.0f}; }
    static constexpr Color gray() { return {0.5f, 0.5f, 0.5f, 1.0f}; }
    static constexpr Color grey() { return gray(); }

    // Alpha is added too: two opaque colours sum to alpha 2.
    constexpr Color operator+(Color o) const { return {r + o.r, g + o.g, b + o.b, a + o.a}; }
    constexpr Color operator-(Color o) const { return {r - o.r, g - o.g, b - o.b, a - o.a}; }
    constexpr Color operator*(Color o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
    // Scales alpha along with RGB, so halving an opaque colour also makes its alpha 0.5.
    constexpr Color operator*(float s) const { return {r * s, g * s, b * s, a * s}; }
    // There is no check for s = 0, which gives infinities or NaN.
    constexpr Color operator/(float s) const { return {r / s, g / s, b / s, a / s}; }
    friend constexpr Color operator*(float s, Color c) { return c * s; }
    Color& operator+=(Color o) { return *this = *this + o; }
    Color& operator-=(Color o) { return *this = *this - o; }
    Color& operator*=(Color o) { return *this = *this * o; }
    Color& operator*=(float s) { return *this = *this * s; }
    // Exact comparison.
    constexpr bool operator==(Color o) const { return r == o.r && g == o.g && b == o.b && a == o.a; }
    constexpr bool operator!=(Color o) const { return !(*this == o); }

    // Clamping t keeps the result between x and y; t = 1.5 gives the same as t = 1.
    static Color Lerp(Color x, Color y, float t) { return LerpUnclamped(x, y, Mathf::Clamp01(t)); }
    // Values of t outside [0, 1] extrapolate: black to gray at t = 2 reaches white.
    static constexpr Color LerpUnclamped(Color x, Color y, float t) { return x + (y - x) * t; }

    // Hue, saturation and value all in [0, 1]; alpha of the result is 1.
    static Color HSVToRGB(float h, float s, float v);
    // Ignores alpha. Greys give h = s = 0, so a hue does not survive a round trip through grey.
    static void RGBToHSV(Color c, float& h, float& s, float& v);

    // The weights sum to 1, so white stays 1, while pure green gives 0.587. Alpha plays no part.
    constexpr float grayscale() const { return 0.299f * r + 0.587f * g + 0.114f * b; }
    constexpr float maxColorComponent() const { return r > g ? (r > b ? r : b) : (g > b ? g : b); }
    // sRGB transfer curves; alpha is left unchanged.
    Color linear() const;
    // Undoes linear(), up to rounding.
    Color gamma() const;
};

}  // namespace engine

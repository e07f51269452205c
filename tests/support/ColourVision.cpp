/*
 * Converts sRGB colours to linear light and from there to simulated colours, CIELAB or luminance,
 * to judge how they look and how far apart they are. Simulate applies a matrix to the linear
 * channels and encodes the result again, while DeltaE2000 converts both colours and leaves the
 * distance arithmetic to DeltaE2000Lab. Over alone mixes the stored sRGB values directly. The
 * measuring functions ignore alpha, so a translucent colour has to go through Over first.
 */
#include "tests/support/ColourVision.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace testsupport {

namespace {

using Matrix = std::array<std::array<double, 3>, 3>;

// Machado et al. 2009, severity 1.0, on linear RGB.
constexpr Matrix kProtanopia{
    {{0.152286, 1.052583, -0.204868}, {0.114503, 0.786281, 0.099216}, {-0.003882, -0.048116, 1.051998}}};
// Each row of the three matrices sums to 1 within rounding, here 0.367322 + 0.860646 - 0.227968 =
// 1, so greys keep their colour. A mistyped digit would tint them.
constexpr Matrix kDeuteranopia{
    {{0.367322, 0.860646, -0.227968}, {0.280085, 0.672501, 0.047413}, {-0.011820, 0.042940, 0.968881}}};
constexpr Matrix kTritanopia{
    {{1.255528, -0.076749, -0.178779}, {-0.078411, 0.930809, 0.147602}, {0.004733, 0.691367, 0.303900}}};

// Near black the curve is a straight line, above it a power: 0.5 becomes about 0.214.
double ToLinear(double c) {
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

double ToSrgb(double c) {
    // The matrices can leave the range: pure red under protanopia gives blue -0.003882, pure green
    // gives red 1.052583.
    c = std::clamp(c, 0.0, 1.0);
    return c <= 0.0031308 ? 12.92 * c : 1.055 * std::pow(c, 1.0 / 2.4) - 0.055;
}

struct Lab {
    double L, a, b;
};

Lab ToLab(engine::Color c) {
    const double r = ToLinear(c.r), g = ToLinear(c.g), b = ToLinear(c.b);
    // Dividing by the white point brings white to about 1 on all three axes, hence L 100 and a and
    // b near 0; y needs no divisor, as its weights already sum to 1.
    const double x = (0.4124 * r + 0.3576 * g + 0.1805 * b) / 0.95047;
    const double y = 0.2126 * r + 0.7152 * g + 0.0722 * b;
    const double z = (0.0193 * r + 0.1192 * g + 0.9505 * b) / 1.08883;
    // The straight part replaces the cube root near zero, where that is infinitely steep. Black
    // gives 16/116 three times, so L, a and b are all 0.
    auto f = [](double t) { return t > 0.008856 ? std::cbrt(t) : 7.787 * t + 16.0 / 116.0; };
    return {116.0 * f(y) - 16.0, 500.0 * (f(x) - f(y)), 200.0 * (f(y) - f(z))};
}

double Radians(double degrees) {
    return degrees * 3.14159265358979323846 / 180.0;
}

double Luminance(engine::Color c) {
    return 0.2126 * ToLinear(c.r) + 0.7152 * ToLinear(c.g) + 0.0722 * ToLinear(c.b);
}

}  // namespace

std::string VisionName(Vision vision) {
    switch (vision) {
        case Vision::Normal:
            return "normal";
        case Vision::Protanopia:
            return "protanopia";
        case Vision::Deuteranopia:
            return "deuteranopia";
        case Vision::Tritanopia:
            return "tritanopia";
    }
    return "?";
}

engine::Color Simulate(engine::Color srgb, Vision vision) {
    const Matrix* m = vision == Vision::Protanopia     ? &kProtanopia
                      : vision == Vision::Deuteranopia ? &kDeuteranopia
                      : vision == Vision::Tritanopia   ? &kTritanopia
                                                       : nullptr;
    // Normal vision returns the input exactly, without rounding or clamping.
    if (!m) return srgb;
    const std::array<double, 3> in{ToLinear(srgb.r), ToLinear(srgb.g), ToLinear(srgb.b)};
    std::array<float, 3> out{};
    for (size_t i = 0; i < 3; ++i)
        out[i] = static_cast<float>(ToSrgb((*m)[i][0] * in[0] + (*m)[i][1] * in[1] + (*m)[i][2] * in[2]));
    return {out[0], out[1], out[2], srgb.a};
}

float DeltaE2000(engine::Color first, engine::Color second) {
    const Lab p = ToLab(first), q = ToLab(second);
    const float a[3] = {static_cast<float>(p.L), static_cast<float>(p.a), static_cast<float>(p.b)};
    const float b[3] = {static_cast<float>(q.L), static_cast<float>(q.a), static_cast<float>(q.b)};
    return DeltaE2000Lab(a, b);
}

float DeltaE2000Lab(const float first[3], const float second[3]) {
    const Lab p{first[0], first[1], first[2]}, q{second[0], second[1], second[2]};
    const double c1 = std::hypot(p.a, p.b), c2 = std::hypot(q.a, q.b);
    const double cMean7 = std::pow((c1 + c2) / 2.0, 7.0);
    // Stretches a for dull colours: g is 0.5 at zero chroma and falls towards 0 as chroma grows.
    const double g = 0.5 * (1.0 - std::sqrt(cMean7 / (cMean7 + std::pow(25.0, 7.0))));
    const double a1 = (1.0 + g) * p.a, a2 = (1.0 + g) * q.a;
    const double c1p = std::hypot(a1, p.b), c2p = std::hypot(a2, q.b);
    auto hue = [](double b, double a) {
        if (a == 0.0 && b == 0.0) return 0.0;
        const double h = std::atan2(b, a) * 180.0 / 3.14159265358979323846;
        return h < 0.0 ? h + 360.0 : h;
    };
    const double h1 = hue(p.b, a1), h2 = hue(q.b, a2);
    const double dL = q.L - p.L, dC = c2p - c1p;
    double dh = 0.0;
    // Takes the short way round the hue circle: from 350 to 10 degrees is -340, corrected to 20. A
    // grey has no hue, so the difference stays 0.
    if (c1p * c2p != 0.0) {
        dh = h2 - h1;
        if (dh > 180.0) dh -= 360.0;
        if (dh < -180.0) dh += 360.0;
    }
    const double dH = 2.0 * std::sqrt(c1p * c2p) * std::sin(Radians(dh / 2.0));
    const double lMean = (p.L + q.L) / 2.0, cMeanP = (c1p + c2p) / 2.0;
    double hMean = h1 + h2;
    // Hues 350 and 10 average to 0, not to 180 on the opposite side. If one colour is grey its hue
    // is 0, and the sum is simply the other's hue.
    if (c1p * c2p != 0.0) {
        if (std::abs(h1 - h2) <= 180.0)
            hMean = (h1 + h2) / 2.0;
        else
            hMean = (h1 + h2 < 360.0) ? (h1 + h2 + 360.0) / 2.0 : (h1 + h2 - 360.0) / 2.0;
    }
    const double t = 1.0 - 0.17 * std::cos(Radians(hMean - 30.0)) + 0.24 * std::cos(Radians(2.0 * hMean)) +
                     0.32 * std::cos(Radians(3.0 * hMean + 6.0)) -
                     0.20 * std::cos(Radians(4.0 * hMean - 63.0));
    const double theta = 30.0 * std::exp(-std::pow((hMean - 275.0) / 25.0, 2.0));
    const double cMeanP7 = std::pow(cMeanP, 7.0);
    const double rc = 2.0 * std::sqrt(cMeanP7 / (cMeanP7 + std::pow(25.0, 7.0)));
    // The divisor is 1 at mean lightness 50 and about 1.75 at 100, so equal steps count less near
    // white or black.
    const double sl =
        1.0 + 0.015 * (lMean - 50.0) * (lMean - 50.0) / std::sqrt(20.0 + (lMean - 50.0) * (lMean - 50.0));
    const double sc = 1.0 + 0.045 * cMeanP, sh = 1.0 + 0.015 * cMeanP * t;
    // Links chroma and hue differences, most strongly around hue 275, where theta peaks at 30.
    const double rt = -std::sin(Radians(2.0 * theta)) * rc;
    const double l = dL / sl, c = dC / sc, h = dH / sh;
    // The size of rt stays below 1.74, under the 2 at which the mixed term could outweigh the
    // squares, so the root never gets a negative number.
    return static_cast<float>(std::sqrt(l * l + c * c + h * h + rt * c * h));
}

// Taking the larger luminance first makes the argument order irrelevant, and 0.05 keeps black from
// dividing by zero: white on black is 1.05 / 0.05 = 21.
float LuminanceContrast(engine::Color a, engine::Color b) {
    const double la = Luminance(a), lb = Luminance(b);
    return static_cast<float>((std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05));
}

// The alpha of `under` is not read and the result is opaque. White at alpha 0.25 over black gives
// 0.25 in each channel.
engine::Color Over(engine::Color top, engine::Color under) {
    const float k = top.a;
    return {top.r * k + under.r * (1.0f - k), top.g * k + under.g * (1.0f - k),
            top.b * k + under.b * (1.0f - k), 1.0f};
}

}  // namespace testsupport

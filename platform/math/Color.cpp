/*
 * Converts colours between RGB and HSV and between the sRGB and linear scales, one component at a
 * time.
 */
#include "platform/math/Color.h"

namespace engine {

namespace {

// The straight segment near zero also takes negative input, so Pow gets only positive bases. For
// example, 0.5 becomes about 0.214.
float GammaToLinear(float c) {
    if (c <= 0.04045f) return c / 12.92f;
    return Mathf::Pow((c + 0.055f) / 1.055f, 2.4f);
}

float LinearToGamma(float c) {
    if (c <= 0.0031308f) return c * 12.92f;
    return 1.055f * Mathf::Pow(c, 1.0f / 2.4f) - 0.055f;
}

}  // namespace

Color Color::HSVToRGB(float h, float s, float v) {
    if (s <= 0.0f) return {v, v, v, 1.0f};
    // Hue wraps, so 1.25 equals 0.25. The whole part picks one of six sectors and f is the
    // position inside it: h = 0.5 with s = v = 1 gives sector 3, f = 0 and cyan (0, 1, 1).
    float sector = Mathf::Repeat(h, 1.0f) * 6.0f;
    int i = Mathf::FloorToInt(sector);
    float f = sector - static_cast<float>(i);
    float p = v * (1.0f - s);
    float q = v * (1.0f - s * f);
    float t = v * (1.0f - s * (1.0f - f));
    // Repeat can round up to exactly 1, making i 6; the modulo sends that back to red.
    switch (i % 6) {
        case 0:
            return {v, t, p, 1.0f};
        case 1:
            return {q, v, p, 1.0f};
        case 2:
            return {p, v, t, 1.0f};
        case 3:
            return {p, q, v, 1.0f};
        case 4:
            return {t, p, v, 1.0f};
        default:
            return {v, p, q, 1.0f};
    }
}

void Color::RGBToHSV(Color c, float& h, float& s, float& v) {
    float maxC = c.maxColorComponent();
    float minC = Mathf::Min(c.r, Mathf::Min(c.g, c.b));
    float delta = maxC - minC;
    v = maxC;
    // Greys and black have no hue, and leaving here avoids dividing by zero.
    if (delta <= 0.0f || maxC <= 0.0f) {
        h = 0.0f;
        s = 0.0f;
        return;
    }
    s = delta / maxC;
    float hue;
    if (maxC == c.r)
        hue = (c.g - c.b) / delta;
    else if (maxC == c.g)
        hue = 2.0f + (c.b - c.r) / delta;
    else
        hue = 4.0f + (c.r - c.g) / delta;
    // Reds leaning to blue come out negative: (1, 0, 0.5) gives -0.5 / 6, wrapped to about 0.917.
    h = Mathf::Repeat(hue / 6.0f, 1.0f);
    if (h >= 1.0f) h = 0.0f;
}

Color Color::linear() const {
    return {GammaToLinear(r), GammaToLinear(g), GammaToLinear(b), a};
}

Color Color::gamma() const {
    return {LinearToGamma(r), LinearToGamma(g), LinearToGamma(b), a};
}

}  // namespace engine

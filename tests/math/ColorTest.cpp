/*
 * Verifies colour conversion, blending and transfer curves against values worked out by hand. HSV
 * is checked one way from a table, then back and forth, so an error that cancels out in the round
 * trip still shows in the table. Colours written with three numbers have an alpha of 1.
 */
#include <gtest/gtest.h>

#include "platform/math/Color.h"

using engine::Color;

namespace {

// Compares alpha as well as the three colour channels.
void ExpectColorNear(Color a, Color b, float eps = 1e-5f) {
    EXPECT_NEAR(a.r, b.r, eps);
    EXPECT_NEAR(a.g, b.g, eps);
    EXPECT_NEAR(a.b, b.b, eps);
    EXPECT_NEAR(a.a, b.a, eps);
}

TEST(Color, HsvToRgb) {
    struct Case {
        float h, s, v;
        Color expected;
    };
    // Hue runs from 0 to 1 in six sectors. 0.25 is 1.5 sectors, halfway from yellow to green, so
    // red has dropped to 0.5. A hue of 1 wraps round to red, and with zero saturation the hue has
    // no effect.
    const Case cases[] = {
        {0, 1, 1, {1, 0, 0}},          {1.0f / 3, 1, 1, {0, 1, 0}},
        {2.0f / 3, 1, 1, {0, 0, 1}},   {1.0f / 6, 1, 1, {1, 1, 0}},
        {0.5f, 0.5f, 1, {0.5f, 1, 1}}, {0.7f, 0, 0.3f, {0.3f, 0.3f, 0.3f}},
        {1, 1, 1, {1, 0, 0}},          {5.0f / 6, 1, 0.5f, {0.5f, 0, 0.5f}},
        {0.25f, 1, 1, {0.5f, 1, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "hsv " << c.h << " " << c.s << " " << c.v);
        ExpectColorNear(Color::HSVToRGB(c.h, c.s, c.v), c.expected);
    }
}

TEST(Color, RgbToHsvRoundTrips) {
    // Starting at -1, which no result can be, exposes an output that was not written.
    float h = -1, s = -1, v = -1;
    // The largest channel gives v = 0.4, s = (0.4 - 0.2) / 0.4 = 0.5, and equal green and blue put
    // the hue at 0.5. The grey below has no defined hue, so h is not checked there.
    Color::RGBToHSV({0.2f, 0.4f, 0.4f}, h, s, v);
    EXPECT_NEAR(h, 0.5f, 1e-5f);
    EXPECT_NEAR(s, 0.5f, 1e-5f);
    EXPECT_NEAR(v, 0.4f, 1e-5f);
    Color::RGBToHSV({0.6f, 0.6f, 0.6f}, h, s, v);
    EXPECT_EQ(s, 0);
    EXPECT_NEAR(v, 0.6f, 1e-6f);

    // The first colour has a raw hue of -0.25 / 6, which must wrap to about 0.958 to stay in [0,
    // 1).
    const Color colors[] = {
        {0.9f, 0.1f, 0.3f}, {0.1f, 0.8f, 0.2f}, {0.25f, 0.5f, 1}, {1, 0.5f, 0}, {0.7f, 0.2f, 0.9f}};
    for (Color c : colors) {
        Color::RGBToHSV(c, h, s, v);
        EXPECT_GE(h, 0);
        EXPECT_LT(h, 1);
        ExpectColorNear(Color::HSVToRGB(h, s, v), c);
    }
}

TEST(Color, ArithmeticLerpAndTransferCurves) {
    ExpectColorNear(Color::Lerp(Color::black(), Color::white(), 2), Color::white());
    ExpectColorNear(Color::Lerp(Color::black(), Color::white(), 0.25f), {0.25f, 0.25f, 0.25f, 1});
    ExpectColorNear(Color::LerpUnclamped(Color::clear(), Color::white(), 0.5f), {0.5f, 0.5f, 0.5f, 0.5f});
    // Scaling by a number scales alpha too.
    ExpectColorNear(Color::red() * 0.5f, {0.5f, 0, 0, 0.5f});
    ExpectColorNear(Color(0.5f, 0.5f, 1) * Color(1, 0.5f, 0.5f, 0.5f), {0.5f, 0.25f, 0.5f, 0.5f});
    EXPECT_NEAR(Color::white().grayscale(), 1, 1e-6f);
    EXPECT_NEAR(Color::green().grayscale(), 0.587f, 1e-6f);

    EXPECT_NEAR(Color(0.5f, 0.5f, 0.5f).linear().r, 0.214041f, 1e-5f);
    ExpectColorNear(Color::white().linear(), Color::white());
    // 0.01 lies on the straight part of the sRGB curve near black and the others on the power
    // part, so both branches are inverted. Alpha passes through unchanged.
    ExpectColorNear(Color(0.3f, 0.6f, 0.01f, 0.4f).linear().gamma(), {0.3f, 0.6f, 0.01f, 0.4f});
    EXPECT_EQ(Color(0.3f, 0.6f, 0.9f, 0.4f).linear().a, 0.4f);
}

}  // namespace

// The portable elementary functions: within one float ulp of the double-precision C library
// everywhere a game uses them, and the C library's answers at the edges (zeros, infinities,
// NaN, outside the domain), so switching to them changes no behaviour, only the last bit.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "platform/math/PortableMath.h"

namespace {

namespace portable = engine::portable;

constexpr float kInf = std::numeric_limits<float>::infinity();
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

// How far `got` is from the exact value `reference`, in ulps of the float nearest to it.
double UlpError(float got, double reference) {
    // Rounded to float just to find the local spacing; the error itself is measured against the
    // unrounded reference, so a correctly rounded result scores at most 0.5.
    const float nearest = static_cast<float>(reference);
    // A reference too large for a float must come back as the same infinity. Anything else gets an
    // error big enough to fail every bound.
    if (std::isinf(nearest)) return got == nearest ? 0.0 : 1e9;
    const float magnitude = std::fabs(nearest);
    // Subnormal floats are evenly spaced, so the smallest one is the unit there. Elsewhere it is
    // the gap to the next float up: about 1.19e-7 at 1.0.
    const double ulp = magnitude < std::numeric_limits<float>::min()
                           ? std::numeric_limits<float>::denorm_min()
                           : static_cast<double>(std::nextafter(magnitude, kInf)) - magnitude;
    return std::fabs(static_cast<double>(got) - reference) / ulp;
}

// Arguments spread over [from, to]: evenly, or evenly in the logarithm for positive ranges that
// span many powers of ten.
std::vector<float> Sweep(float from, float to, int count, bool logarithmic = false) {
    std::vector<float> values;
    // Inclusive, so both ends are tested and the result has count + 1 values.
    for (int i = 0; i <= count; ++i) {
        const double t = static_cast<double>(i) / count;
        // The logarithmic form needs both ends above zero. Halfway from 1e-3 to 1e3 it gives 1,
        // where even spacing would give about 500 and hardly touch the small values.
        values.push_back(
            logarithmic ? static_cast<float>(std::exp(std::log(from) + t * (std::log(to) - std::log(from))))
                        : static_cast<float>(from + t * (static_cast<double>(to) - from)));
    }
    return values;
}

TEST(PortableMath, EveryResultIsWithinOneUlpOfTheExactValue) {
    struct Case {
        const char* name;
        float (*portable)(float);
        // The lambdas in the table take a double, which selects the double overload of the library
        // function. A float overload would be too coarse to serve as the reference.
        double (*exact)(double);
        std::vector<float> arguments;
    };
    // Some functions have several ranges because they are hard in different places: far out, sin
    // and cos must remove many turns without losing digits, and close to 1 a logarithm is near
    // zero, where a small absolute error is many ulps. The exp range runs from subnormal results
    // to just below overflow, and the logarithms start at a subnormal argument.
    const std::vector<Case> cases = {
        {"sin", portable::Sin, [](double x) { return std::sin(x); }, Sweep(-400.0f, 400.0f, 200000)},
        {"sin far out", portable::Sin, [](double x) { return std::sin(x); },
         Sweep(-500000.0f, 500000.0f, 20000)},
        {"sin near zero", portable::Sin, [](double x) { return std::sin(x); },
         Sweep(1e-30f, 1.0f, 20000, true)},
        {"cos", portable::Cos, [](double x) { return std::cos(x); }, Sweep(-400.0f, 400.0f, 200000)},
        {"cos far out", portable::Cos, [](double x) { return std::cos(x); },
         Sweep(-500000.0f, 500000.0f, 20000)},
        {"tan", portable::Tan, [](double x) { return std::tan(x); }, Sweep(-20.0f, 20.0f, 100000)},
        {"asin", portable::Asin, [](double x) { return std::asin(x); }, Sweep(-1.0f, 1.0f, 100000)},
        {"acos", portable::Acos, [](double x) { return std::acos(x); }, Sweep(-1.0f, 1.0f, 100000)},
        {"atan", portable::Atan, [](double x) { return std::atan(x); }, Sweep(-50.0f, 50.0f, 100000)},
        {"atan large", portable::Atan, [](double x) { return std::atan(x); },
         Sweep(1e-20f, 1e30f, 20000, true)},
        {"exp", portable::Exp, [](double x) { return std::exp(x); }, Sweep(-103.0f, 88.7f, 200000)},
        {"exp2", portable::Exp2, [](double x) { return std::exp2(x); }, Sweep(-149.0f, 127.9f, 100000)},
        {"log", portable::Log, [](double x) { return std::log(x); }, Sweep(1e-40f, 3e38f, 100000, true)},
        {"log near one", portable::Log, [](double x) { return std::log(x); }, Sweep(0.5f, 2.0f, 100000)},
        {"log2", portable::Log2, [](double x) { return std::log2(x); }, Sweep(1e-40f, 3e38f, 100000, true)},
        {"log10", portable::Log10, [](double x) { return std::log10(x); },
         Sweep(1e-40f, 3e38f, 100000, true)},
    };
    for (const Case& c : cases) {
        // The worst error and its argument are kept, so a bad function fails once with its worst
        // case instead of thousands of times.
        double worst = 0.0;
        float worstAt = 0.0f;
        for (float x : c.arguments) {
            const double error = UlpError(c.portable(x), c.exact(x));
            if (error > worst) worst = error, worstAt = x;
        }
        EXPECT_LT(worst, 1.0) << c.name << " is " << worst << " ulp off at " << worstAt;
    }
}

TEST(PortableMath, Atan2AndPowAreWithinOneUlpOverAGrid) {
    double worstAtan2 = 0.0, worstPow = 0.0;
    // 401 by 401 points in steps of 0.15, covering all four quadrants, both axes and the origin.
    for (float y : Sweep(-30.0f, 30.0f, 400)) {
        for (float x : Sweep(-30.0f, 30.0f, 400)) {
            worstAtan2 =
                std::max(worstAtan2, UlpError(portable::Atan2(y, x), std::atan2(double{y}, double{x})));
        }
    }
    // Bases are positive because a negative base with a fractional exponent has no real result.
    // The extremes, 1000 to the power 12 and -12, are 1e36 and 1e-36, still normal floats.
    for (float base : Sweep(1e-3f, 1e3f, 400, true)) {
        for (float exponent : Sweep(-12.0f, 12.0f, 400)) {
            worstPow = std::max(
                worstPow, UlpError(portable::Pow(base, exponent), std::pow(double{base}, double{exponent})));
        }
    }
    EXPECT_LT(worstAtan2, 1.0);
    EXPECT_LT(worstPow, 1.0);
}

bool SameFloat(float a, float b) {
    // NaN compares unequal even to itself, and its bits may vary, so any two NaNs count as the
    // same.
    if (std::isnan(a) || std::isnan(b)) return std::isnan(a) && std::isnan(b);
    return std::memcmp(&a, &b, sizeof a) == 0;  // also tells -0 from +0
}

TEST(PortableMath, EdgesGiveTheCLibrarysAnswers) {
    // Holds both zeros, both infinities, NaN, a subnormal, values outside the domain of asin and
    // acos, and 200, which overflows exp and exp2 while -200 takes them to zero.
    const float specials[] = {0.0f,  -0.0f, kInf,  -kInf, kNaN,   1.0f, -1.0f, 2.0f,   -2.0f,  0.5f,
                              -0.5f, 3.0f,  -3.0f, 1.5f,  1e-45f, 1e5f, -1e5f, 200.0f, -200.0f};
    struct Unary {
        const char* name;
        float (*portable)(float);
        // The float overload this time: the answer being matched is the library's own for a float
        // argument.
        float (*library)(float);
    };
    const Unary unary[] = {
        {"sin", portable::Sin, [](float x) { return std::sin(x); }},
        {"cos", portable::Cos, [](float x) { return std::cos(x); }},
        {"tan", portable::Tan, [](float x) { return std::tan(x); }},
        {"asin", portable::Asin, [](float x) { return std::asin(x); }},
        {"acos", portable::Acos, [](float x) { return std::acos(x); }},
        {"atan", portable::Atan, [](float x) { return std::atan(x); }},
        {"exp", portable::Exp, [](float x) { return std::exp(x); }},
        {"exp2", portable::Exp2, [](float x) { return std::exp2(x); }},
        {"log", portable::Log, [](float x) { return std::log(x); }},
        {"log2", portable::Log2, [](float x) { return std::log2(x); }},
        {"log10", portable::Log10, [](float x) { return std::log10(x); }},
    };
    for (const Unary& f : unary) {
        for (float x : specials) {
            // Only the exactly known answers are compared bit for bit; the rest within an ulp.
            const float got = f.portable(x), expected = f.library(x);
            // Whole-number results, infinities and NaN go to the exact comparison: exp2(3) must be
            // 8 and exp2(200) infinity, while sin(0.5) is allowed an ulp. The bound is 1.01
            // because the reference is itself a rounded float, so a neighbouring float scores 1.0
            // and has to pass.
            if (std::isfinite(expected) && expected != 0.0f && std::fabs(expected) != 1.0f &&
                std::nearbyint(expected) != expected)
                EXPECT_LT(UlpError(got, static_cast<double>(expected)), 1.01) << f.name << "(" << x << ")";
            else
                EXPECT_TRUE(SameFloat(got, expected))
                    << f.name << "(" << x << ") = " << got << ", not " << expected;
        }
    }
    // Every ordered pair is tried, including the signed zeros, whose signs select the answer:
    // atan2(0, -0) is pi but atan2(0, 0) is 0.
    for (float y : specials) {
        for (float x : specials) {
            const float atan2 = portable::Atan2(y, x), atan2Expected = std::atan2(y, x);
            // A zero result takes the exact path because its sign matters: atan2(-0, 1) is -0.
            if (std::isfinite(atan2Expected) && atan2Expected != 0.0f)
                EXPECT_LT(UlpError(atan2, std::atan2(double{y}, double{x})), 1.0)
                    << "atan2(" << y << ", " << x << ")";
            else
                EXPECT_TRUE(SameFloat(atan2, atan2Expected)) << "atan2(" << y << ", " << x << ") = " << atan2;
            // The same pair is read again as base and exponent.
            const float base = y, exponent = x;
            const float pow = portable::Pow(base, exponent), powExpected = std::pow(base, exponent);
            // The exact comparison accepts NaN, as for -2 to the power 0.5. Finite results may
            // instead be less than one ulp from the double-precision value.
            EXPECT_TRUE(SameFloat(pow, powExpected) ||
                        UlpError(pow, std::pow(double{base}, double{exponent})) < 1.0)
                << "pow(" << base << ", " << exponent << ") = " << pow << ", not " << powExpected;
        }
    }
}

TEST(PortableMath, ExactCasesAreExact) {
    EXPECT_EQ(portable::Exp(0.0f), 1.0f);
    EXPECT_EQ(portable::Log(1.0f), 0.0f);
    EXPECT_EQ(portable::Cos(0.0f), 1.0f);
    EXPECT_EQ(portable::Acos(1.0f), 0.0f);
    // From the smallest subnormal, 2^-149, to the largest power of two a float can hold. The
    // logarithm must therefore handle subnormal arguments exactly as well.
    for (int k = -149; k <= 127; ++k) {
        const float power = std::ldexp(1.0f, k);
        EXPECT_EQ(portable::Exp2(static_cast<float>(k)), power) << k;
        EXPECT_EQ(portable::Log2(power), static_cast<float>(k)) << k;
    }
    EXPECT_EQ(portable::Pow(2.0f, 10.0f), 1024.0f);
    // A negative base is valid with a whole exponent, and an odd one keeps the sign.
    EXPECT_EQ(portable::Pow(-2.0f, 3.0f), -8.0f);
    EXPECT_EQ(portable::Pow(10.0f, -1.0f), 0.1f);
    // 1.5625 is exactly representable, so no rounding is excused here.
    EXPECT_EQ(portable::Pow(1.25f, 2.0f), 1.5625f);
}

}  // namespace

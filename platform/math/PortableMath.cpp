#include "platform/math/PortableMath.h"

#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <limits>

// Every step here is a basic IEEE double operation or an exact one (floor, fmod, copysign, bit
// moves), so each target computes the very same double before the one rounding to float.
// The series are plain Taylor series on a small reduced range, long enough that their error is
// far below a double's rounding; their coefficients are folded at compile time, which both
// compilers round exactly.
namespace engine::portable {
namespace {

constexpr double kPi = 0x1.921fb54442d18p+1;
constexpr double kHalfPi = 0x1.921fb54442d18p+0;
constexpr double kQuarterPi = 0x1.921fb54442d18p-1;
constexpr double kTwoPi = 2.0 * kPi;
constexpr double kTwoOverPi = 0x1.45f306dc9c883p-1;
// pi/2 in three parts: the first two have 30 significant bits, so a quarter-turn count below
// 2^20 times either is exact, and the reduction loses nothing there.
constexpr double kHalfPi1 = 0x1.921fb548p+0;
constexpr double kHalfPi2 = -0x1.de973dc8p-31;
constexpr double kHalfPi3 = -0x1.9d9cceba3f91fp-62;
// Beyond this the quarter-turn count would pass 2^20: such angles are first wrapped into one
// turn (not exact, but the same everywhere; no flight turns that far).
constexpr double kWrapAbove = 0x1p+19;

constexpr double kLn2 = 0x1.62e42fefa39efp-1;
constexpr double kInvLn2 = 0x1.71547652b82fep+0;
// ln 2 in two parts; the first has 32 significant bits, exact times any exponent in reach.
constexpr double kLn2Hi = 0x1.62e42ffp-1;
constexpr double kLn2Lo = -0x1.718432a1b0e26p-35;
constexpr double kLn10 = 0x1.26bb1bbb55516p+1;
constexpr double kSqrt2 = 0x1.6a09e667f3bcdp+0;

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInfinity = std::numeric_limits<float>::infinity();

// n! is exact in a double for every n used here (up to 22).
constexpr double Factorial(int n) {
    double f = 1.0;
    for (int i = 2; i <= n; ++i) f *= i;
    return f;
}
constexpr double Alternating(int n) {
    return n % 2 == 0 ? 1.0 : -1.0;
}

// A series' coefficients c[0..N-1] for the terms n = 1..N, folded at compile time.
template <int N, class Term>
constexpr std::array<double, N> Coefficients(Term term) {
    std::array<double, N> c{};
    for (int n = 1; n <= N; ++n) c[n - 1] = term(n);
    return c;
}

// c[0] + c[1] z + c[2] z^2 + ...
template <std::size_t N>
double Horner(const std::array<double, N>& c, double z) {
    double sum = 0.0;
    for (std::size_t i = N; i-- > 0;) sum = c[i] + z * sum;
    return sum;
}

// sin r for |r| <= pi/4, up to r^19 (the next term is below 1e-19).
constexpr auto kSin = Coefficients<9>([](int n) { return Alternating(n) / Factorial(2 * n + 1); });
double SinSeries(double r) {
    const double r2 = r * r;
    return r + r * r2 * Horner(kSin, r2);
}

// cos r for |r| <= pi/4, up to r^18.
constexpr auto kCos = Coefficients<9>([](int n) { return Alternating(n) / Factorial(2 * n); });
double CosSeries(double r) {
    const double r2 = r * r;
    return 1.0 + r2 * Horner(kCos, r2);
}

// atan a for a <= tan(pi/16), up to a^27 (below 1e-19 there).
constexpr auto kAtan = Coefficients<13>([](int n) { return Alternating(n) / (2 * n + 1); });

// e^r for |r| <= ln2 / 2, up to r^17.
constexpr auto kExp = Coefficients<17>([](int n) { return 1.0 / Factorial(n); });
double ExpSeries(double r) {
    return 1.0 + r * Horner(kExp, r);
}

// 2 atanh s / s - 2 for |s| < 0.172, in s^2, up to s^25.
constexpr auto kAtanh = Coefficients<12>([](int n) { return 1.0 / (2 * n + 1); });

// An angle as r + quadrant * pi/2 with |r| <= pi/4 (finite input only).
struct QuarterTurns {
    double r;
    int quadrant;
};
QuarterTurns Reduce(double x) {
    if (std::fabs(x) > kWrapAbove) x = std::fmod(x, kTwoPi);
    if (std::fabs(x) <= kQuarterPi) return {x, 0};
    const double k = std::floor(x * kTwoOverPi + 0.5);
    double r = x - k * kHalfPi1;
    r -= k * kHalfPi2;
    r -= k * kHalfPi3;
    return {r, static_cast<int>(std::fmod(k, 4.0)) & 3};
}

// atan x for any x but NaN, keeping the sign of zero.
double AtanD(double x) {
    const bool negative = std::signbit(x);
    double a = std::fabs(x);
    const bool inverted = a > 1.0;
    if (inverted) a = 1.0 / a;
    // Two half-angle steps, atan a = 2 atan(a / (1 + sqrt(1 + a^2))), bring a below tan(pi/16).
    a = a / (1.0 + std::sqrt(1.0 + a * a));
    a = a / (1.0 + std::sqrt(1.0 + a * a));
    const double a2 = a * a;
    double angle = 4.0 * (a + a * a2 * Horner(kAtan, a2));
    if (inverted) angle = kHalfPi - angle;
    return negative ? -angle : angle;
}

// atan2 with the C library's answers for zeros, infinities and NaN.
double Atan2D(double y, double x) {
    if (std::isnan(x) || std::isnan(y)) return x + y;
    if (std::isinf(y)) {
        const double angle = std::isinf(x) ? (x > 0.0 ? kQuarterPi : 3.0 * kQuarterPi) : kHalfPi;
        return std::copysign(angle, y);
    }
    if (std::isinf(x)) return std::copysign(x > 0.0 ? 0.0 : kPi, y);
    if (y == 0.0) return std::copysign(std::signbit(x) ? kPi : 0.0, y);
    if (x == 0.0) return std::copysign(kHalfPi, y);
    double angle = AtanD(std::fabs(y) / std::fabs(x));
    if (x < 0.0) angle = kPi - angle;
    return std::copysign(angle, y);
}

double TwoTo(int k) {
    const std::uint64_t bits = static_cast<std::uint64_t>(k + 1023) << 52;
    double value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

// e^x for a float's reach: below -200 or above 200 the float result is 0 or infinity anyway.
double ExpD(double x) {
    if (std::isnan(x)) return x;
    if (x > 200.0) x = 200.0;
    if (x < -200.0) x = -200.0;
    const double k = std::floor(x * kInvLn2 + 0.5);
    const double r = (x - k * kLn2Hi) - k * kLn2Lo;
    return ExpSeries(r) * TwoTo(static_cast<int>(k));
}

// ln x split as exponent * ln 2 + ln m, m in [sqrt(1/2), sqrt(2)), for a positive finite float.
struct LogParts {
    int exponent;
    double lnMantissa;
};
LogParts LogSplit(double x) {
    std::uint64_t bits;
    std::memcpy(&bits, &x, sizeof bits);
    int exponent = static_cast<int>((bits >> 52) & 0x7ff) - 1023;
    bits = (bits & ((std::uint64_t{1} << 52) - 1)) | (std::uint64_t{1023} << 52);
    double m;
    std::memcpy(&m, &bits, sizeof m);
    if (m > kSqrt2) {
        m *= 0.5;
        ++exponent;
    }
    // ln m = 2 atanh s with s = (m - 1) / (m + 1), |s| < 0.172.
    const double s = (m - 1.0) / (m + 1.0);
    const double s2 = s * s;
    return {exponent, 2.0 * (s + s * s2 * Horner(kAtanh, s2))};
}

// The answers for the arguments a logarithm has no finite value for, or NaN when it has one.
float LogSpecial(float x) {
    if (std::isnan(x) || x == kInfinity) return x;
    if (x == 0.0f) return -kInfinity;
    return kNaN;  // negative
}
bool LogIsSpecial(float x) {
    return !(x > 0.0f) || x == kInfinity;
}

double LnD(double x) {
    const LogParts parts = LogSplit(x);
    return parts.exponent * kLn2Hi + (parts.exponent * kLn2Lo + parts.lnMantissa);
}

bool IsOddInteger(double v) {
    return std::floor(v) == v && std::fabs(v) < 0x1p+53 && std::fmod(v, 2.0) != 0.0;
}

}  // namespace

float Sin(float x) {
    if (!std::isfinite(x)) return x - x;
    if (x == 0.0f) return x;  // keeps -0
    const QuarterTurns t = Reduce(x);
    switch (t.quadrant) {
        case 0:
            return static_cast<float>(SinSeries(t.r));
        case 1:
            return static_cast<float>(CosSeries(t.r));
        case 2:
            return static_cast<float>(-SinSeries(t.r));
        default:
            return static_cast<float>(-CosSeries(t.r));
    }
}

float Cos(float x) {
    if (!std::isfinite(x)) return x - x;
    const QuarterTurns t = Reduce(x);
    switch (t.quadrant) {
        case 0:
            return static_cast<float>(CosSeries(t.r));
        case 1:
            return static_cast<float>(-SinSeries(t.r));
        case 2:
            return static_cast<float>(-CosSeries(t.r));
        default:
            return static_cast<float>(SinSeries(t.r));
    }
}

float Tan(float x) {
    if (!std::isfinite(x)) return x - x;
    if (x == 0.0f) return x;  // keeps -0
    const QuarterTurns t = Reduce(x);
    const double s = SinSeries(t.r), c = CosSeries(t.r);
    return static_cast<float>(t.quadrant % 2 == 0 ? s / c : -c / s);
}

float Asin(float x) {
    if (std::isnan(x)) return x;
    if (std::fabs(x) > 1.0f) return kNaN;
    const double d = x;
    return static_cast<float>(Atan2D(d, std::sqrt((1.0 - d) * (1.0 + d))));
}

float Acos(float x) {
    if (std::isnan(x)) return x;
    if (std::fabs(x) > 1.0f) return kNaN;
    const double d = x;
    return static_cast<float>(Atan2D(std::sqrt((1.0 - d) * (1.0 + d)), d));
}

float Atan(float x) {
    if (std::isnan(x)) return x;
    return static_cast<float>(AtanD(x));
}

float Atan2(float y, float x) {
    return static_cast<float>(Atan2D(y, x));
}

float Exp(float x) {
    return static_cast<float>(ExpD(x));
}

float Exp2(float x) {
    if (std::isnan(x)) return x;
    // Whole powers of two come out exact: the series only sees the fraction.
    double d = x;
    if (d > 200.0) d = 200.0;
    if (d < -200.0) d = -200.0;
    const double k = std::floor(d + 0.5);
    return static_cast<float>(ExpSeries((d - k) * kLn2) * TwoTo(static_cast<int>(k)));
}

float Log(float x) {
    if (LogIsSpecial(x)) return LogSpecial(x);
    return static_cast<float>(LnD(x));
}

float Log2(float x) {
    if (LogIsSpecial(x)) return LogSpecial(x);
    const LogParts parts = LogSplit(x);
    return static_cast<float>(parts.exponent + parts.lnMantissa * kInvLn2);
}

float Log10(float x) {
    if (LogIsSpecial(x)) return LogSpecial(x);
    return static_cast<float>(LnD(x) / kLn10);
}

float Pow(float base, float exponent) {
    // The C library's answers for the edges, so callers see no change there.
    if (exponent == 0.0f || base == 1.0f) return 1.0f;
    if (std::isnan(base) || std::isnan(exponent)) return base + exponent;
    const double b = base, e = exponent;
    const bool oddInteger = IsOddInteger(e);
    if (std::isinf(e)) {
        const double magnitude = std::fabs(b);
        if (magnitude == 1.0) return 1.0f;
        return (magnitude > 1.0) == (e > 0.0) ? kInfinity : 0.0f;
    }
    if (b == 0.0) {
        if (e < 0.0) return oddInteger ? std::copysign(kInfinity, base) : kInfinity;
        return oddInteger ? base : 0.0f;
    }
    if (std::isinf(b)) {
        if (b > 0.0) return e < 0.0 ? 0.0f : kInfinity;
        if (e < 0.0) return oddInteger ? -0.0f : 0.0f;
        return oddInteger ? -kInfinity : kInfinity;
    }
    const bool integer = std::floor(e) == e;
    if (b < 0.0 && !integer) return kNaN;

    const double magnitude = std::fabs(b);
    double result;
    if (integer && std::fabs(e) <= 64.0) {
        // Small whole powers by squaring: x^2 and x^3 come out exactly as multiplying would.
        int n = static_cast<int>(std::fabs(e));
        double square = magnitude;
        result = 1.0;
        while (n > 0) {
            if (n & 1) result *= square;
            square *= square;
            n >>= 1;
        }
        if (e < 0.0) result = 1.0 / result;
    } else {
        result = ExpD(e * LnD(magnitude));
    }
    return static_cast<float>(b < 0.0 && oddInteger ? -result : result);
}

}  // namespace engine::portable

/*
 * Checks the seeded random generator, the noise field and the lookup of a language name from a
 * locale string. The bounds and noise tests draw many samples, assert limits as they go and look
 * at the spread once the loop is done. The locale test runs without the engine fixture and walks a
 * table of cases.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <set>

#include "platform/core/Application.h"
#include "platform/core/Noise.h"
#include "platform/core/Random.h"
#include "tests/support/EngineFixture.h"

namespace {

class ServicesTest : public testsupport::EngineTest {};

TEST_F(ServicesTest, RandomIsReproducibleFromItsSeed) {
    engine::Random::InitState(42);
    std::vector<int> first;
    for (int i = 0; i < 20; ++i) first.push_back(engine::Random::Range(0, 1000));
    // Reseeding must restart the sequence, so the draws are compared in the order they were first
    // made.
    engine::Random::InitState(42);
    for (int i = 0; i < 20; ++i) EXPECT_EQ(engine::Random::Range(0, 1000), first[static_cast<size_t>(i)]);
}

TEST_F(ServicesTest, RandomRangesKeepTheirBounds) {
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) {
        const int n = engine::Random::Range(2, 5);
        ASSERT_GE(n, 2);
        ASSERT_LT(n, 5);
        seen.insert(n);
        const float f = engine::Random::Range(-1.5f, 2.5f);
        ASSERT_GE(f, -1.5f);
        ASSERT_LE(f, 2.5f);
        ASSERT_LE(engine::Random::insideUnitSphere().magnitude(), 1.0f + 1e-6f);
        const engine::Quaternion q = engine::Random::rotationUniform();
        ASSERT_NEAR(engine::Quaternion::Dot(q, q), 1.0f, 1e-4f);
    }
    // The integer upper bound is exclusive: Range(2, 5) can give only 2, 3 and 4, and 2000 draws
    // should meet all three.
    EXPECT_EQ(seen.size(), 3u);
    // An empty range gives back its lower bound.
    EXPECT_EQ(engine::Random::Range(3, 3), 3);
}

TEST_F(ServicesTest, PerlinNoiseStaysInTheUnitRangeAndIsSmooth) {
    float lowest = 1, highest = 0;
    for (int i = 0; i < 4000; ++i) {
        // x runs from -300 to about 391.8, so negative coordinates are covered too, while y
        // repeats every 97 samples.
        const float x = static_cast<float>(i) * 0.173f - 300.0f, y = static_cast<float>(i % 97) * 0.31f;
        const float n = engine::Noise::Perlin(x, y);
        lowest = std::min(lowest, n);
        highest = std::max(highest, n);
        ASSERT_NEAR(n, engine::Noise::Perlin(x + 0.001f, y), 0.01f) << "noise must be continuous";
        ASSERT_EQ(n, engine::Noise::Perlin(x, y));
    }
    EXPECT_GE(lowest, 0.0f);
    EXPECT_LE(highest, 1.0f);
    EXPECT_LT(lowest, 0.3f) << "the field should use most of its range";
    EXPECT_GT(highest, 0.7f);
}

TEST(ApplicationTest, LanguageNamesFromLocales) {
    struct Case {
        const char* locale;
        const char* name;
    } cases[] = {{"en_US.UTF-8", "English"},    {"de_DE", "German"},  {"fr", "French"},
                 {"pt_BR.UTF-8", "Portuguese"}, {"xx_YY", "Unknown"}, {"", "Unknown"}};
    for (const auto& c : cases)
        EXPECT_EQ(engine::Application::LanguageNameForLocale(c.locale), c.name) << c.locale;
}

}  // namespace

// The colour-blind-safe scheme checked against simulations of the three common kinds of colour
// blindness (Machado et al. 2009 at full severity, tests/support/ColourVision): every pair a
// player must tell apart stays apart by CIEDE2000 under normal vision, protanopia, deuteranopia
// and tritanopia, over the ground and sky of every level palette. The translucent zones are
// compared as drawn, blended over each backdrop. The usual look fails the same check, which
// shows that the check can fail at all.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "content/ColorBlindPalette.h"
#include "content/GuidanceUi.h"
#include "content/Palettes.h"
#include "tests/support/ColourVision.h"

namespace {

using engine::Color;
using testsupport::DeltaE2000;
using testsupport::Over;
using testsupport::Simulate;
using testsupport::Vision;
namespace scheme = content::colorblind;

constexpr Vision kVisions[] = {Vision::Normal, Vision::Protanopia, Vision::Deuteranopia, Vision::Tritanopia};

// Beyond this two colours are told apart at a glance (about ten just-noticeable steps, twice
// the spread within one named colour): the bar for the pairs that decide where to fly.
constexpr float kApart = 20.0f;
// A zone's pattern (its colour beside its white bands) and the zone against the land or sky it
// is seen over: clearly visible, if less than two named colours.
constexpr float kPatternShows = 10.0f;
constexpr float kStandsOut = 8.0f;

float Seen(Color a, Color b, Vision vision) {
    return DeltaE2000(Simulate(a, vision), Simulate(b, vision));
}

std::vector<Color> Backdrops() {
    std::vector<Color> found;
    for (const char* name :
         {"meadow", "farm", "valley", "coast", "autumn", "desert", "snow", "town", "sunset", "dusk"}) {
        const content::Palette* palette = content::PaletteNamed(name);
        EXPECT_NE(palette, nullptr) << name;
        if (!palette) continue;
        found.push_back(palette->lowland);
        found.push_back(palette->highland);
        found.push_back(palette->sky);
    }
    return found;
}

Color WithAlpha(Color c, float alpha) {
    c.a = alpha;
    return c;
}

// The smallest difference of the two zones, each blended over the same backdrop, over every
// backdrop, as `vision` sees it.
float ZonesApart(Color target, Color shop, Vision vision) {
    float least = 1e9f;
    for (Color under : Backdrops())
        least = std::min(least, Seen(Over(target, under), Over(shop, under), vision));
    return least;
}

TEST(ColourVisionTest, TheDistanceMatchesPublishedReferencePairs) {
    // Sharma, Wu and Dalal (2005), pairs 1, 7, 17 and 25 of their CIEDE2000 test data.
    struct Pair {
        float first[3], second[3], expected;
    };
    const Pair pairs[] = {{{50.0f, 2.6772f, -79.7751f}, {50.0f, 0.0f, -82.7485f}, 2.0425f},
                          {{50.0f, 0.0f, 0.0f}, {50.0f, -1.0f, 2.0f}, 2.3669f},
                          {{50.0f, 2.5f, 0.0f}, {73.0f, 25.0f, -18.0f}, 27.1492f},
                          {{60.2574f, -34.0099f, 36.2677f}, {60.4626f, -34.1751f, 39.4387f}, 1.2644f}};
    for (const Pair& pair : pairs)
        EXPECT_NEAR(testsupport::DeltaE2000Lab(pair.first, pair.second), pair.expected, 1e-3f);
}

TEST(ColourVisionTest, TheSimulationConfusesWhatEachKindConfuses) {
    // Greys stay grey for every kind; a red and a green of one lightness merge for the red-green
    // kinds only, a blue and a green of one lightness for tritanopia only.
    for (Vision vision : kVisions) {
        const Color grey = Simulate(Color(0.5f, 0.5f, 0.5f), vision);
        EXPECT_NEAR(grey.r, 0.5f, 0.01f) << VisionName(vision);
        EXPECT_NEAR(grey.b, 0.5f, 0.01f) << VisionName(vision);
    }
    const Color red(0.75f, 0.42f, 0.3f), green(0.5f, 0.53f, 0.26f);
    EXPECT_GT(Seen(red, green, Vision::Normal), kApart);
    EXPECT_LT(Seen(red, green, Vision::Protanopia), 8.0f);
    EXPECT_LT(Seen(red, green, Vision::Deuteranopia), 8.0f);
    EXPECT_GT(Seen(red, green, Vision::Tritanopia), 12.0f);
    const Color blue(0.35f, 0.6f, 0.85f), teal(0.4f, 0.66f, 0.55f);
    EXPECT_GT(Seen(blue, teal, Vision::Normal), 12.0f);
    EXPECT_LT(Seen(blue, teal, Vision::Tritanopia), 8.0f);
}

TEST(ColorBlindSchemeTest, DropZonesAndTheShopStayApartForEveryKindOfVision) {
    const Color target = WithAlpha(scheme::kTarget, scheme::kZoneAlpha);
    const Color shop = WithAlpha(scheme::kShop, scheme::kZoneAlpha);
    const Color band = WithAlpha(scheme::kPattern, scheme::kZoneAlpha);
    for (Vision vision : kVisions) {
        const std::string name = VisionName(vision);
        const float apart = ZonesApart(target, shop, vision);
        float pattern = 1e9f, standsOut = 1e9f;
        for (Color under : Backdrops()) {
            for (Color zone : {target, shop}) {
                pattern = std::min(pattern, Seen(Over(zone, under), Over(band, under), vision));
                // The zone shows by its colour or by its white bands, whichever stands out more.
                standsOut = std::min(standsOut, std::max(Seen(Over(zone, under), under, vision),
                                                         Seen(Over(band, under), under, vision)));
            }
        }
        std::printf("%-12s zones apart %.1f, pattern %.1f, against the land and sky %.1f\n", name.c_str(),
                    static_cast<double>(apart), static_cast<double>(pattern), static_cast<double>(standsOut));
        EXPECT_GE(apart, kApart) << name;
        EXPECT_GE(pattern, kPatternShows) << name;
        EXPECT_GE(standsOut, kStandsOut) << name;
    }
    // The usual look, green zones and the pink shop (LevelBuilder, GuidanceUi), merges for a
    // deuteranope over autumn ground: the reason the scheme exists.
    const Color usualTarget(0.3f, 1.0f, 0.4f, 0.28f);
    const Color usualShop = WithAlpha(content::kShopGuideColor, 0.28f);
    EXPECT_LT(ZonesApart(usualTarget, usualShop, Vision::Deuteranopia), kApart);
}

TEST(ColorBlindSchemeTest, MarkersPickupsAndWarningsStayApartForEveryKindOfVision) {
    // The HUD's plates the warnings must not be taken for, over the brightest and darkest skies.
    const Color plates[] = {Color(0.0f, 0.0f, 0.0f, 0.55f), Color(0.0f, 0.0f, 0.0f, 0.28f),
                            Color(0.09f, 0.16f, 0.29f, 0.92f)};
    for (Vision vision : kVisions) {
        const std::string name = VisionName(vision);
        const float marker = Seen(scheme::kTarget, scheme::kShop, vision);
        const float pickups = Seen(scheme::kStar, scheme::kDiamond, vision);
        float warning = 1e9f;
        for (Color under : Backdrops()) {
            const Color card = Over(scheme::kWarning, under);
            for (Color plate : plates) warning = std::min(warning, Seen(card, Over(plate, under), vision));
        }
        // The dark words on the card, laid over the darkest and the brightest thing behind it.
        float words = 1e9f;
        for (Color under : {Color(0, 0, 0), Color(1, 1, 1)})
            words = std::min(words,
                             testsupport::LuminanceContrast(Simulate(Over(scheme::kWarning, under), vision),
                                                            Simulate(scheme::kWarningWords, vision)));
        std::printf("%-12s marker %.1f, star and diamond %.1f, warning and plate %.1f, words %.1f:1\n",
                    name.c_str(), static_cast<double>(marker), static_cast<double>(pickups),
                    static_cast<double>(warning), static_cast<double>(words));
        EXPECT_GE(marker, kApart) << name;
        EXPECT_GE(pickups, kApart) << name;
        EXPECT_GE(warning, kApart) << name;
        // At least as WCAG asks of ordinary text.
        EXPECT_GE(words, 4.5f) << name;
    }
}

}  // namespace

// What the accessibility options change in the picture, through the GL renderer: the colour-
// blind scheme redraws the zones when the choice changes under the pause card and puts back
// the very same picture when it is switched off again; larger text draws every label bigger
// with none spilling out of its place onto another, on the desktop and on a phone. The
// pictures are kept for `make screenshots` under the names access_*.
#include <gtest/gtest.h>

#if defined(SKYPARCEL_HAVE_GL)

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "content/Autopilot.h"
#include "fuel/FuelController.h"
#include "hub/MainManager.h"
#include "hub/PreferenceKeys.h"
#include "platform/core/Application.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/input/InputDevice.h"
#include "platform/input/VirtualInput.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/render/gl/GlFont.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UISystem.h"
#include "presentation/AccessibilityOptions.h"
#include "tests/support/GlShot.h"
#include "tests/support/LevelRunFixture.h"

namespace {

using engine::GameObject;
using engine::Vector3;
using Option = Vantor::AccessibilityOptions::Option;

class AccessibilityPictureTest : public testsupport::LevelRunTest {
protected:
    void SetUp() override {
        const engine::Vector2 size = ShotSize();
        shotOwned = std::make_unique<testsupport::GlShot>(static_cast<int>(size.x), static_cast<int>(size.y));
        if (!shot().available())
            GTEST_SKIP() << "no headless GL on this machine: " << shot().unavailableReason();
    }
    virtual engine::Vector2 ShotSize() const { return {960.0f, 540.0f}; }
    testsupport::GlShot& shot() { return *shotOwned; }
    void Returning(std::initializer_list<std::pair<std::string_view, int>> stored) {
        for (const auto& [key, value] : stored) engine::PlayerPrefs::SetInt(std::string(key), value);
        engine::PlayerPrefs::Save();
        engine::PlayerPrefs::Close();
        engine::PlayerPrefs::Open(prefsPath());
    }
    void Take(const std::string& name) { shot().Take(engine(), tempDir(), name); }
    static bool Click(const char* name) { return engine::UISystem::Current().ClickObjectNamed(name); }
    static bool ShownFully(const char* name) {
        GameObject* object = GameObject::Find(name);
        auto* group = object ? object->GetComponent<engine::CanvasGroup>() : nullptr;
        return group && group->alpha() >= 1.0f;
    }
    void PlayWithAutopilot() {
        ASSERT_TRUE(StepUntil([] { return ShownFully("PlayButton"); }, 12.0f));
        ASSERT_TRUE(Click("PlayButton"));
        GameObject* aeroplane = GameObject::Find("Aeroplane");
        ASSERT_NE(aeroplane, nullptr);
        aeroplane->AddComponent<content::Autopilot>();
    }
    void Tap(engine::KeyCode key) {
        auto& input = engine().System<engine::InputDevice>();
        input.SetKey(key, true);
        StepFrames(1);
        input.SetKey(key, false);
        StepFrames(1);
    }
    static bool Near(const char* name, float metres) {
        GameObject* goal = GameObject::Find(name);
        GameObject* aeroplane = GameObject::Find("Aeroplane");
        return goal && aeroplane &&
               Vector3::Distance(goal->transform().position(), aeroplane->transform().position()) < metres;
    }

    std::unique_ptr<testsupport::GlShot> shotOwned;
};

// Pixels of two pictures of one size that differ by more than a trace in some channel.
int Differing(const std::vector<testsupport::Rgb>& a, const std::vector<testsupport::Rgb>& b) {
    int count = 0;
    for (size_t i = 0; i < a.size(); ++i)
        if (std::abs(a[i].r - b[i].r) + std::abs(a[i].g - b[i].g) + std::abs(a[i].b - b[i].b) > 24) ++count;
    return count;
}

// How far the pixels that differ between two pictures lean from green to red in the second
// rather than the first, on average.
float TowardRed(const std::vector<testsupport::Rgb>& from, const std::vector<testsupport::Rgb>& to) {
    double sum = 0.0;
    int count = 0;
    auto yellow = [](testsupport::Rgb p) { return static_cast<double>(p.r - p.g); };
    for (size_t i = 0; i < from.size(); ++i) {
        const testsupport::Rgb a = from[i], b = to[i];
        if (std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b) <= 24) continue;
        sum += yellow(b) - yellow(a);
        ++count;
    }
    return count ? static_cast<float>(sum / count) : 0.0f;
}

std::vector<testsupport::Rgb> Pixels(const testsupport::GlShot& shot) {
    std::vector<testsupport::Rgb> out;
    for (int y = 0; y < shot.height(); ++y)
        for (int x = 0; x < shot.width(); ++x) out.push_back(shot.At(x, y));
    return out;
}

TEST_F(AccessibilityPictureTest, TheColourBlindSchemeRedrawsTheZonesAndPutsThemBack) {
    OpenLevel(2, 1u);
    PlayWithAutopilot();
    ASSERT_TRUE(StepUntil([] { return Near("Target 1", 60.0f) || Near("Target 2", 60.0f); }, 60.0f));
    // The choice changes while the pause card is up, as a settings page opened from it would.
    Tap(engine::KeyCode::Escape);
    ASSERT_NE(GameObject::Find("PausePanel"), nullptr);
    StepSeconds(0.5f);
    Take("access_scheme_paused_off");
    const auto usual = Pixels(shot());
    Vantor::AccessibilityOptions::Set(Option::ColorBlindScheme, true);
    Take("access_scheme_paused_on");
    const auto scheme = Pixels(shot());
    Vantor::AccessibilityOptions::Set(Option::ColorBlindScheme, false);
    Take("access_scheme_paused_off_again");
    const auto again = Pixels(shot());

    const int changed = Differing(usual, scheme), restored = Differing(usual, again);
    const float redder = TowardRed(usual, scheme);
    std::printf("scheme on: %d pixels changed, red over green up by %.0f; off again: %d differ\n", changed,
                static_cast<double>(redder), restored);
    EXPECT_GT(changed, static_cast<int>(usual.size() / 200)) << "the zone looks the same with the scheme";
    // The green zone turns amber and white: its pixels lean from green toward red.
    EXPECT_GT(redder, 15.0f) << "no amber zone";
    EXPECT_LT(restored, static_cast<int>(usual.size() / 1000)) << "switched off, the usual look is not back";
    EXPECT_EQ(engine::PlayerPrefs::GetInt(std::string(prefkeys::kColorBlindScheme), -1), 0);
}

// For the pictures: a returning player with the scheme and captions on, at a drop zone, with
// the words of the delivery, on the way to the shop's chequered zone, and low on fuel.
TEST_F(AccessibilityPictureTest, SchemeAndCaptionsOnTheWay) {
    Returning({{prefkeys::kColorBlindScheme, 1}, {prefkeys::kCaptions, 1}});
    OpenLevel(2, 1u);
    PlayWithAutopilot();
    ASSERT_TRUE(StepUntil([] { return Near("Target 1", 45.0f) || Near("Target 2", 45.0f); }, 60.0f));
    Take("access_scheme_target");
    ASSERT_TRUE(StepUntil([] { return MainManager::Instance()->bEmpty; }, 120.0f)) << "a first delivery";
    StepSeconds(0.5f);
    ASSERT_NE(GameObject::Find("CaptionPlate"), nullptr) << "the delivery's words";
    Take("access_captions_delivery");
    EXPECT_TRUE(StepUntil([] { return Near("Shop", 70.0f); }, 60.0f)) << "on the way to the shop";
    Take("access_scheme_shop");
    // Low on fuel: the warning in hazard yellow with its icon, the alarm's words below.
    engine::FindObjectOfType<Vantor::FuelController>()->SetFuelAmount(0.2f);
    ASSERT_TRUE(StepUntil([] { return GameObject::Find("LowFuel") != nullptr; }, 2.0f));
    engine::Transform* icon = GameObject::Find("LowFuel")->transform().Find("SchemeIcon");
    ASSERT_NE(icon, nullptr);
    EXPECT_TRUE(icon->gameObject().activeInHierarchy()) << "the warning's icon";
    StepSeconds(0.3f);
    Take("access_scheme_low_fuel");
}

// Every label drawn, as its glyphs' ink lies on the screen.
struct Label {
    std::string name, text;
    int fontSize;
    engine::Rect ink, box;  // the glyphs and the label's rectangle, in screen pixels
};

std::vector<Label> LabelsDrawn(const engine::GlFont& font) {
    std::vector<Label> labels;
    for (engine::Graphic* graphic : engine::UISystem::Current().GraphicsInDrawOrder()) {
        auto* text = dynamic_cast<engine::Text*>(graphic);
        if (!text || text->text.empty() || text->renderedColor().a < 0.05f) continue;
        engine::RectTransform& rt = text->rectTransform();
        const engine::Rect r = rt.rect();
        const auto m = text->transform().localToWorldMatrix();
        const float inset =
            engine::GlFont::kPadding * static_cast<float>(text->fontSize) / engine::GlFont::kBasePixels;
        float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
        for (const auto& q : font.Layout(text->text, static_cast<float>(text->fontSize), r, text->alignment,
                                         text->lineSpacing)) {
            const Vector3 a = m.MultiplyPoint3x4({q.min.x + inset, q.min.y + inset, 0.0f});
            const Vector3 b = m.MultiplyPoint3x4({q.max.x - inset, q.max.y - inset, 0.0f});
            x0 = std::min({x0, a.x, b.x});
            x1 = std::max({x1, a.x, b.x});
            y0 = std::min({y0, a.y, b.y});
            y1 = std::max({y1, a.y, b.y});
        }
        if (x1 < x0) continue;
        const Vector3 c0 = m.MultiplyPoint3x4({r.xMin(), r.yMin(), 0.0f});
        const Vector3 c1 = m.MultiplyPoint3x4({r.xMax(), r.yMax(), 0.0f});
        labels.push_back({text->gameObject().name, text->text, text->fontSize,
                          engine::Rect::MinMaxRect(x0, y0, x1, y1),
                          engine::Rect::MinMaxRect(std::min(c0.x, c1.x), std::min(c0.y, c1.y),
                                                   std::max(c0.x, c1.x), std::max(c0.y, c1.y))});
    }
    return labels;
}

bool Overlap(const engine::Rect& a, const engine::Rect& b, float slack) {
    return a.xMin() + slack < b.xMax() && b.xMin() + slack < a.xMax() && a.yMin() + slack < b.yMax() &&
           b.yMin() + slack < a.yMax();
}

// What larger text must keep: each label's ink within its rectangle (a little leeway for the
// font's accents and descenders) and off every other label's ink. Gives the problems found.
std::vector<std::string> LayoutProblems(const std::vector<Label>& labels) {
    std::vector<std::string> problems;
    for (size_t i = 0; i < labels.size(); ++i) {
        const Label& l = labels[i];
        const float leeway = 0.2f * static_cast<float>(l.fontSize);
        if (l.ink.xMin() < l.box.xMin() - leeway || l.ink.xMax() > l.box.xMax() + leeway ||
            l.ink.yMin() < l.box.yMin() - leeway || l.ink.yMax() > l.box.yMax() + leeway)
            problems.push_back(l.name + " \"" + l.text + "\" spills out of its rectangle");
        for (size_t j = i + 1; j < labels.size(); ++j)
            if (Overlap(l.ink, labels[j].ink, 1.0f))
                problems.push_back(l.name + " \"" + l.text + "\" overlaps " + labels[j].name + " \"" +
                                   labels[j].text + "\"");
    }
    return problems;
}

// Labels of one screen at the usual size and with larger text.
struct Sizes {
    std::string screen;
    std::vector<Label> usual, large;
};

class LargerTextTest : public AccessibilityPictureTest, public ::testing::WithParamInterface<bool> {
protected:
    engine::Vector2 ShotSize() const override {
        return GetParam() ? engine::Vector2{844.0f, 390.0f} : engine::Vector2{960.0f, 540.0f};
    }

    // The labels now with larger text, and again with the choice switched off for a frame.
    Sizes Measure(const std::string& screen) {
        Sizes sizes{screen, {}, {}};
        Take(std::string("access_text_") + (GetParam() ? "phone_" : "desktop_") + screen);
        sizes.large = LabelsDrawn(font);
        Vantor::AccessibilityOptions::Set(Option::LargeText, false);
        StepFrames(1);
        sizes.usual = LabelsDrawn(font);
        Vantor::AccessibilityOptions::Set(Option::LargeText, true);
        StepFrames(1);
        return sizes;
    }

    engine::GlFont font;
};

void ExpectLargerAndClear(const std::vector<Sizes>& screens) {
    for (const Sizes& s : screens) {
        int larger = 0, matched = 0;
        for (const Label& big : s.large)
            for (const Label& small : s.usual)
                if (big.name == small.name && big.text == small.text && big.box.x == small.box.x &&
                    big.box.y == small.box.y) {
                    ++matched;
                    EXPECT_GE(big.fontSize, small.fontSize) << s.screen << ": " << big.name;
                    if (big.fontSize > small.fontSize) ++larger;
                }
        std::printf("%s: %d of %d labels larger\n", s.screen.c_str(), larger, matched);
        EXPECT_GT(matched, 0) << s.screen;
        EXPECT_GE(larger * 4, matched * 3) << s.screen << ": most labels should grow";
        // Larger text may not make a problem the usual size does not have.
        const std::vector<std::string> before = LayoutProblems(s.usual);
        for (const std::string& problem : before) std::printf("  usual size already: %s\n", problem.c_str());
        for (const std::string& problem : LayoutProblems(s.large))
            EXPECT_NE(std::find(before.begin(), before.end(), problem), before.end())
                << s.screen << ": " << problem;
    }
}

TEST_P(LargerTextTest, EveryLabelIsLargerAndNoneSpillsOrOverlaps) {
    std::string error;
    ASSERT_TRUE(font.Load(std::string(), error)) << error;
    // A returning player who asked for larger text (and captions, so the caption line is measured
    // too), on the desktop or on a phone held sideways.
    Returning({{prefkeys::kLargeText, 1}, {prefkeys::kCaptions, 1}});
    const bool phone = GetParam();
    OpenLevel(0, 1u, [phone] {
        if (!phone) return;
        engine::Application::SetMobilePlatform(true);
        engine::VirtualInput::SwitchActiveInputMethod(engine::ActiveInputMethod::Touch);
    });
    std::vector<Sizes> screens;
    ASSERT_TRUE(StepUntil([] { return ShownFully("PlayButton"); }, 12.0f));
    screens.push_back(Measure("start"));
    PlayWithAutopilot();
    StepSeconds(5.0f);
    // Low on fuel: the warning and its caption show with the rest of the flight's interface.
    engine::FindObjectOfType<Vantor::FuelController>()->SetFuelAmount(0.22f);
    ASSERT_TRUE(StepUntil([] { return GameObject::Find("CaptionPlate") != nullptr; }, 3.0f));
    screens.push_back(Measure("flight"));
    ASSERT_TRUE(Click("PauseButton"));
    ASSERT_TRUE(StepUntil([] { return GameObject::Find("PausePanel") != nullptr; }, 1.0f));
    StepSeconds(0.5f);
    screens.push_back(Measure("pause"));

    ExpectLargerAndClear(screens);
}

// The main menu and the level select, reached as a player reaches them.
TEST_P(LargerTextTest, TheMenusLabelsAreLargerAndNoneSpillsOrOverlaps) {
    std::string error;
    ASSERT_TRUE(font.Load(std::string(), error)) << error;
    // Some levels flown already, so the level select shows their numbers and stars.
    for (int level = 0; level < 9; ++level) {
        engine::PlayerPrefs::SetInt(prefkeys::ForLevel(prefkeys::kLevelCompleted, level), 1);
        engine::PlayerPrefs::SetInt(prefkeys::ForLevel(prefkeys::kLevelStars, level), 1 + level % 3);
    }
    Returning({{prefkeys::kLargeText, 1}});
    if (GetParam()) {
        engine::Application::SetMobilePlatform(true);
        engine::VirtualInput::SwitchActiveInputMethod(engine::ActiveInputMethod::Touch);
    }
    StartGame();
    engine::SceneManager::LoadScene("Game");
    ASSERT_TRUE(StepUntil([] { return GameObject::Find("StartButton") != nullptr; }, 12.0f));
    StepSeconds(1.5f);  // its buttons have come in
    std::vector<Sizes> screens;
    screens.push_back(Measure("main_menu"));
    ASSERT_TRUE(Click("StartButton"));
    StepSeconds(1.0f);
    screens.push_back(Measure("level_select"));
    ExpectLargerAndClear(screens);
}

INSTANTIATE_TEST_SUITE_P(Screens, LargerTextTest, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Phone" : "Desktop"; });

}  // namespace

#endif

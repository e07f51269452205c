// On a phone held sideways (844 x 390 CSS px drawn at 2 pixels each) every control of every
// screen of a level is at least a fingertip (44 CSS px) each way and keeps a gap from every other
// control a finger can reach: the flight, the pause card, the failure screen, the end popup and
// the store-rating card over it. The browser test walks the screens up to the pause card on a
// real phone page; these are the ones only a whole flight reaches.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "flight/ControlsPrefs.h"
#include "fuel/FuelController.h"
#include "platform/core/Application.h"
#include "platform/core/GameObject.h"
#include "platform/input/VirtualInput.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Text.h"
#include "platform/ui/UISystem.h"
#include "tests/e2e/TestLevelRoute.h"

namespace {

using engine::GameObject;

constexpr float kPixelsPerCss = 2.0f;
constexpr float kFingertip = 44.0f * kPixelsPerCss;
constexpr float kGap = 4.0f * kPixelsPerCss;

struct Control {
    std::string name;
    engine::Rect rect;
};

class TouchTargetsTest : public e2e::TestLevelTest {
protected:
    TouchTargetsTest() { Vantor::ControlsPrefs::ForgetForNewRun(); }
    ~TouchTargetsTest() override { Vantor::ControlsPrefs::ForgetForNewRun(); }

    void OpenOnAPhone() {
        engine::PlayerPrefs::SetInt("TUTORIAL", 1);
        auto& ui = engine::UISystem::Current();
        ui.SetScreenSize(static_cast<int>(844 * kPixelsPerCss), static_cast<int>(390 * kPixelsPerCss));
        ui.SetReadableMinimums(kFingertip, 16.0f * kPixelsPerCss);
        engine::Application::SetMobilePlatform(true);
        engine::VirtualInput::SwitchActiveInputMethod(engine::ActiveInputMethod::Touch);
        LoadTestLevel();
        fuel = engine::FindObjectOfType<Vantor::FuelController>();
        StepSeconds(1.5f);
    }

    // The controls a press can reach now: interactable, drawn and the topmost under their centre.
    static std::vector<Control> Reachable() {
        std::vector<Control> found;
        auto& ui = engine::UISystem::Current();
        const std::vector<engine::Graphic*> drawn = ui.GraphicsInDrawOrder();
        for (engine::Graphic* graphic : drawn) {
            auto* control = graphic->GetComponent<engine::Selectable>();
            if (!control || !control->IsInteractable() || !graphic->raycastTarget) continue;
            if (graphic->renderedColor().a <= 0.01f) continue;
            const engine::Rect rect = graphic->rectTransform().screenRect();
            if (engine::UISystem::Raycast(rect.center(), drawn) != &graphic->gameObject()) continue;
            found.push_back({graphic->gameObject().name, rect});
        }
        return found;
    }

    static void ExpectFingertipSized(const char* screen, const std::vector<std::string>& expected) {
        SCOPED_TRACE(screen);
        const std::vector<Control> controls = Reachable();
        for (const std::string& name : expected) {
            bool present = false;
            for (const Control& c : controls) present = present || c.name == name;
            EXPECT_TRUE(present) << name << " can be pressed";
        }
        for (const Control& c : controls) {
            EXPECT_GE(c.rect.width, kFingertip - 0.5f) << c.name;
            EXPECT_GE(c.rect.height, kFingertip - 0.5f) << c.name;
            for (const Control& d : controls) {
                if (&c == &d) continue;
                const float gap = std::max({d.rect.x - c.rect.xMax(), c.rect.x - d.rect.xMax(),
                                            d.rect.y - c.rect.yMax(), c.rect.y - d.rect.yMax()});
                EXPECT_GE(gap, kGap) << c.name << " and " << d.name << " are too close for a thumb";
            }
        }
    }

    static bool Shown(const char* name) { return GameObject::Find(name) != nullptr; }
    static bool Click(const char* name) { return engine::UISystem::Current().ClickObjectNamed(name); }

    Vantor::FuelController* fuel = nullptr;
};

TEST_F(TouchTargetsTest, EveryScreenOfALevelFitsAThumb) {
    OpenOnAPhone();
    ExpectFingertipSized("in flight", {"PauseButton", "ControlsBack"});

    ASSERT_TRUE(Click("PauseButton"));
    StepFrames(2);
    ExpectFingertipSized("paused", {"Resume", "Restart", "Menu"});
    ASSERT_TRUE(Click("Resume"));
    StepFrames(2);

    fuel->SetFuelAmount(0.001f);
    ASSERT_TRUE(StepUntil([] { return Shown("LevelFailMenu"); }, 4.0f));
    ASSERT_TRUE(StepUntil(
        [] { return engine::CanvasGroup::AlphaAt(*GameObject::Find("LevelFailMenu")) >= 1.0f; }, 4.0f));
    StepFrames(2);
    ExpectFingertipSized("the failure screen", {"FuelReviveButton", "GiveUp"});
    ASSERT_TRUE(Click("GiveUp"));
    ASSERT_TRUE(StepUntil([] { return Shown("WinPopup"); }, 4.0f));
    StepSeconds(1.0f);
    ExpectFingertipSized("the end popup, failed", {"Restart", "Menu"});
}

TEST_F(TouchTargetsTest, TheCompletedPopupAndTheRatingCardOverItFitAThumb) {
    OpenOnAPhone();
    for (int i = 0; i < 3; ++i) {
        e2e::PlaceAeroplane(*aeroplane, e2e::kTestLevelTargets[i], {0.0f, 0.0f, 5.0f});
        ASSERT_TRUE(StepUntil([&] { return tracker->numPickupsCollected() == i + 1; }, 1.0f)) << i;
        if (i == 2) break;
        e2e::PlaceAeroplane(*aeroplane, e2e::kTestLevelShop, {0.0f, 0.0f, 5.0f});
        ASSERT_TRUE(StepUntil([&] { return !hub->bEmpty; }, 1.0f)) << "shop " << i;
    }
    ASSERT_TRUE(StepUntil([] { return Shown("WinPopup"); }, 3.0f));
    StepSeconds(1.0f);
    ExpectFingertipSized("the end popup, completed", {"Next", "Restart", "Menu", "Leaderboard"});

    // The first completed level asks for a rating: the card comes in whole over the popup, in
    // stars; a phone app came from a store, so the stars go there (the browser test reads the
    // page's own words).
    ASSERT_TRUE(StepUntil([] { return Shown("Review Prompt Content"); }, 10.0f));
    StepFrames(2);
    ExpectFingertipSized("the rating card", {"Review Star 1", "Review Star 2", "Review Star 3",
                                             "Review Star 4", "Review Star 5", "Review Not Now"});
    auto* message = GameObject::Find("Review Prompt Message")->GetComponent<engine::Text>();
    EXPECT_EQ(message->text, "Tap a star to rate it in the store.");
    for (int star = 1; star <= 5; ++star) {
        GameObject* button = GameObject::Find("Review Star " + std::to_string(star));
        auto* label = button->GetComponentInChildren<engine::Text>();
        EXPECT_TRUE(!label || label->text.empty()) << "a star, not the number " << star;
    }
}

}  // namespace

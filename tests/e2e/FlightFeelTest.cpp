// How the aeroplane answers a player's keys in flight, through the device and the bindings
// file: a full key held for a second makes a clear move and never rolls or loops the
// aeroplane over, and the wings come back level when it is let go.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "flight/ControlsPrefs.h"
#include "hub/MainManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/input/InputDevice.h"
#include "platform/math/Mathf.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/ui/UISystem.h"
#include "tests/support/EngineFixture.h"

namespace {

using engine::KeyCode;
using engine::Vector3;

struct Response {
    float maxBankDegrees = 0.0f;
    float maxNoseUpDegrees = 0.0f;
    float maxNoseDownDegrees = 0.0f;
    float turnDegrees = 0.0f;  // heading change over the whole run
    float endBankDegrees = 0.0f;
    bool overturned = false;  // the aeroplane's top faced the ground at some moment
};

struct KeyCase {
    const char* name;
    KeyCode key;
    bool casual;
    float holdSeconds;
    // What a player must see.
    float minBank, maxBank;
    float minTurn;
    float maxNoseUp, maxNoseDown;
};

class FlightFeelTest : public testsupport::EngineTest, public ::testing::WithParamInterface<KeyCase> {
protected:
    float Heading(const engine::Transform& t) {
        const Vector3 f = t.forward();
        return std::atan2(f.x, f.z) * engine::Mathf::Rad2Deg;
    }

    Response HoldAfterTakeOff(KeyCode key, float holdSeconds) {
        engine::PlayerPrefs::SetInt("TUTORIAL", 1);
        StartGame();
        // Level 2: its drop zone lies off to the side, so flying straight on does not end the level.
        MainManager::Instance()->iTargetLevel = 1;
        engine::SceneManager::LoadScene("Game");
        StepFrames(3);
        EXPECT_TRUE(
            StepUntil([] { return engine::UISystem::Current().ClickObjectNamed("PlayButton"); }, 12.0f));
        engine::GameObject* aeroplane = engine::GameObject::Find("Aeroplane");
        const engine::Transform& t = aeroplane->transform();
        // Cruising: off the platform and well above the ground.
        EXPECT_TRUE(StepUntil([&] { return t.position().y > 10.0f; }, 30.0f)) << "cruising";
        auto& device = engine().System<engine::InputDevice>();
        Response r;
        const float startHeading = Heading(t);
        float lastHeading = startHeading, turned = 0.0f;
        for (float time = 0.0f; time < holdSeconds + 3.0f; time += kFrame) {
            device.SetKey(key, time < holdSeconds);
            StepFrames(1);
            const Vector3 f = t.forward(), up = t.up();
            const float bank = std::asin(std::clamp(-Vector3::Dot(t.right(), Vector3::up()), -1.0f, 1.0f));
            r.maxBankDegrees = std::max(r.maxBankDegrees, std::abs(bank) * engine::Mathf::Rad2Deg);
            const float nose = std::asin(std::clamp(f.y, -1.0f, 1.0f)) * engine::Mathf::Rad2Deg;
            r.maxNoseUpDegrees = std::max(r.maxNoseUpDegrees, nose);
            r.maxNoseDownDegrees = std::max(r.maxNoseDownDegrees, -nose);
            if (up.y < 0.0f) r.overturned = true;
            const float heading = Heading(t);
            float step = heading - lastHeading;
            if (step > 180.0f) step -= 360.0f;
            if (step < -180.0f) step += 360.0f;
            turned += step;
            lastHeading = heading;
            r.endBankDegrees = bank * engine::Mathf::Rad2Deg;
        }
        r.turnDegrees = turned;
        return r;
    }
};

TEST_P(FlightFeelTest, AFullKeyMakesAClearMoveWithoutTurningOver) {
    const KeyCase& c = GetParam();
    if (c.casual) {
        Vantor::ControlsPrefs::ForgetForNewRun();
        engine::PlayerPrefs::SetInt(Vantor::ControlsPrefs::PREF_KEY_ROLL_ENABLED, 0);
    }
    const Response r = HoldAfterTakeOff(c.key, c.holdSeconds);
    Vantor::ControlsPrefs::ForgetForNewRun();
    std::printf("%s: bank %.0f, turn %.0f, nose up %.0f, down %.0f, end bank %.0f\n", c.name,
                r.maxBankDegrees, r.turnDegrees, r.maxNoseUpDegrees, r.maxNoseDownDegrees, r.endBankDegrees);
    EXPECT_FALSE(r.overturned);
    EXPECT_GE(r.maxBankDegrees, c.minBank);
    EXPECT_LE(r.maxBankDegrees, c.maxBank);
    EXPECT_GE(std::abs(r.turnDegrees), c.minTurn);
    EXPECT_LE(r.maxNoseUpDegrees, c.maxNoseUp);
    EXPECT_LE(r.maxNoseDownDegrees, c.maxNoseDown);
    EXPECT_LE(std::abs(r.endBankDegrees), 20.0f) << "the wings come back toward level once let go";
}

INSTANTIATE_TEST_SUITE_P(
    Keys, FlightFeelTest,
    ::testing::Values(
        // name, key, casual, hold, bank min..max, turn min, nose up max, nose down max
        KeyCase{"RollRight", KeyCode::D, false, 1.0f, 25.0f, 75.0f, 20.0f, 35.0f, 35.0f},
        KeyCase{"RollLeft", KeyCode::A, false, 1.0f, 25.0f, 75.0f, 20.0f, 35.0f, 35.0f},
        KeyCase{"NoseUp", KeyCode::S, false, 1.0f, 0.0f, 10.0f, 0.0f, 60.0f, 35.0f},
        KeyCase{"NoseUpHeldLonger", KeyCode::S, false, 2.5f, 0.0f, 10.0f, 0.0f, 75.0f, 35.0f},
        KeyCase{"NoseDown", KeyCode::W, false, 1.0f, 0.0f, 10.0f, 0.0f, 35.0f, 60.0f},
        KeyCase{"CasualYaw", KeyCode::E, true, 2.0f, 0.0f, 60.0f, 60.0f, 35.0f, 35.0f}),
    [](const ::testing::TestParamInfo<KeyCase>& info) { return std::string(info.param.name); });

}  // namespace

// The way to the goal as a player meets it in the real game: how tight the aeroplane turns on
// each control scheme, drop zones a near pass gets into (with and without the aim help), an aim
// help that never flies the level by itself, and the 3-D arrow and the screen marker showing
// one way, clear of the flight interface.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "flight/ControlsPrefs.h"
#include "hub/MainManager.h"
#include "platform/core/Application.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Transform.h"
#include "platform/input/InputDevice.h"
#include "platform/input/VirtualInput.h"
#include "platform/math/Mathf.h"
#include "platform/physics/Rigidbody.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/render/Camera.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/TouchScreen.h"
#include "platform/ui/UISystem.h"
#include "play/AimHelp.h"
#include "play/TargetMarker.h"
#include "tests/support/EngineFixture.h"

namespace {

using engine::GameObject;
using engine::KeyCode;
using engine::Quaternion;
using engine::Vector2;
using engine::Vector3;
using Vantor::ControlsPrefs;

class GuidanceTest : public testsupport::EngineTest {
protected:
    GuidanceTest() { ControlsPrefs::ForgetForNewRun(); }
    ~GuidanceTest() override { ControlsPrefs::ForgetForNewRun(); }

public:
    engine::InputDevice& device() { return engine().System<engine::InputDevice>(); }
    engine::TouchScreen screen() { return engine::TouchScreen(device(), engine::UISystem::Current()); }
    void BePhone() {
        engine::Application::SetMobilePlatform(true);
        engine::VirtualInput::SwitchActiveInputMethod(engine::ActiveInputMethod::Touch);
        engine::UISystem::Current().SetScreenSize(844, 390);
    }

protected:
    // Level 2 (its drop zone lies off the line of the start), played, and off the platform.
    void FlyLevelTwo(const std::function<void()>& beforeLoad = {}) { FlyLevel(1, beforeLoad); }
    void FlyLevel(int level, const std::function<void()>& beforeLoad = {}) {
        engine::PlayerPrefs::SetInt("TUTORIAL", 1);
        if (!_started) {
            if (beforeLoad) beforeLoad();
            StartGame();
            _started = true;
        }
        MainManager::Instance()->iTargetLevel = level;
        engine::SceneManager::LoadScene("Game");
        StepFrames(3);
        ASSERT_TRUE(
            StepUntil([] { return engine::UISystem::Current().ClickObjectNamed("PlayButton"); }, 12.0f));
        aeroplane = GameObject::Find("Aeroplane");
        ASSERT_NE(aeroplane, nullptr);
        target = GameObject::Find("Target 1");
        ASSERT_NE(target, nullptr);
        ASSERT_TRUE(StepUntil([&] { return aeroplane->transform().position().y > 10.0f; }, 30.0f))
            << "cruising";
    }
    // Puts the cruising aeroplane somewhere else in level flight, heading along `heading`.
    void PlaceAt(Vector3 position, Vector3 heading) {
        auto* body = aeroplane->GetComponent<engine::Rigidbody>();
        const Quaternion rotation = Quaternion::LookRotation(Vector3(heading.x, 0.0f, heading.z));
        body->SetPosition(position);
        body->SetRotation(rotation);
        aeroplane->transform().SetPositionAndRotation(position, rotation);
        body->SetVelocity(rotation * Vector3(0.0f, 0.0f, 10.0f));
        body->SetAngularVelocity(Vector3::zero());
    }
    bool Delivered() const { return MainManager::Instance()->bEmpty; }

    GameObject* aeroplane = nullptr;
    GameObject* target = nullptr;

private:
    bool _started = false;
};

// --- How tight the aeroplane turns ----------------------------------------------------------

struct Scheme {
    const char* name;
    // Degrees: as steep as the scheme holds without sinking into a spiral (steeper, the nose
    // drops and the turn winds down into the ground; tilt has no pitch to hold it up with).
    float bank;
    std::function<void(GuidanceTest&)> choose;  // before the level loads
    // Each frame, while `on`: roll and pitch wanted, -1 to 1 as the flight model takes them
    // (roll right, nose down positive), as far as the scheme's controls go; off lets go.
    std::function<void(GuidanceTest&, float roll, float pitch, bool on)> fly;
};

// Gravity as the device reports it along the picture, rolled clockwise by the given degrees.
Vector3 RolledBy(float degrees) {
    const float r = degrees * engine::Mathf::Deg2Rad;
    return Vector3(std::sin(r), -std::cos(r), 0.0f);
}

// Keys are all or nothing: tapped on and off around what is wanted.
void Keys(GuidanceTest& t, KeyCode left, KeyCode right, float roll, float pitch, bool on) {
    t.device().SetKey(right, on && roll > 0.2f);
    t.device().SetKey(left, on && roll < -0.2f);
    t.device().SetKey(KeyCode::W, on && pitch > 0.2f);
    t.device().SetKey(KeyCode::S, on && pitch < -0.2f);
}

class TurnCircleTest : public GuidanceTest, public ::testing::WithParamInterface<Scheme> {
protected:
    static float Heading(const engine::Transform& t) { return std::atan2(t.forward().x, t.forward().z); }
    static float BankDegrees(const engine::Transform& t) {
        return std::asin(std::clamp(-Vector3::Dot(t.right(), Vector3::up()), -1.0f, 1.0f)) *
               engine::Mathf::Rad2Deg;
    }
};

// The smallest circle a player flies at cruise speed on a scheme: banked as steeply as the
// scheme holds, the bank held by working the roll control and the height by working the pitch
// (the casual scheme holds its yaw key instead of a bank; tilt has no pitch), measured as the
// round of one whole turn's path over the ground, over pi. It prints the figures; the drop
// zones and the aim help are sized from them.
TEST_P(TurnCircleTest, TheTightestLevelTurnIsAFewTensOfMetresAcross) {
    const Scheme& s = GetParam();
    FlyLevelTwo([&] { s.choose(*this); });
    // The aeroplane's own turn: no aim help, high over the start and far from the drop zone.
    aeroplane->GetComponent<AimHelp>()->on = false;
    const Vector3 start = aeroplane->transform().position() + Vector3(0.0f, 60.0f, 0.0f);
    PlaceAt(start, aeroplane->transform().forward());
    StepSeconds(1.0f);
    const engine::Transform& t = aeroplane->transform();
    auto* body = aeroplane->GetComponent<engine::Rigidbody>();
    float turned = 0.0f, last = Heading(t), lowest = start.y, highest = start.y;
    std::vector<Vector3> path;
    for (float time = 0.0f; time < 60.0f && turned < 2.0f * engine::Mathf::PI + 1.6f; time += kFrame) {
        const float roll = std::clamp((s.bank - BankDegrees(t)) / 15.0f, -1.0f, 1.0f);
        const float pitch = std::clamp(body->velocity().y * 0.5f, -1.0f, 1.0f);  // sinking: nose up
        s.fly(*this, roll, pitch, true);
        StepFrames(1);
        float step = Heading(t) - last;
        if (step > engine::Mathf::PI) step -= 2.0f * engine::Mathf::PI;
        if (step < -engine::Mathf::PI) step += 2.0f * engine::Mathf::PI;
        turned += std::abs(step);
        last = Heading(t);
        ASSERT_TRUE(path.empty() || Vector3::Distance(path.back(), t.position()) < 1.0f)
            << s.name << ": put back";
        if (turned > 1.6f) {  // the bank has built up by a quarter turn
            path.push_back(t.position());
            lowest = std::min(lowest, t.position().y);
            highest = std::max(highest, t.position().y);
        }
    }
    s.fly(*this, 0.0f, 0.0f, false);
    StepFrames(2);
    ASSERT_GE(turned, 2.0f * engine::Mathf::PI + 1.6f) << s.name << " turns all the way round in a minute";
    // Over the ground, one whole turn's path is the circle's round: its diameter is that over pi.
    float round = 0.0f;
    for (size_t i = 1; i < path.size(); ++i)
        round += Vector2::Distance({path[i - 1].x, path[i - 1].z}, {path[i].x, path[i].z});
    const float across = round / engine::Mathf::PI;
    std::printf("%s: tightest level turn %.1f m across, %.1f s a turn, height within %.1f m\n", s.name,
                across, static_cast<double>(path.size()) * kFrame, highest - lowest);
    EXPECT_GT(across, 25.0f) << s.name;
    EXPECT_LT(across, 90.0f) << s.name;
    EXPECT_LT(highest - lowest, 30.0f) << s.name << " turns, not spirals";
}

GameObject* TouchStickBase() {
    GameObject* stick = GameObject::Find("TouchStick");
    engine::Transform* base = stick ? stick->transform().Find("Base") : nullptr;
    return base ? &base->gameObject() : nullptr;
}

INSTANTIATE_TEST_SUITE_P(
    Schemes, TurnCircleTest,
    ::testing::Values(
        Scheme{"ClassicKeys", 55.0f, [](GuidanceTest&) {},
               [](GuidanceTest& t, float roll, float pitch, bool on) {
                   Keys(t, KeyCode::A, KeyCode::D, roll, pitch, on);
               }},
        Scheme{"Mouse", 55.0f,
               [](GuidanceTest&) {
                   // The stored choices count only with the roll key among them.
                   engine::PlayerPrefs::SetInt(ControlsPrefs::PREF_KEY_ROLL_ENABLED, 1);
                   engine::PlayerPrefs::SetInt(ControlsPrefs::PREF_KEY_MOUSE_ENABLED, 1);
               },
               // Moved each frame by as much as wanted: "Mouse X" and "Mouse Y" read a tenth of it.
               [](GuidanceTest& t, float roll, float pitch, bool on) {
                   static Vector2 at{400.0f, 300.0f};
                   if (on) at += Vector2{roll, pitch} * 10.0f;
                   t.device().SetPointer(at);
               }},
        Scheme{"Casual", 0.0f,
               [](GuidanceTest&) { engine::PlayerPrefs::SetInt(ControlsPrefs::PREF_KEY_ROLL_ENABLED, 0); },
               // No roll control: the yaw key held, and the banked-turn yaw does the rest.
               [](GuidanceTest& t, float, float pitch, bool on) {
                   Keys(t, KeyCode::Q, KeyCode::E, 1.0f, pitch, on);
               }},
        Scheme{"TouchStick", 55.0f, [](GuidanceTest& t) { t.BePhone(); },
               [](GuidanceTest& t, float roll, float pitch, bool on) {
                   static bool down = false;
                   GameObject* base = TouchStickBase();
                   ASSERT_NE(base, nullptr);
                   const engine::Rect r = base->GetComponent<engine::RectTransform>()->screenRect();
                   const Vector2 centre{r.x + r.width * 0.5f, r.y + r.height * 0.5f};
                   const Vector2 at{centre.x + roll * r.width * 0.5f, centre.y - pitch * r.height * 0.5f};
                   if (on && !down) {
                       t.screen().Down(0, centre);
                       down = true;
                   } else if (on) {
                       t.screen().Move(0, at);
                   } else if (down) {
                       t.screen().Up(0, at);
                       down = false;
                   }
               }},
        Scheme{"Tilt", 35.0f,
               [](GuidanceTest& t) {
                   t.BePhone();
                   engine::PlayerPrefs::SetInt(ControlsPrefs::PREF_KEY_ROLL_ENABLED, 1);
                   engine::PlayerPrefs::SetInt(ControlsPrefs::PREF_KEY_TILT_ENABLED, 1);
                   t.device().SetAcceleration(RolledBy(0.0f));  // held level while it calibrates
               },
               [](GuidanceTest& t, float roll, float, bool on) {
                   t.device().SetAcceleration(RolledBy(on ? roll * 45.0f : 0.0f));
               }}),
    [](const ::testing::TestParamInfo<Scheme>& info) { return std::string(info.param.name); });

}  // namespace

namespace {

// --- Getting into the drop zone -------------------------------------------------------------

// A loaded pass with no hands on the controls, 80 m out on a course beside the zone's centre by
// the given metres across and up, as a first-time pilot arrives; a fresh attempt each.
TEST_F(GuidanceTest, ANearPassGetsInAndAWideOneDoesNot) {
    const struct {
        float across, up;
        bool aimHelp;
        bool in;
    } cases[] = {
        {0.0f, 0.0f, false, true},  {9.0f, 0.0f, false, true},   {-6.0f, 6.0f, false, true},
        {0.0f, -8.0f, false, true}, {14.0f, 0.0f, false, false}, {14.0f, 0.0f, true, true},
        {-10.0f, 8.0f, true, true}, {25.0f, 0.0f, true, false},  {0.0f, 24.0f, true, false},
    };
    for (const auto& c : cases) {
        FlyLevelTwo();
        auto* help = aeroplane->GetComponent<AimHelp>();
        ASSERT_NE(help, nullptr);
        help->on = c.aimHelp;
        const Vector3 zone = target->transform().position();
        const Vector3 along = Vector3(1.0f, 0.0f, 0.3f).normalized();
        const Vector3 side = Vector3::Cross(Vector3::up(), along);
        PlaceAt(zone - along * 80.0f + side * c.across + Vector3::up() * c.up, along);
        EXPECT_EQ(StepUntil([&] { return Delivered(); }, 12.0f), c.in)
            << c.across << " m across, " << c.up << " m up, aim help " << (c.aimHelp ? "on" : "off");
    }
}

// The shop's entry takes in a near pass the same way, once a delivery has brought it out.
TEST_F(GuidanceTest, TheShopTakesInANearPassToo) {
    const struct {
        float across;
        bool in;
    } cases[] = {{9.0f, true}, {-13.0f, true}, {25.0f, false}};
    for (const auto& c : cases) {
        FlyLevel(2);  // two drop zones: the first delivery leaves the level going
        const Vector3 along = Vector3(1.0f, 0.0f, 0.3f).normalized();
        PlaceAt(target->transform().position() - along * 30.0f, along);
        ASSERT_TRUE(StepUntil([&] { return Delivered(); }, 8.0f)) << "a first delivery";
        GameObject* shop = GameObject::Find("Shop");
        ASSERT_NE(shop, nullptr) << "out after the delivery";
        const Vector3 side = Vector3::Cross(Vector3::up(), along);
        PlaceAt(shop->transform().position() - along * 80.0f + side * c.across, along);
        EXPECT_EQ(StepUntil([&] { return !Delivered(); }, 12.0f), c.in) << c.across << " m across";
    }
}

// With nobody at the controls the aim help flies nothing in: from a start aimed well beside
// the zone, and nearer than its reach, the aeroplane flies on past.
TEST_F(GuidanceTest, NoHandsNoDelivery) {
    FlyLevelTwo();
    ASSERT_TRUE(aeroplane->GetComponent<AimHelp>()->on);
    const Vector3 zone = target->transform().position();
    for (float degrees : {-35.0f, 30.0f}) {
        const Vector3 away = Quaternion::Euler(0.0f, degrees, 0.0f) * Vector3::forward();
        PlaceAt(zone - Vector3::forward() * 60.0f, away);
        EXPECT_FALSE(StepUntil([&] { return Delivered(); }, 20.0f)) << degrees << " degrees off";
    }
}

}  // namespace

namespace {

// --- One way shown once ---------------------------------------------------------------------

// Where a world point shows on the screen, in pixels from the bottom-left (nothing behind).
bool OnScreen(Vector3 world, Vector2& pixel) {
    const engine::Camera* camera = engine::Camera::main();
    const Vector3 v = camera->transform().InverseTransformPoint(world);
    if (v.z < 0.05f) return false;
    const Vector2 size = engine::UISystem::Current().screenSize();
    const float perUnit = size.y * 0.5f / std::tan(camera->fieldOfView * 0.5f * engine::Mathf::Deg2Rad);
    pixel = Vector2{size.x * 0.5f, size.y * 0.5f} + Vector2{v.x / v.z, v.y / v.z} * perUnit;
    return true;
}

Vector2 Centre(const engine::Rect& r) {
    return {r.x + r.width * 0.5f, r.y + r.height * 0.5f};
}

class OneWayTest : public GuidanceTest, public ::testing::WithParamInterface<bool> {
protected:
    // Every frame: the arrow, drawn on the screen, points at the marker, and the marker at the
    // edge covers no piece of the flight interface.
    void ExpectOneWay(const std::string& where) {
        GameObject* marker = GameObject::Find("TargetMarker");
        ASSERT_NE(marker, nullptr) << where;
        const engine::Transform* arrow = aeroplane->transform().Find("WaypointArrow/Arrow");
        ASSERT_NE(arrow, nullptr);
        Vector2 tail, tip;
        ASSERT_TRUE(OnScreen(arrow->position(), tail) && OnScreen(arrow->position() + arrow->forward(), tip));
        const engine::Rect box = marker->GetComponent<engine::RectTransform>()->screenRect();
        const Vector2 shown = (tip - tail).normalized(), toMarker = (Centre(box) - tail).normalized();
        Vector2 goal;
        const bool goalInView = OnScreen(target->transform().position(), goal);
        if (!goalInView || !box.Contains(goal + Vector2{0.0f, box.height})) {
            EXPECT_GT(Vector2::Dot(shown, toMarker), std::cos(4.0f * engine::Mathf::Deg2Rad))
                << where << ": the arrow points at the marker";
        }
        // The flight interface's corners and top row, and the touch stick on a phone.
        for (const char* name : {"Lives", "Fuel", "ItemPlate", "ScoreText", "CountersPlate", "PauseButton",
                                 "ControlsBack", "TouchStick/Base"}) {
            GameObject* piece =
                std::string(name) == "TouchStick/Base" ? TouchStickBase() : GameObject::Find(name);
            if (!piece) continue;
            const engine::Rect r = piece->GetComponent<engine::RectTransform>()->screenRect();
            const bool overlaps = box.xMax() > r.xMin() + 0.5f && box.xMin() < r.xMax() - 0.5f &&
                                  box.yMax() > r.yMin() + 0.5f && box.yMin() < r.yMax() - 0.5f;
            const bool atTheEdge = !goalInView || Vector2::Distance(goal, Centre(box)) > box.height * 1.5f;
            if (atTheEdge) {
                EXPECT_FALSE(overlaps) << where << ": the marker covers " << name;
            }
        }
    }
};

TEST_P(OneWayTest, TheArrowPointsAtTheMarkerWhereverTheGoalLiesAndThroughATurn) {
    FlyLevelTwo([&] {
        if (GetParam()) BePhone();
    });
    if (GetParam()) {
        ASSERT_NE(TouchStickBase(), nullptr) << "the phone's stick is there to keep clear of";
    }
    const Vector3 zone = target->transform().position();
    // The goal all round the aeroplane, level, above and below: ahead, beside, behind.
    for (int degrees = 0; degrees < 360; degrees += 15) {
        for (float up : {0.0f, -25.0f, 25.0f}) {
            const Vector3 heading =
                Quaternion::Euler(0.0f, static_cast<float>(degrees), 0.0f) * Vector3::forward();
            PlaceAt(zone - heading * 60.0f + Vector3::up() * up,
                    Quaternion::Euler(0.0f, 90.0f, 0.0f) * heading);
            StepFrames(30);  // the camera settles behind
            ExpectOneWay(std::to_string(degrees) + " degrees, " + std::to_string(static_cast<int>(up)) +
                         " m up");
        }
    }
    // Through a hard turn, frame by frame.
    PlaceAt(zone - Vector3::forward() * 90.0f, Vector3::right());
    StepFrames(30);
    for (int frame = 0; frame < 180; ++frame) {
        device().SetKey(KeyCode::A, frame < 150);
        StepFrames(1);
        ExpectOneWay("turning, frame " + std::to_string(frame));
        if (HasFailure()) break;
    }
    device().SetKey(KeyCode::A, false);
}

INSTANTIATE_TEST_SUITE_P(Screens, OneWayTest, ::testing::Bool(),
                         [](const auto& info) { return std::string(info.param ? "Phone" : "Desktop"); });

}  // namespace

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>

#include "flight/ControlsPrefs.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/prefs/PreferenceStore.h"
#include "tests/support/EngineFixture.h"

namespace {

using engine::PlayerPrefs;
using Vantor::ControlsPrefs;

const std::string kRoll = "FlightControls_RollEnabled";
const std::string kMouse = "FlightControls_MouseEnabled";
const std::string kTilt = "FlightControls_TiltEnabled";
const std::string kInverse = "FlightControls_InversePitch";

class ControlsPrefsTest : public testsupport::EngineTest {
protected:
    ControlsPrefsTest() { ControlsPrefs::ForgetForNewRun(); }
    ~ControlsPrefsTest() override { ControlsPrefs::ForgetForNewRun(); }

    // What a later launch would find on disk, ignoring anything still pending in memory.
    std::optional<int> OnDisk(const std::string& key) const {
        engine::PreferenceStore disk(prefsPath());
        if (!disk.HasKey(key)) return std::nullopt;
        return disk.GetInt(key, -99);
    }
};

// What the store holds before the first use of a run, and what the flags and the flushed
// file hold after it.
struct LoadCase {
    const char* name;
    std::map<std::string, int> stored;
    bool roll, mouse, tilt, inverse;
};

class ControlsPrefsLoadTest : public ControlsPrefsTest, public ::testing::WithParamInterface<LoadCase> {};

TEST_P(ControlsPrefsLoadTest, FirstUseLoadsAndWritesAllFourKeys) {
    const LoadCase& c = GetParam();
    for (const auto& [key, value] : c.stored) PlayerPrefs::SetInt(key, value);
    PlayerPrefs::Save();

    EXPECT_EQ(ControlsPrefs::IsRollEnabled(), c.roll);
    EXPECT_EQ(ControlsPrefs::IsMouseEnabled(), c.mouse);
    EXPECT_EQ(ControlsPrefs::IsTiltEnabled(), c.tilt);
    EXPECT_EQ(ControlsPrefs::IsInversePitch(), c.inverse);

    EXPECT_FALSE(PlayerPrefs::Store().IsDirty()) << "every write is flushed at once";
    EXPECT_EQ(OnDisk(kRoll), c.roll ? 1 : 0);
    EXPECT_EQ(OnDisk(kMouse), c.mouse ? 1 : 0);
    EXPECT_EQ(OnDisk(kTilt), c.tilt ? 1 : 0);
    EXPECT_EQ(OnDisk(kInverse), c.inverse ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(
    Stores, ControlsPrefsLoadTest,
    ::testing::Values(
        LoadCase{"Empty", {}, true, false, false, false},
        LoadCase{"OnlyRollOn", {{kRoll, 1}}, true, false, false, false},
        LoadCase{
            "RollPresentTiltMissing", {{kRoll, 0}, {kMouse, 1}, {kInverse, 1}}, false, true, false, true},
        LoadCase{"AllOn", {{kRoll, 1}, {kMouse, 1}, {kTilt, 1}, {kInverse, 1}}, true, true, true, true},
        // Without the roll key the stored values are not looked at: the defaults overwrite them.
        LoadCase{"RollMissingOthersOn", {{kMouse, 1}, {kTilt, 1}, {kInverse, 1}}, true, false, false, false},
        // Only exactly 1 is on; other values come back as 0.
        LoadCase{"ValuesOtherThanOne",
                 {{kRoll, 2}, {kMouse, 2}, {kTilt, -1}, {kInverse, 7}},
                 false,
                 false,
                 false,
                 false},
        LoadCase{
            "MouseHoldsTwo", {{kRoll, 1}, {kMouse, 2}, {kTilt, 1}, {kInverse, 0}}, true, false, true, false}),
    [](const ::testing::TestParamInfo<LoadCase>& info) { return std::string(info.param.name); });

TEST_F(ControlsPrefsTest, LoadsOncePerRunAndAgainInTheNextRun) {
    EXPECT_TRUE(ControlsPrefs::IsRollEnabled());
    // A write behind the class's back is not seen again in the same run...
    PlayerPrefs::SetInt(kRoll, 0);
    EXPECT_TRUE(ControlsPrefs::IsRollEnabled());
    // ...but is at the next launch.
    ControlsPrefs::ForgetForNewRun();
    EXPECT_FALSE(ControlsPrefs::IsRollEnabled());
}

TEST_F(ControlsPrefsTest, SettersWriteThroughAndFlush) {
    struct Setter {
        void (*set)(bool);
        bool (*get)();
        const std::string& key;
    };
    const Setter setters[] = {{&ControlsPrefs::SetIsRollEnabled, &ControlsPrefs::IsRollEnabled, kRoll},
                              {&ControlsPrefs::SetIsMouseEnabled, &ControlsPrefs::IsMouseEnabled, kMouse},
                              {&ControlsPrefs::SetIsTiltEnabled, &ControlsPrefs::IsTiltEnabled, kTilt},
                              {&ControlsPrefs::SetIsInversePitch, &ControlsPrefs::IsInversePitch, kInverse}};
    for (const Setter& s : setters) {
        for (bool value : {true, false, true}) {
            s.set(value);
            EXPECT_EQ(s.get(), value) << s.key;
            EXPECT_EQ(OnDisk(s.key), value ? 1 : 0) << s.key;
        }
    }
}

struct TiltCounter {
    int enabled = 0;
    int disabled = 0;
    void OnEnabled() { ++enabled; }
    void OnDisabled() { ++disabled; }
};

TEST_F(ControlsPrefsTest, TiltSetterRaisesTheMatchingEventOnEverySet) {
    TiltCounter counter;
    ControlsPrefs::OnTiltEnabledEvent.Attach(&counter, &TiltCounter::OnEnabled);
    ControlsPrefs::OnTiltDisabledEvent.Attach(&counter, &TiltCounter::OnDisabled);
    // Attaching loaded the stored choices; that loading set tilt without reaching the handler.
    EXPECT_EQ(counter.enabled + counter.disabled, 0);

    ControlsPrefs::SetIsTiltEnabled(true);
    ControlsPrefs::SetIsTiltEnabled(true);
    EXPECT_EQ(counter.enabled, 2) << "raised also when the value did not change";
    EXPECT_EQ(counter.disabled, 0);
    ControlsPrefs::SetIsTiltEnabled(false);
    EXPECT_EQ(counter.disabled, 1);

    // The other setters never touch the tilt events.
    ControlsPrefs::SetIsRollEnabled(false);
    ControlsPrefs::SetIsMouseEnabled(true);
    ControlsPrefs::SetIsInversePitch(true);
    EXPECT_EQ(counter.enabled, 2);
    EXPECT_EQ(counter.disabled, 1);

    ControlsPrefs::OnTiltEnabledEvent.Detach(&counter, &TiltCounter::OnEnabled);
    ControlsPrefs::OnTiltDisabledEvent.Detach(&counter, &TiltCounter::OnDisabled);
    ControlsPrefs::SetIsTiltEnabled(true);
    ControlsPrefs::SetIsTiltEnabled(false);
    EXPECT_EQ(counter.enabled, 2);
    EXPECT_EQ(counter.disabled, 1);
}

TEST_F(ControlsPrefsTest, AttachingBeforeAnyOtherUseDoesNotHearTheLoading) {
    // A stored tilt choice of "on" would raise the enabled event if loading came after the attach.
    PlayerPrefs::SetInt(kRoll, 1);
    PlayerPrefs::SetInt(kTilt, 1);
    TiltCounter counter;
    ControlsPrefs::OnTiltEnabledEvent.Attach(&counter, &TiltCounter::OnEnabled);
    EXPECT_TRUE(ControlsPrefs::IsTiltEnabled());
    EXPECT_EQ(counter.enabled, 0);
    ControlsPrefs::OnTiltEnabledEvent.Detach(&counter, &TiltCounter::OnEnabled);
}

}  // namespace

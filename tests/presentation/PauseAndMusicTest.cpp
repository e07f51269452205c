/*
 * Checks how pausing and music react together, then that the generated sounds can be heard. For
 * the pause and music tests, a fixture builds a small scene holding a menu source, a gameplay
 * source, a hidden pause panel and a listener that counts pause events in two globals. Each of
 * these tests steps one frame first, then drives the scene by key, flag, direct call or static
 * event, and reads back time scale, panel, counters and sources. The sound test needs no scene and
 * stands apart.
 */
#include <gtest/gtest.h>

#include "content/SoundSynth.h"
#include "hub/MainManager.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Time.h"
#include "platform/input/InputDevice.h"
#include "play/RevivePermissionProvider.h"
#include "play/TakeOffPublisher.h"
#include "presentation/MusicController.h"
#include "presentation/PauseButton.h"
#include "presentation/PauseController.h"
#include "presentation/UIEventsPublisher.h"
#include "tests/support/EngineFixture.h"

namespace {

using namespace Vantor;

// Globals outlive the fixture, which gtest builds anew for each test, so the constructor must zero
// them or counts would carry over.
int g_pauses = 0;
int g_unpauses = 0;

class PauseListener : public engine::Component {
public:
    void OnEnable() override {
        PauseController::OnPauseEvent.Attach(this, &PauseListener::Paused);
        PauseController::OnUnPauseEvent.Attach(this, &PauseListener::Resumed);
    }
    // The events are static and outlive this component, so each attach needs its matching detach
    // here.
    void OnDisable() override {
        PauseController::OnPauseEvent.Detach(this, &PauseListener::Paused);
        PauseController::OnUnPauseEvent.Detach(this, &PauseListener::Resumed);
    }
    void Paused() { ++g_pauses; }
    void Resumed() { ++g_unpauses; }
};

// 22050 * 60 samples at 22050 per second make one minute of mono sound. No test steps that far, so
// a source that stops was stopped, not run out.
std::shared_ptr<engine::AudioClip> LongClip(const char* name) {
    return engine::AudioClip::Create(name, std::vector<float>(22050 * 60, 0.1f), 1, 22050);
}

class PauseAndMusicTest : public testsupport::EngineTest {
protected:
    PauseAndMusicTest() {
        g_pauses = g_unpauses = 0;
        // The batch lives until the constructor returns, so the clips and references below are all
        // set within its scope.
        engine::ActivationBatch batch;
        engine::GameObject* music = NewObject("Music");
        menu = NewObject("Menu", music)->AddComponent<engine::AudioSource>();
        menu->clip = LongClip("menu");
        // With this off, menu music playing after the first frame was started by other code, not
        // by the source itself.
        menu->playOnAwake = false;
        // Differs from the gameplay source's untouched 1.0, so a fade that restored a fixed full
        // volume would be caught.
        menu->volume = 0.8f;
        gameplay = NewObject("Gameplay", music)->AddComponent<engine::AudioSource>();
        gameplay->clip = LongClip("gameplay");
        gameplay->playOnAwake = false;
        controller = music->AddComponent<MusicController>();
        controller->menu = menu;
        controller->gameplay = gameplay;
        panel = NewObject("PausePanel");
        panel->SetActive(false);
        pause = NewObject("Pause")->AddComponent<PauseController>();
        pause->pausePanelObject = panel;
        NewObject("Listener")->AddComponent<PauseListener>();
    }
    // Holds the key for one frame and releases it for another, so a second call counts as a new
    // press.
    void PressCancel() {
        auto& device = engine().System<engine::InputDevice>();
        device.SetKey(engine::KeyCode::Escape, true);
        StepFrames(1);
        device.SetKey(engine::KeyCode::Escape, false);
        StepFrames(1);
    }

    engine::AudioSource* menu;
    engine::AudioSource* gameplay;
    MusicController* controller;
    engine::GameObject* panel;
    PauseController* pause;
};

TEST_F(PauseAndMusicTest, CancelPausesThenResumes) {
    StepFrames(1);
    PressCancel();
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
    EXPECT_TRUE(panel->activeSelf());
    EXPECT_TRUE(pause->paused());
    EXPECT_FALSE(menu->isPlaying()) << "the music holds while paused";
    EXPECT_EQ(g_pauses, 1);
    PressCancel();
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_TRUE(menu->isPlaying());
    EXPECT_EQ(g_unpauses, 1);
}

TEST_F(PauseAndMusicTest, PauseRefusesWhileTimeIsStoppedAndUnpauseAlwaysRuns) {
    StepFrames(1);
    engine::Time::SetTimeScale(0.0f);  // another screen stopped time
    PressCancel();
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_EQ(g_pauses, 0);
    engine::Time::SetTimeScale(1.0f);
    // The first call pauses and the second raises no event, so the count stays at 1; Unpause has
    // no such guard and raises its event both times.
    pause->Pause();
    pause->Pause();
    EXPECT_EQ(g_pauses, 1);
    pause->Unpause();
    pause->Unpause();
    EXPECT_EQ(g_unpauses, 2);
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
}

TEST_F(PauseAndMusicTest, HubRequestedPauseHoldsMusicButNotTime) {
    StepFrames(1);
    MainManager* hub = MainManager::Instance();
    hub->bDoPause = true;
    // One frame is enough for the request to be consumed: the flag clears and the pause event
    // fires once.
    StepFrames(1);
    EXPECT_FALSE(hub->bDoPause);
    EXPECT_TRUE(hub->bPaused);
    EXPECT_EQ(g_pauses, 1);
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_FALSE(menu->isPlaying());
}

TEST_F(PauseAndMusicTest, PauseButtonObeysItsActiveFlag) {
    StepFrames(1);
    auto* button = NewObject("PauseButton")->AddComponent<PauseButton>();
    button->active = false;
    button->OnClick();
    EXPECT_EQ(g_pauses, 0);
    button->active = true;
    button->OnClick();
    EXPECT_EQ(g_pauses, 1);
}

TEST_F(PauseAndMusicTest, MenuFadesOutOnRealTimeAndGameplayStartsAfterTakeOff) {
    StepFrames(1);
    ASSERT_TRUE(menu->isPlaying());
    UIEventsPublisher::OnPlayEvent.Raise();
    engine::Time::SetTimeScale(0.0f);
    StepSeconds(5.0f);
    // The limit is 0.8 * 0.6 = 0.48. Being under it but above zero shows a fade in progress after
    // five seconds, even with time scale 0.
    EXPECT_LT(menu->volume, 0.8f * 0.6f) << "the fade runs on real time";
    EXPECT_GT(menu->volume, 0.0f);
    StepSeconds(5.0f);
    EXPECT_FALSE(menu->isPlaying());
    EXPECT_FLOAT_EQ(menu->volume, 0.8f) << "the volume is restored after the fade";

    engine::Time::SetTimeScale(1.0f);
    TakeOffPublisher::OnTakeOffEvent.Raise();
    // The two steps bracket the delay: still silent at 0.45 s after take-off, playing by 0.55 s.
    StepSeconds(0.45f);
    EXPECT_FALSE(gameplay->isPlaying());
    StepSeconds(0.1f);
    EXPECT_TRUE(gameplay->isPlaying());
}

TEST_F(PauseAndMusicTest, ReviveRequestFadesGameplayAndAGrantResumesIt) {
    StepFrames(1);
    gameplay->Play();
    RevivePermissionProvider::OnReviveRequested.Raise();
    StepSeconds(2.2f);
    EXPECT_FALSE(gameplay->isPlaying());
    EXPECT_FLOAT_EQ(gameplay->volume, 1.0f);
    RevivePermissionProvider::OnReviveGranted.Raise();
    // No frame is stepped after the grant, so the music must restart inside the event call itself.
    EXPECT_TRUE(gameplay->isPlaying());
}

TEST(SoundSynthTest, EveryGameSoundIsMadeAndAudible) {
    const std::vector<std::string> names = content::SoundSynth::Names();
    // Without this minimum, an empty list would let the loop below pass having checked nothing.
    ASSERT_GE(names.size(), 20u);
    for (const std::string& name : names) {
        auto clip = content::SoundSynth::Get(name);
        ASSERT_TRUE(clip) << name;
        EXPECT_GT(clip->length(), 0.02f) << name;
        float peak = 0;
        for (float s : clip->data()) peak = std::max(peak, std::fabs(s));
        EXPECT_GT(peak, 0.3f) << name << " must not be silent";
        EXPECT_LE(peak, 1.0f) << name;
    }
    EXPECT_GT(content::SoundSynth::Get("gameplay")->length(), 10.0f)
        << "music loops are long enough not to nag";

    // A misspelt sound is said so, not a silent null.
    engine::LogCapture log(false);
    EXPECT_EQ(content::SoundSynth::Get("pickup_stra"), nullptr);
    // Must be an ASSERT, since the lines below index the first entry. The capture opens after the
    // loop, so only the misspelt lookup is counted.
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0].level, engine::LogLevel::Error);
    EXPECT_EQ(log.Lines()[0].text, "no sound named \"pickup_stra\"");
}

}  // namespace

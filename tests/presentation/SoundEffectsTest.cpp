/*
 * Checks which sounds are heard by looking at the mixed output. Each clip holds one constant
 * level, so the first sample of the last mixed block is the sum of the clips sounding, scaled by
 * the listener's volume. Tests raise game events or click buttons, step a frame so that the mixer
 * runs, and compare that sum.
 */
#include <gtest/gtest.h>

#include <vector>

#include "fuel/FuelController.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioSource.h"
#include "play/RevivePermissionProvider.h"
#include "presentation/ButtonSound.h"
#include "presentation/SfxController.h"
#include "presentation/SoundButton.h"
#include "tests/support/EngineFixture.h"

namespace {

using namespace Vantor;

// A mono clip holding one level, so the mix shows which clips sound at once.
std::shared_ptr<engine::AudioClip> Level(const char* name, float level, float seconds = 2.0f) {
    const int rate = 8000;
    // The default of 2 s gives 16000 samples at this rate, enough to keep sounding through the few
    // frames a test steps.
    return engine::AudioClip::Create(name, std::vector<float>(static_cast<size_t>(seconds * rate), level), 1,
                                     rate);
}

class SoundEffectsTest : public testsupport::EngineTest {
protected:
    engine::AudioSource* Source(const char* name) {
        auto* s = NewObject(name)->AddComponent<engine::AudioSource>();
        // Sources must stay silent until a test or component plays them, or they would add to the
        // mix.
        s->playOnAwake = false;
        return s;
    }
    // The first left sample mixed in the last frame.
    float Mixed() {
        const std::vector<float>& block = engine().System<engine::AudioMixer>().lastBlock();
        // An empty block counts as silence.
        return block.empty() ? 0.0f : block.front();
    }
};

TEST_F(SoundEffectsTest, LowFuelAndEmptyTankInOneFrameOverlap) {
    SfxController* sfx = nullptr;
    {
        engine::ActivationBatch batch;
        sfx = NewObject("Sfx")->AddComponent<SfxController>();
        sfx->audioSource = Source("Effects");
        sfx->lowFuelSound = Level("low", 0.1f);
        sfx->levelFailSound = Level("fail", 0.2f);
        sfx->userRevivedSound = Level("revive", 0.4f);
    }
    StepFrames(1);
    FuelController::OnFuelLowEvent.Raise();
    // Both events come before the next frame. Overlapping clips give 0.1 + 0.2 = 0.3, while a
    // second clip that replaced the first would give 0.2.
    FuelController::OnFuelEmptyEvent.Raise();
    StepFrames(1);
    EXPECT_NEAR(Mixed(), 0.3f, 1e-3f);
    // The first two clips are still running, so the third makes 0.3 + 0.4 = 0.7.
    RevivePermissionProvider::OnReviveGranted.Raise();
    StepFrames(1);
    EXPECT_NEAR(Mixed(), 0.7f, 1e-3f);
}

TEST_F(SoundEffectsTest, EffectsControllerWithoutSourceSwitchesItselfOff) {
    // Added without a batch and without a source, the component must already be disabled on the
    // next line and must leave no handler on the static event.
    SfxController* sfx = NewObject("Sfx")->AddComponent<SfxController>();
    EXPECT_FALSE(sfx->enabled());
    EXPECT_FALSE(FuelController::OnFuelEmptyEvent.HasHandlers());
}

TEST_F(SoundEffectsTest, ButtonClicksThroughTheSharedSourceFoundByName) {
    engine::AudioSource* shared = nullptr;
    ButtonSound* button = nullptr;
    {
        engine::ActivationBatch batch;
        // The button gets no reference to this source; the name "SoundFX" is what links them.
        shared = Source("SoundFX");
        button = NewObject("Button")->AddComponent<ButtonSound>();
        button->sound = Level("click", 0.25f, 0.2f);
    }
    StepFrames(1);
    button->PlaySound(false);
    StepFrames(1);
    EXPECT_FALSE(shared->isPlaying()) << "a toggle switched off clicks not";
    button->PlaySound(true);
    StepFrames(1);
    EXPECT_TRUE(shared->isPlaying());
    EXPECT_NEAR(Mixed(), 0.25f, 1e-3f);
}

TEST_F(SoundEffectsTest, ButtonWithoutItsContainerStaysSilent) {
    // One container is missing altogether, the other is switched off and so not found.
    engine::AudioSource* hidden = Source("HiddenFX");
    hidden->gameObject().SetActive(false);
    ButtonSound* missing = nullptr;
    ButtonSound* inactive = nullptr;
    {
        engine::ActivationBatch batch;
        missing = NewObject("A")->AddComponent<ButtonSound>();
        inactive = NewObject("B")->AddComponent<ButtonSound>();
        inactive->audioSourceContainerName = "HiddenFX";
        missing->sound = inactive->sound = Level("click", 0.25f);
    }
    StepFrames(1);
    // The container is switched on only after the button has looked for it. The click still stays
    // silent, so the search is not repeated on each click.
    hidden->gameObject().SetActive(true);
    // Clears what the setup may have logged, so the last check covers just the clicks.
    log().Clear();
    missing->PlaySound();
    inactive->PlaySound();
    StepFrames(1);
    EXPECT_FALSE(hidden->isPlaying());
    EXPECT_EQ(Mixed(), 0.0f);
    EXPECT_TRUE(log().Lines().empty());
}

TEST_F(SoundEffectsTest, SoundSwitchMutesEverythingAndRestoresFullVolume) {
    engine::AudioSource* music = Source("Music");
    music->clip = Level("music", 0.1f, 5.0f);
    music->Play();
    engine::AudioSource* fx = Source("SoundFX");
    auto* button = NewObject("Switch")->AddComponent<SoundButton>();
    StepFrames(1);
    // Starts from 0.4 so that the check after TurnOn can tell full volume from the earlier one
    // being put back.
    engine::AudioListener::SetVolume(0.4f);
    button->TurnOff();
    // Played while muted, this clip goes on unheard. After TurnOn it adds to the music: 0.1 + 0.2
    // = 0.3.
    fx->PlayOneShot(Level("fx", 0.2f));
    StepFrames(1);
    EXPECT_EQ(engine::AudioListener::volume(), 0.0f);
    EXPECT_EQ(Mixed(), 0.0f);
    EXPECT_TRUE(music->isPlaying()) << "muted, not stopped";
    button->TurnOn();
    StepFrames(1);
    EXPECT_EQ(engine::AudioListener::volume(), 1.0f);
    EXPECT_NEAR(Mixed(), 0.3f, 1e-3f);
}

}  // namespace

// What a player hears: the menus have music and answer clicks, the level's pickups and
// deliveries are heard over the engine and the music, and the mix never clips.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "content/Autopilot.h"
#include "fuel/PickupSphere.h"
#include "hub/GameplayEvents.h"
#include "hub/MainManager.h"
#include "platform/audio/AudioMixer.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/physics/Rigidbody.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/ui/UISystem.h"
#include "tests/support/EngineFixture.h"

namespace {

class SoundTest : public testsupport::EngineTest {
protected:
    SoundTest() {
        engine::PlayerPrefs::SetInt("TUTORIAL", 1);
        StartGame();
    }

    // Steps one frame and keeps what the mixer rendered in it.
    void RecordFrame() {
        StepFrames(1);
        const auto& block = engine().System<engine::AudioMixer>().lastBlock();
        heard.insert(heard.end(), block.begin(), block.end());
    }
    void Record(float seconds) {
        for (float t = 0.0f; t < seconds; t += kFrame) RecordFrame();
    }
    // Where the recording stands, in samples.
    size_t Now() const { return heard.size(); }
    // Root-mean-square level of the recording between two marks.
    float Rms(size_t from, size_t to) const {
        from = std::min(from, heard.size());
        to = std::min(to, heard.size());
        if (to <= from) return 0.0f;
        double sum = 0.0;
        for (size_t i = from; i < to; ++i) sum += static_cast<double>(heard[i]) * heard[i];
        return static_cast<float>(std::sqrt(sum / static_cast<double>(to - from)));
    }
    float Peak() const {
        float peak = 0.0f;
        for (float sample : heard) peak = std::max(peak, std::fabs(sample));
        return peak;
    }
    // Samples in a stretch of real time.
    size_t Span(float seconds) {
        const int rate = engine().System<engine::AudioMixer>().sampleRate();
        return static_cast<size_t>(seconds * static_cast<float>(rate)) * engine::AudioMixer::kChannels;
    }

    std::vector<float> heard;
};

TEST_F(SoundTest, TheMainMenuPlaysMusicAndAClickIsHeardOverIt) {
    engine::SceneManager::LoadScene("Game");
    StepFrames(2);
    const size_t start = Now();
    Record(3.0f);
    EXPECT_GT(Rms(start, Now()), 0.03f) << "the main menu is not silent";

    const size_t before = Now();
    Record(0.2f);
    const size_t click = Now();
    ASSERT_TRUE(engine::UISystem::Current().ClickObjectNamed("StartButton"));
    Record(0.2f);
    EXPECT_GT(Rms(click, Now()), 1.2f * Rms(before, click)) << "the start button's sound adds to the music";
    Record(1.0f);
    EXPECT_GT(Rms(Now() - Span(0.5f), Now()), 0.03f) << "the level select keeps the music";
}

// Level 1 flown by the autopilot: every pickup and every delivery adds to what was heard just
// before it, and no sample of the whole flight reaches full scale.
TEST_F(SoundTest, PickupsAndDeliveriesAreHeardAndTheMixNeverClips) {
    MainManager::Instance()->iTargetLevel = 0;
    engine::SceneManager::LoadScene("Game");
    StepFrames(3);
    engine::GameObject* aeroplane = engine::GameObject::Find("Aeroplane");
    ASSERT_NE(aeroplane, nullptr);
    // The aeroplane waits on its platform until the player presses play.
    ASSERT_TRUE(StepUntil([] { return engine::UISystem::Current().ClickObjectNamed("PlayButton"); }, 12.0f));
    aeroplane->AddComponent<content::Autopilot>();

    std::vector<size_t> pickups;
    std::vector<size_t> deliveries;
    int collected = 0;
    struct Counter : engine::Component {
        int* count = nullptr;
        void Handle() { ++*count; }
    };
    auto* counter = engine::GameObject::Create("PickupCounter")->AddComponent<Counter>();
    counter->count = &collected;
    Vantor::PickupEvents::OnCollectEvent.Attach(counter, &Counter::Handle);

    // The autopilot flies to the targets, not the stars: once it is up, a star is put on its way.
    bool starPlaced = false;
    for (float t = 0.0f; t < 120.0f && !engine::GameObject::Find("WinPopup"); t += kFrame) {
        if (!starPlaced && t > 4.0f) {
            for (auto* star : engine().FindObjectsOfType<Vantor::PickupSphere>()) {
                if (!star->gameObject().activeInHierarchy()) continue;
                const auto* body = aeroplane->GetComponent<engine::Rigidbody>();
                star->transform().SetPosition(aeroplane->transform().position() + body->velocity() * 0.5f);
                starPlaced = true;
                break;
            }
        }
        const int collectedBefore = collected;
        const int deliveredBefore = log().Count("OnEnterTarget");
        const size_t mark = Now();
        RecordFrame();
        if (collected > collectedBefore) pickups.push_back(mark);
        if (log().Count("OnEnterTarget") > deliveredBefore) deliveries.push_back(mark);
    }
    Record(0.3f);
    ASSERT_NE(engine::GameObject::Find("WinPopup"), nullptr) << "the autopilot did not finish level 1";
    ASSERT_FALSE(pickups.empty());
    ASSERT_FALSE(deliveries.empty());

    const size_t window = Span(0.12f);
    for (size_t at : pickups)
        EXPECT_GT(Rms(at, at + window), 1.1f * Rms(at - window, at)) << "pickup at sample " << at;
    for (size_t at : deliveries)
        EXPECT_GT(Rms(at, at + window), 1.1f * Rms(at - window, at)) << "delivery at sample " << at;
    EXPECT_LE(Peak(), engine::AudioMixer::kCeiling);
    EXPECT_GT(Rms(0, Now()), 0.03f) << "the flight is heard: engine and music";
}

}  // namespace

// What a player hears: the menus have music and answer clicks, the level's pickups and
// deliveries are heard over the engine and the music, and the mix never clips.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "content/Autopilot.h"
#include "fuel/FuelController.h"
#include "fuel/PickupSphere.h"
#include "hub/GameplayEvents.h"
#include "hub/MainManager.h"
#include "platform/audio/AudioMixer.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/physics/Rigidbody.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/ui/UISystem.h"
#include "presentation/DeliveryDrop.h"
#include "presentation/StarReveal.h"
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
    // The recording from `after` seconds past a mark, for a stretch, is louder than the same
    // stretch just before the mark.
    bool LouderAfter(size_t mark, float after, float stretch, float ratio = 1.1f) {
        const size_t from = mark + Span(after);
        return Rms(from, from + Span(stretch)) > ratio * Rms(mark - Span(stretch), mark);
    }
    // Opens a level, presses PLAY as a player would and gives the aeroplane to the autopilot.
    engine::GameObject* FlyLevel(int level) {
        MainManager::Instance()->iTargetLevel = level;
        engine::SceneManager::LoadScene("Game");
        StepFrames(3);
        engine::GameObject* aeroplane = engine::GameObject::Find("Aeroplane");
        if (!aeroplane) return nullptr;
        // The aeroplane waits on its platform until the player presses play.
        if (!StepUntil([] { return engine::UISystem::Current().ClickObjectNamed("PlayButton"); }, 12.0f))
            return nullptr;
        aeroplane->AddComponent<content::Autopilot>();
        return aeroplane;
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
    engine::PlayerPrefs::SetInt("REVIEW", 1);  // no store-review prompt over the end popup
    engine::GameObject* aeroplane = FlyLevel(0);
    ASSERT_NE(aeroplane, nullptr);
    const std::vector<Vantor::DeliveryDrop*> drops = engine().FindObjectsOfType<Vantor::DeliveryDrop>();
    ASSERT_FALSE(drops.empty());
    auto dropping = [&drops] {
        int falling = 0;
        for (auto* drop : drops) falling += drop->dropping() ? 1 : 0;
        return falling;
    };

    std::vector<size_t> pickups;
    std::vector<size_t> deliveries;
    std::vector<size_t> landings;  // the parcel reaching the zone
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
        const int wasDropping = dropping();
        const size_t mark = Now();
        RecordFrame();
        if (collected > collectedBefore) pickups.push_back(mark);
        if (log().Count("OnEnterTarget") > deliveredBefore) deliveries.push_back(mark);
        if (dropping() < wasDropping) landings.push_back(mark);
    }
    ASSERT_NE(engine::GameObject::Find("WinPopup"), nullptr) << "the autopilot did not finish level 1";
    // The end popup's stars, each with its chime, over the completion tune.
    auto* reveal = engine::GameObject::Find("WinPopup")->GetComponent<Vantor::StarReveal>();
    ASSERT_NE(reveal, nullptr);
    std::vector<size_t> stars;
    for (float t = 0.0f; t < 2.0f; t += kFrame) {
        const int before = reveal->revealed();
        const size_t mark = Now();
        RecordFrame();
        if (reveal->revealed() > before) stars.push_back(mark);
    }
    ASSERT_FALSE(pickups.empty());
    ASSERT_FALSE(deliveries.empty());

    const size_t window = Span(0.12f);
    for (size_t at : pickups)
        EXPECT_GT(Rms(at, at + window), 1.1f * Rms(at - window, at)) << "pickup at sample " << at;
    for (size_t at : deliveries)
        EXPECT_GT(Rms(at, at + window), 1.1f * Rms(at - window, at)) << "delivery at sample " << at;
    ASSERT_EQ(landings.size(), deliveries.size()) << "every delivered parcel lands";
    for (size_t at : landings) EXPECT_TRUE(LouderAfter(at, 0.0f, 0.12f)) << "landing at sample " << at;
    ASSERT_EQ(stars.size(), 3u) << "three lives kept, three stars";
    for (size_t at : stars) EXPECT_TRUE(LouderAfter(at, 0.0f, 0.1f)) << "star at sample " << at;
    EXPECT_LE(Peak(), engine::AudioMixer::kCeiling);
    EXPECT_GT(Rms(0, Now()), 0.03f) << "the flight is heard: engine and music";
}

// Level 3 has two drop zones, so the autopilot reloads at the shop between them. On the way
// the tank is let down below the low-fuel line (and held there): the reminder sounds over the
// flight until the shop fills the tank, which is heard too.
TEST_F(SoundTest, TheLowFuelReminderAndARefuelAreHeard) {
    engine::GameObject* aeroplane = FlyLevel(2);
    ASSERT_NE(aeroplane, nullptr);
    auto* fuel = engine::FindObjectOfType<Vantor::FuelController>();
    ASSERT_NE(fuel, nullptr);
    Record(4.0f);
    fuel->consumptionRate = 0.0f;
    fuel->SetFuelAmount(0.2f);
    ASSERT_TRUE(StepUntil([] { return engine::GameObject::Find("LowFuel") != nullptr; }, 1.0f));
    const size_t warned = Now();
    Record(2.2f);
    // The first reminder comes 1.6 s after the warning, once the first warning's beeps are over.
    const size_t reminder = warned + Span(1.6f);
    EXPECT_TRUE(LouderAfter(reminder, 0.0f, 0.2f)) << "the reminder is heard";

    size_t refuelled = 0;
    for (float t = 0.0f; t < 90.0f && !refuelled; t += kFrame) {
        const size_t mark = Now();
        RecordFrame();
        if (log().Contains("OnEnterShop")) refuelled = mark;
    }
    ASSERT_NE(refuelled, 0u) << "the autopilot reached the shop";
    Record(1.0f);
    // The shop's own chime is short; the tank's filling rings on after it.
    EXPECT_TRUE(LouderAfter(refuelled, 0.32f, 0.2f)) << "the refuel is heard";
    EXPECT_EQ(engine::GameObject::Find("LowFuel"), nullptr) << "a full tank puts the warning away";
    EXPECT_LE(Peak(), engine::AudioMixer::kCeiling);
}

}  // namespace

/*
 * Follows the scene's colour saturation frame by frame after take-off. Build sets up a camera
 * effect with a starting saturation and a controller, the take-off event starts the sequence, and
 * Track records the value after each frame. The expected course is a wait of half a second, a drop
 * to grey and a rise to full colour within 0.8 s.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "platform/core/Time.h"
#include "platform/render/ColorCorrectionCurves.h"
#include "play/TakeOffPublisher.h"
#include "presentation/SaturationController.h"
#include "tests/support/EngineFixture.h"

namespace {

using namespace Vantor;

class SaturationTest : public testsupport::EngineTest {
protected:
    void Build(float sceneSaturation) {
        engine::ActivationBatch batch;
        engine::GameObject* camera = NewObject("Camera");
        fx = camera->AddComponent<engine::ColorCorrectionCurves>();
        fx->saturation = sceneSaturation;
        // The controller is not handed the effect, so it has to find it on its own.
        NewObject("Saturation")->AddComponent<SaturationController>();
    }
    std::vector<float> Track(float seconds) {
        std::vector<float> out;
        for (float t = 0.0f; t < seconds; t += kFrame) {
            StepFrames(1);
            out.push_back(fx->saturation);
        }
        return out;
    }
    engine::ColorCorrectionCurves* fx = nullptr;
};

TEST_F(SaturationTest, DropsToGreyHalfASecondAfterTakeOffAndRisesWithinEightTenths) {
    Build(0.3f);
    StepFrames(1);
    TakeOffPublisher::OnTakeOffEvent.Raise();
    // 0.48 s ends just inside the half-second wait, so no sample may have changed yet.
    const std::vector<float> waiting = Track(0.48f);
    EXPECT_TRUE(std::all_of(waiting.begin(), waiting.end(), [](float s) { return s == 0.3f; }));
    StepSeconds(0.05f);
    EXPECT_LT(fx->saturation, 0.02f) << "grey at the start of the rise";
    // This ends 1.18 s after take-off, about 0.68 s into the rise. The next 0.2 s passes its end
    // at 1.3 s.
    const std::vector<float> rise = Track(0.65f);
    EXPECT_TRUE(std::is_sorted(rise.begin(), rise.end()));
    EXPECT_LT(rise.back(), 0.99f) << "still rising 0.7 s in";
    StepSeconds(0.2f);
    EXPECT_EQ(fx->saturation, 1.0f);
}

TEST_F(SaturationTest, FullColourSceneIsLeftAlone) {
    Build(1.0f);
    StepFrames(1);
    TakeOffPublisher::OnTakeOffEvent.Raise();
    const std::vector<float> all = Track(2.0f);
    EXPECT_TRUE(std::all_of(all.begin(), all.end(), [](float s) { return s == 1.0f; }));
}

TEST_F(SaturationTest, PauseFreezesTheRise) {
    Build(0.3f);
    StepFrames(1);
    TakeOffPublisher::OnTakeOffEvent.Raise();
    // 0.8 s is about 0.3 s into the rise. The two assertions make sure the value is well between
    // its ends, or a freeze could not be told from a finished rise.
    StepSeconds(0.8f);
    const float held = fx->saturation;
    ASSERT_GT(held, 0.05f);
    ASSERT_LT(held, 0.9f);
    engine::Time::SetTimeScale(0.0f);
    StepSeconds(2.0f);
    EXPECT_EQ(fx->saturation, held);
    engine::Time::SetTimeScale(1.0f);
    StepFrames(2);
    EXPECT_GT(fx->saturation, held);
    // A rise that had kept counting during the 2 s pause would jump straight to 1 here.
    EXPECT_LT(fx->saturation, held + 0.1f) << "continues from where it stood";
    StepSeconds(0.8f);
    EXPECT_EQ(fx->saturation, 1.0f);
}

}  // namespace

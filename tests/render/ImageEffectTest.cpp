/*
 * Puts a camera and three image effects on one object and checks how they are looked up and
 * listed. The fixture leaves the middle effect switched off, which lets the tests tell a disabled
 * component from a deactivated object. Lookup by type still finds the former but not the latter,
 * while the camera's own list holds enabled effects only.
 */
#include <gtest/gtest.h>

#include "platform/render/Bloom.h"
#include "platform/render/Camera.h"
#include "platform/render/ColorCorrectionCurves.h"
#include "platform/render/NoiseAndScratches.h"
#include "tests/support/EngineFixture.h"

namespace {

using engine::Bloom;
using engine::Camera;
using engine::ColorCorrectionCurves;
using engine::NoiseAndScratches;

class ImageEffectTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        cameraObject = NewObject("Main Camera");
        cameraObject->tag = "MainCamera";
        camera = cameraObject->AddComponent<Camera>();
        bloom = cameraObject->AddComponent<Bloom>();
        noise = cameraObject->AddComponent<NoiseAndScratches>();
        noise->SetEnabled(false);
        grading = cameraObject->AddComponent<ColorCorrectionCurves>();
    }
    engine::GameObject* cameraObject = nullptr;
    Camera* camera = nullptr;
    Bloom* bloom = nullptr;
    NoiseAndScratches* noise = nullptr;
    ColorCorrectionCurves* grading = nullptr;
};

TEST_F(ImageEffectTest, EffectsAreFoundByTypeEvenWhenSwitchedOff) {
    EXPECT_EQ(engine::FindObjectOfType<Bloom>(), bloom);
    EXPECT_EQ(engine::FindObjectOfType<NoiseAndScratches>(), noise);
    EXPECT_EQ(engine::FindObjectOfType<ColorCorrectionCurves>(), grading);
    EXPECT_EQ(Camera::main(), camera);

    cameraObject->SetActive(false);
    EXPECT_EQ(engine::FindObjectOfType<Bloom>(), nullptr);
    EXPECT_EQ(Camera::main(), nullptr);
}

TEST_F(ImageEffectTest, CameraListsItsEnabledEffectsInOrder) {
    EXPECT_EQ(camera->ImageEffects(), (std::vector<engine::ImageEffect*>{bloom, grading}));
    // Noise was added between the other two, so it must come back between them and not at the end
    // of the list.
    noise->SetEnabled(true);
    EXPECT_EQ(camera->ImageEffects(), (std::vector<engine::ImageEffect*>{bloom, noise, grading}));
}

TEST_F(ImageEffectTest, MainCameraNeedsTheTagAndAllCamerasSortByDepth) {
    auto* other = NewObject("Overlay")->AddComponent<Camera>();
    // Created second but listed first: the lower depth outranks creation order.
    other->depth = -1.0f;
    EXPECT_EQ(Camera::allCameras(), (std::vector<Camera*>{other, camera}));
    cameraObject->tag = "Untagged";
    // Both cameras are still enabled here, so a null result shows that an untagged camera is no
    // fallback.
    EXPECT_EQ(Camera::main(), nullptr);
}

}  // namespace

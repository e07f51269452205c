/*
 * Describes a small fixed level and assembles a playable scene around it. TestLevelLayout is the
 * single source of the positions: both the scene and the reported aeroplane start derive from it.
 * BuildTestLevelScene sets up the camera and sound objects first, then the interface, then the
 * level, which is handed that interface.
 */
#include "content/TestLevel.h"

#include "content/FollowCamera.h"
#include "content/GameplayUi.h"
#include "content/LevelBuilder.h"
#include "content/UiBuilder.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/render/Bloom.h"
#include "platform/render/Camera.h"
#include "platform/render/ColorCorrectionCurves.h"
#include "platform/render/NoiseAndScratches.h"
#include "presentation/CameraShake.h"

namespace content {

LevelLayout TestLevelLayout() {
    LevelLayout layout;
    layout.name = "Test Level";
    layout.terrain.size = 600.0f;
    layout.terrain.resolution = 17;
    // Almost no relief, so the ground's shape does not disturb the checks.
    layout.terrain.height = 0.01f;
    layout.platform = {0.0f, 0.0f, 0.0f};
    layout.shop = {-20.0f, 12.0f, 60.0f};
    layout.targets = {{{25.0f, 14.0f, 90.0f}}, {{-35.0f, 16.0f, 130.0f}}, {{30.0f, 18.0f, 170.0f}}};
    layout.pickups = {{{-60.0f, 15.0f, 40.0f}, 0}, {{-60.0f, 15.0f, 80.0f}, 1}};
    layout.bounds = {{{0.0f, 40.0f, 60.0f}, {300.0f, 100.0f, 250.0f}},
                     {{0.0f, 40.0f, 200.0f}, {300.0f, 100.0f, 150.0f}}};
    return layout;
}

// Worked out from the layout by AeroplaneStart rather than written as numbers, so moving the
// platform cannot leave it out of date.
engine::Vector3 AeroplaneStartForTests() {
    return AeroplaneStart(TestLevelLayout());
}

void BuildTestLevelScene(engine::Scene&) {
    engine::GameObject* camera = engine::GameObject::Create("Main Camera");
    camera->tag = "MainCamera";
    camera->AddComponent<engine::Camera>()->backgroundColor = palette::kSky;
    auto* bloom = camera->AddComponent<engine::Bloom>();
    bloom->intensity = 0.4f;
    bloom->threshold = 0.8f;
    // Attached but switched off, so the effect is present on the camera without altering the
    // picture.
    camera->AddComponent<engine::NoiseAndScratches>()->SetEnabled(false);
    camera->AddComponent<engine::ColorCorrectionCurves>();
    camera->AddComponent<FollowCamera>();
    camera->AddComponent<Vantor::CameraShake>();
    engine::GameObject::Create("SoundFX")->AddComponent<engine::AudioSource>()->playOnAwake = false;

    engine::GameObject* gameRoot = engine::GameObject::Create("GameRoot");
    // Must come before BuildLevel, which takes the resulting `ui`.
    GameplayUi ui = BuildGameplayUi(*gameRoot, true);
    BuildLevel(*gameRoot, TestLevelLayout(), ui);
}

}  // namespace content

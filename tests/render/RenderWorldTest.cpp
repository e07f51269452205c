// Drawables, cameras and lights join the render world while they are enabled on active
// objects, in creation order whatever order they were switched on in.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/RenderWorld.h"
#include "platform/render/TrailRenderer.h"
#include "tests/support/EngineFixture.h"

namespace {

using engine::GameObject;
using engine::MeshRenderer;
using engine::RenderWorld;

class RenderWorldTest : public testsupport::EngineTest {
protected:
    // Asks the running test's engine for its render world; the const reference keeps tests to
    // reading the lists.
    const RenderWorld& world() { return engine().System<RenderWorld>(); }
};

// Runs each way of removing the middle of three renderers through the same steps. The middle one
// is used because a renderer wrongly appended on its return would show up after the last.
TEST_F(RenderWorldTest, DrawablesLeaveWhenSwitchedOffAndReturnInCreationOrder) {
    struct Case {
        std::string what;
        // Each action gets both the parent and the renderer and uses the one it needs. Where gone
        // is true, on is an empty function, which would throw if called.
        std::function<void(GameObject&parent, MeshRenderer&middle)> off, on;
        bool gone;  // the middle renderer's object is destroyed, nothing comes back
    };
    const Case cases[] = {
        {"component disabled", [](GameObject&, MeshRenderer& m) { m.SetEnabled(false); },
         [](GameObject&, MeshRenderer& m) { m.SetEnabled(true); }, false},
        {"parent deactivated", [](GameObject& p, MeshRenderer&) { p.SetActive(false); },
         [](GameObject& p, MeshRenderer&) { p.SetActive(true); }, false},
        {"component destroyed", [](GameObject&, MeshRenderer& m) { engine::Destroy(&m); }, nullptr, true},
        {"object destroyed", [](GameObject&, MeshRenderer& m) { engine::Destroy(&m.gameObject()); }, nullptr,
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GameObject* parent = NewObject("Parent");
        auto* first = NewObject("First")->AddComponent<MeshRenderer>();
        GameObject* middleObject = NewObject("Middle");
        // The parent has no renderer of its own; it is there so that deactivating it must reach
        // the renderer below.
        middleObject->transform().SetParent(&parent->transform());
        auto* middle = middleObject->AddComponent<MeshRenderer>();
        auto* last = NewObject("Last")->AddComponent<MeshRenderer>();
        ASSERT_EQ(world().meshRenderers(), (std::vector<MeshRenderer*>{first, middle, last}));

        c.off(*parent, *middle);
        // Removal is checked only after a frame, which leaves a destroyed object or component time
        // to go. Switching on again is checked with no step between, so the return must be
        // immediate.
        StepFrames(1);
        EXPECT_EQ(world().meshRenderers(), (std::vector<MeshRenderer*>{first, last}));
        if (!c.gone) {
            c.on(*parent, *middle);
            EXPECT_EQ(world().meshRenderers(), (std::vector<MeshRenderer*>{first, middle, last}));
        }
        // Destroying the parent takes the middle object with it, if that still exists, so it isn't
        // listed here. The world must end up empty, or the next case would find leftover renderers
        // in its first check.
        for (GameObject* root : {parent, &first->gameObject(), &last->gameObject()}) engine::Destroy(root);
        StepFrames(1);
        EXPECT_TRUE(world().meshRenderers().empty());
    }
}

// The two kinds are created alternately, so plain creation order would give sparks, ribbon, smoke,
// tail. The expected list puts both trails first and keeps creation order within each kind.
TEST_F(RenderWorldTest, EffectsComeGroupedByShapeThenInCreationOrder) {
    auto* sparks = NewObject("Sparks")->AddComponent<engine::ParticleSystem>();
    auto* ribbon = NewObject("Ribbon")->AddComponent<engine::TrailRenderer>();
    auto* smoke = NewObject("Smoke")->AddComponent<engine::ParticleSystem>();
    auto* tail = NewObject("Tail")->AddComponent<engine::TrailRenderer>();
    const std::vector<engine::EffectRenderer*> expected{ribbon, tail, sparks, smoke};
    EXPECT_EQ(world().effects(), expected);
    // Switched on again in another order, they still come the same way.
    for (engine::EffectRenderer* e : expected) e->SetEnabled(false);
    // This is the exact reverse of the expected order, so a list that merely appended on enabling
    // would come out backwards.
    for (engine::EffectRenderer* e : std::vector<engine::EffectRenderer*>{smoke, sparks, tail, ribbon})
        e->SetEnabled(true);
    EXPECT_EQ(world().effects(), expected);
}

// The overlay camera is created first and has no tag, so main() can't simply be returning the
// first camera. With the tagged one disabled the result is null, not the overlay.
TEST_F(RenderWorldTest, MainCameraAndSunFollowWhatIsEnabled) {
    auto* overlay = NewObject("Overlay")->AddComponent<engine::Camera>();
    GameObject* mainObject = NewObject("Main Camera");
    mainObject->tag = "MainCamera";
    auto* mainCamera = mainObject->AddComponent<engine::Camera>();
    EXPECT_EQ(engine::Camera::main(), mainCamera);
    EXPECT_EQ(engine::Camera::allCameras(), (std::vector<engine::Camera*>{overlay, mainCamera}));
    mainCamera->SetEnabled(false);
    EXPECT_EQ(engine::Camera::main(), nullptr);
    EXPECT_EQ(engine::Camera::allCameras(), (std::vector<engine::Camera*>{overlay}));

    EXPECT_EQ(engine::Light::main(), nullptr);
    auto* sun = NewObject("Sun")->AddComponent<engine::Light>();
    auto* moon = NewObject("Moon")->AddComponent<engine::Light>();
    EXPECT_EQ(engine::Light::main(), sun);
    // For lights there is no tag: the earliest created one that is active leads. The moon takes
    // over only while the sun's object is off.
    sun->gameObject().SetActive(false);
    EXPECT_EQ(engine::Light::main(), moon);
    sun->gameObject().SetActive(true);
    EXPECT_EQ(engine::Light::main(), sun) << "the earlier light leads again";
}

}  // namespace

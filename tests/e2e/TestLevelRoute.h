#pragma once

#include "content/TestLevel.h"
#include "hub/MainManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/math/Vector3.h"
#include "platform/physics/Rigidbody.h"
#include "play/GameProgressTracker.h"
#include "tests/support/EngineFixture.h"

namespace e2e {

// Where the test level's drop zones and shop sit, in the order the arrow leads to them.
inline constexpr engine::Vector3 kTestLevelTargets[] = {
    {25.0f, 14.0f, 90.0f}, {-35.0f, 16.0f, 130.0f}, {30.0f, 18.0f, 170.0f}};
inline constexpr engine::Vector3 kTestLevelShop{-20.0f, 12.0f, 60.0f};

// Puts the aeroplane somewhere at speed, as flying there would.
inline void PlaceAeroplane(engine::GameObject& aeroplane, engine::Vector3 position,
                           engine::Vector3 velocity) {
    auto* body = aeroplane.GetComponent<engine::Rigidbody>();
    body->SetPosition(position);
    aeroplane.transform().SetPosition(position);
    body->SetVelocity(velocity);
}

// Tests on the test level: the hub and its services started, the level loaded and the
// objects the tests drive found.
class TestLevelTest : public testsupport::EngineTest {
protected:
    void LoadTestLevel() {
        hub = StartHub();
        engine().RegisterScene("TestLevel", 0, content::BuildTestLevelScene);
        engine::SceneManager::LoadScene("TestLevel");
        StepFrames(2);
        aeroplane = engine::GameObject::Find("Aeroplane");
        tracker = engine::GameObject::Find("LevelScripts")->GetComponent<Vantor::GameProgressTracker>();
        body = aeroplane->GetComponent<engine::Rigidbody>();
    }

    MainManager* hub = nullptr;
    engine::GameObject* aeroplane = nullptr;
    Vantor::GameProgressTracker* tracker = nullptr;
    engine::Rigidbody* body = nullptr;
};

}  // namespace e2e

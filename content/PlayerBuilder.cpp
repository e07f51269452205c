#include "content/PlayerBuilder.h"

#include <memory>

#include "content/BuildParts.h"
#include "content/FlightScene.h"
#include "content/PlatformBuilder.h"
#include "content/SoundSynth.h"
#include "flight/AeroplaneController.h"
#include "flight/EngineNote.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/math/Matrix4x4.h"
#include "platform/math/Quaternion.h"
#include "platform/render/ParticleSystem.h"
#include "play/CrashController.h"
#include "play/HoldUntilPlay.h"
#include "play/LevelBroundsTracker.h"
#include "play/ObjectResetter.h"
#include "play/StrandedWatch.h"
#include "play/TakeOffPublisher.h"
#include "play/WaypointArrow.h"
#include "presentation/FlightFeedback.h"

namespace content {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Mesh;
using parts::Burst;
using parts::Child;

// An arrow along +z in unit space: a shaft and a pointed head.
std::shared_ptr<const Mesh> ArrowMesh() {
    static const std::shared_ptr<const Mesh> mesh = [] {
        Mesh arrow;
        const engine::Quaternion alongZ = engine::Quaternion::Euler(90.0f, 0.0f, 0.0f);
        arrow.Append(Mesh::Cone(16), engine::Matrix4x4::TRS({0.0f, 0.0f, 0.25f}, alongZ, {1.0f, 0.5f, 1.0f}));
        arrow.Append(Mesh::Cylinder(12),
                     engine::Matrix4x4::TRS({0.0f, 0.0f, -0.25f}, alongZ, {0.45f, 0.5f, 0.45f}));
        return std::make_shared<const Mesh>(std::move(arrow));
    }();
    return mesh;
}

// Dust and a jolt of the camera on a crash, a sparkle and the tank filling on a reload.
void BuildFlightFeedback(GameObject& aeroplane) {
    GameObject* effects = Child("Effects", aeroplane);
    auto* dust =
        Burst(*effects, "CrashDust", 40, Color(0.62f, 0.56f, 0.46f, 0.75f), 4.0f, 1.8f, 1.5f, -0.05f);
    Burst(dust->gameObject(), "Debris", 14, Color(0.3f, 0.27f, 0.24f, 1.0f), 6.0f, 0.3f, 0.9f, 1.0f);
    auto* scrape =
        Burst(*effects, "ScrapeDust", 12, Color(0.62f, 0.56f, 0.46f, 0.6f), 2.5f, 0.9f, 0.8f, -0.05f);
    auto* sparkle =
        Burst(*effects, "RefuelSparkle", 22, Color(0.4f, 1.0f, 0.5f, 0.95f), 3.5f, 0.4f, 0.7f, -0.2f);
    Burst(sparkle->gameObject(), "Glints", 12, Color(1.0f, 0.9f, 0.35f, 1.0f), 6.0f, 0.2f, 0.5f);
    auto* feedback = aeroplane.AddComponent<Vantor::FlightFeedback>();
    feedback->crashDust = dust;
    feedback->scrapeDust = scrape;
    feedback->refuelSparkle = sparkle;
    feedback->audioSource = aeroplane.GetComponent<engine::AudioSource>();
    feedback->refuelSound = SoundSynth::Get("refuel");
}

}  // namespace

GameObject* BuildPlayer(GameObject& level, const LevelLayout& layout) {
    GameObject* aeroplane = BuildAeroplane(&level.transform(), AeroplaneStart(layout),
                                           engine::Quaternion::Euler(0.0f, layout.startYaw, 0.0f));
    auto* source = aeroplane->AddComponent<engine::AudioSource>();
    source->playOnAwake = false;
    aeroplane->AddComponent<Vantor::TakeOffPublisher>();
    // The hum has a source of its own: its pitch follows the engine, the crash sounds' must not.
    auto* hum = Child("EngineNote", *aeroplane)->AddComponent<engine::AudioSource>();
    hum->clip = SoundSynth::Get("engine");
    hum->playOnAwake = false;
    auto* note = aeroplane->AddComponent<Vantor::EngineNote>();
    note->source = hum;
    note->aeroplane = aeroplane->GetComponent<AeroplaneController>();
    aeroplane->AddComponent<Vantor::HoldUntilPlay>();
    auto* crash = aeroplane->AddComponent<Vantor::CrashController>();
    // The controller sounds its `crash` clip on a light hit and its `hit` clip on a crash, so
    // the heavy crash sound goes into `hit`.
    crash->crash = SoundSynth::Get("hit");
    crash->hit = SoundSynth::Get("crash");
    aeroplane->AddComponent<Vantor::ObjectResetter>();
    aeroplane->AddComponent<Vantor::StrandedWatch>();
    auto* bounds = aeroplane->AddComponent<Vantor::LevelBroundsTracker>();
    bounds->levelBoundsTag = kLevelBoundsTag;
    bounds->resetSound = SoundSynth::Get("reset");
    // The HUD calls "turn back" with a glow round its edge; the bloom only brightens the view.
    bounds->glowIntensity = 1.2f;
    bounds->glowThreshold = 0.5f;
    BuildFlightFeedback(*aeroplane);
    return aeroplane;
}

Vantor::WaypointArrow& BuildWaypointArrow(GameObject& aeroplane) {
    GameObject* arrowObject = Child("WaypointArrow", aeroplane, {0.0f, 1.6f, 2.5f});
    GameObject* arrowModel = parts::Part("Arrow", *arrowObject, engine::Vector3::zero(), {0.3f, 0.3f, 1.0f});
    engine::MeshRenderer* pointer = parts::Paint(*arrowModel, ArrowMesh(), Color(1.0f, 0.78f, 0.1f));
    pointer->material.emission = Color(0.3f, 0.2f, 0.0f);
    pointer->castShadows = false;
    auto* arrow = arrowObject->AddComponent<Vantor::WaypointArrow>();
    arrow->waypointArrow = &arrowModel->transform();
    arrow->turnAtOnce = true;
    return *arrow;
}

}  // namespace content

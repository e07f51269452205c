/*
 * Builds the ring course of a flying lesson as a "Course" object under the level and wires up the
 * component that runs it. Geometry comes first: each ring gets its own placed gate, and all of
 * them draw one shared hoop mesh. The builder then hands the course its links to the aeroplane,
 * arrow and tracker, the limits for rings, and the sound, sparks and prompt band. Nothing here
 * runs per frame; the band, sparks and sound are left idle for other code to start.
 */
#include "content/FlightLessonPrefab.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "content/SoundSynth.h"
#include "content/UiBuilder.h"
#include "flight/AeroplaneController.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/math/Mathf.h"
#include "platform/math/Quaternion.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "play/FlightLessonCourse.h"
#include "play/GameProgressTracker.h"
#include "play/HoldUntilPlay.h"
#include "play/WaypointArrow.h"

namespace content {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Mesh;
using engine::Vector3;

constexpr float kRingRadius = 8.0f;  // 16 m across: a gate no first-timer has to thread
// Measured from the middle of the tube, which lies on kRingRadius, so the hoop spans 7.45 m to
// 8.55 m from its centre.
constexpr float kTubeRadius = 0.55f;
// Room kept between a ring that comes round again and the edge of the level: a wide turn
// through it still stays inside.
constexpr float kAreaMargin = 90.0f;

// A hoop in the xy plane round the z axis, flown through along z.
std::shared_ptr<const Mesh> HoopMesh() {
    // Built on the first call and then shared by every ring, which is why the mesh is const: a
    // change for one ring would show on them all.
    static const std::shared_ptr<const Mesh> mesh = [] {
        constexpr int kAround = 48, kTube = 10;
        Mesh hoop;
        std::vector<Vector3> outward;
        for (int i = 0; i < kAround; ++i) {
            const float u = 2.0f * engine::Mathf::PI * static_cast<float>(i) / kAround;
            const Vector3 centre{std::cos(u) * kRingRadius, std::sin(u) * kRingRadius, 0.0f};
            for (int j = 0; j < kTube; ++j) {
                const float v = 2.0f * engine::Mathf::PI * static_cast<float>(j) / kTube;
                // Unit direction from the tube's centre line to this vertex. It places the vertex
                // and is kept as its final normal.
                const Vector3 normal{std::cos(v) * std::cos(u), std::cos(v) * std::sin(u), std::sin(v)};
                hoop.vertices.push_back(centre + normal * kTubeRadius);
                outward.push_back(normal);
            }
        }
        // Both indices wrap, so the last segment joins the first without duplicate vertices:
        // at(47, 9) is 479, while at(48, 10) is 0 again.
        auto at = [](int i, int j) { return static_cast<uint32_t>((i % kAround) * kTube + (j % kTube)); };
        for (int i = 0; i < kAround; ++i)
            for (int j = 0; j < kTube; ++j)
                hoop.indices.insert(hoop.indices.end(), {at(i, j), at(i + 1, j), at(i + 1, j + 1), at(i, j),
                                                         at(i + 1, j + 1), at(i, j + 1)});
        // Wound the way the renderer takes for the outside, whichever way round the loops went.
        hoop.RecalculateNormals();
        // One vertex can answer for the whole mesh because the loops wind every quad alike.
        // Swapping two corners of each triangle turns them all over.
        if (Vector3::Dot(hoop.normals[0], outward[0]) < 0.0f)
            for (size_t t = 0; t + 2 < hoop.indices.size(); t += 3)
                std::swap(hoop.indices[t + 1], hoop.indices[t + 2]);
        // The exact directions replace the recalculated normals, which would point inwards if the
        // triangles have just been turned over.
        hoop.normals = outward;
        return std::make_shared<const Mesh>(std::move(hoop));
    }();
    return mesh;
}

// Returns the outer object, which carries the ring's place and heading; the drawn hoop is its
// child and follows when the gate moves. Names count from 1, so index 0 becomes "Ring 1".
GameObject* BuildRing(GameObject& parent, int index, const LevelLayout::CourseRing& ring) {
    GameObject* gate = GameObject::Create("Ring " + std::to_string(index + 1), &parent.transform());
    gate->transform().SetPositionAndRotation(ring.position,
                                             engine::Quaternion::Euler(0.0f, ring.facing, 0.0f));
    GameObject* hoop = GameObject::Create("Hoop", &gate->transform());
    auto* look = hoop->AddComponent<engine::MeshRenderer>();
    look->sharedMesh = HoopMesh();
    look->material.unlit = true;
    look->castShadows = false;
    return gate;
}

// A shower of gold sparks where a ring was flown.
engine::ParticleSystem* PassBurst(GameObject& parent) {
    auto* burst =
        GameObject::Create("RingSparkle", &parent.transform())->AddComponent<engine::ParticleSystem>();
    burst->playOnAwake = false;
    burst->loop = false;
    burst->duration = 0.1f;
    // With no steady emission, the sparks come only from the burst of 40 at time zero, and
    // maxParticles leaves room for exactly that one burst.
    burst->emissionRate = 0.0f;
    burst->bursts = {{0.0f, 40}};
    burst->startColor = Color(1.0f, 0.85f, 0.3f, 1.0f);
    burst->startSpeed = 7.0f;
    burst->startSize = 0.7f;
    burst->startLifetime = 1.0f;
    burst->maxParticles = 40;
    return burst;
}

// In the HUD's hint band under its counters, where the chase camera never puts the aeroplane;
// the call to turn back has the row below.
void BuildBand(Vantor::FlightLessonCourse& course, const GameplayUi& ui) {
    // Without a canvas the course's band, text and givesWayTo keep their defaults.
    if (!ui.gameCanvas) return;
    constexpr float kBandTop = 190.0f;  // the hint band's place in GameplayUi
    engine::Image& band =
        MakeImage(kLessonBandName, *ui.gameCanvas, UiRect::At({0.5f, 1.0f}, {0, -kBandTop}, {760, 66}),
                  engine::Sprite::RoundedPanel, palette::kDim);
    // Neither the band nor its text takes touches, so controls beneath them still get theirs.
    band.raycastTarget = false;
    engine::Text& text = MakeText("Text", band.gameObject(), UiRect::Fill(), "", 24, palette::kText);
    text.raycastTarget = false;
    band.gameObject().SetActive(false);
    // Looked up by path, so the warning must already be under the canvas when this runs.
    if (engine::Transform* turnBack = ui.gameCanvas->transform().Find("TurnBackWarning/TurnBack"))
        course.givesWayTo = &turnBack->gameObject();
    course.promptBand = &band.gameObject();
    course.promptText = &text;
}

}  // namespace

void BuildFlightLessonCourse(GameObject& level, const std::vector<LevelLayout::CourseRing>& course,
                             const std::vector<LevelLayout::Bounds>& area, const GameplayUi& ui,
                             GameObject& aeroplane, Vantor::WaypointArrow* arrow,
                             Vantor::GameProgressTracker* tracker, const std::vector<GameObject*>& heldBack) {
    GameObject* root = GameObject::Create("Course", &level.transform());
    auto* lessons = root->AddComponent<Vantor::FlightLessonCourse>();
    for (size_t i = 0; i < course.size(); ++i)
        lessons->rings.push_back({BuildRing(*root, static_cast<int>(i), course[i]), course[i].teaches});
    // The same constant shapes the mesh, so the course works with the size that is drawn.
    lessons->ringRadius = kRingRadius;
    lessons->touchBrakeButtonName = kTouchBrakeButtonName;
    // This and the hold are looked up on the aeroplane itself, so both components must be added
    // before this call.
    lessons->aeroplane = aeroplane.GetComponent<AeroplaneController>();
    lessons->hold = aeroplane.GetComponent<Vantor::HoldUntilPlay>();
    lessons->waypointArrow = arrow;
    lessons->tracker = tracker;
    for (GameObject* part : heldBack) lessons->heldBack.push_back(part);
    if (!area.empty()) {
        // Starts from the first box, not from zero, so the origin is not drawn into an area that
        // lies away from it.
        Vector3 low = area[0].center - area[0].size * 0.5f, high = area[0].center + area[0].size * 0.5f;
        for (const auto& box : area) {
            const Vector3 from = box.center - box.size * 0.5f, to = box.center + box.size * 0.5f;
            low = {std::min(low.x, from.x), std::min(low.y, from.y), std::min(low.z, from.z)};
            high = {std::max(high.x, to.x), std::max(high.y, to.y), std::max(high.z, to.z)};
        }
        // Limits a ring's centre, not its edge: 10 m vertically keeps the 8.55 m hoop inside with
        // 1.45 m to spare. Boxes spanning x -200 to 200 and 200 to 400 join as -200 to 400, which
        // leaves -110 to 310 for centres.
        const Vector3 margin{kAreaMargin, kRingRadius + 2.0f, kAreaMargin};
        lessons->areaMin = low + margin;
        lessons->areaMax = high - margin;
    }
    auto* sound = root->AddComponent<engine::AudioSource>();
    sound->playOnAwake = false;
    lessons->audioSource = sound;
    lessons->passSound = SoundSynth::Get("star_2");
    lessons->passBurst = PassBurst(*root);
    BuildBand(*lessons, ui);
}

}  // namespace content

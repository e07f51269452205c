/*
 * Places the take-off deck and works out where the aeroplane stands on it. Both start from
 * layout.platform, the middle of the deck's underside, and use the same yaw and size constants, so
 * they keep together when the layout moves or turns. The mesh is modelled around its own centre,
 * and the object's transform turns it.
 */
#include "content/PlatformBuilder.h"

#include <memory>

#include "content/BuildParts.h"
#include "content/FlightScene.h"
#include "platform/core/GameObject.h"
#include "platform/math/Matrix4x4.h"
#include "platform/math/Quaternion.h"
#include "platform/physics/BoxCollider.h"

namespace content {
namespace {

using engine::Matrix4x4;
using engine::Mesh;
using engine::Quaternion;
using engine::Vector3;
using parts::Coloured;

constexpr float kPlatformHeight = FlightSceneLayout::kPlatformHeight;
constexpr float kPlatformLength = FlightSceneLayout::kPlatformLength;
constexpr float kPlatformWidth = FlightSceneLayout::kPlatformWidth;
// Wheels just touching the deck at full extension (see the aeroplane's gear).
constexpr float kStandHeight = 0.7f;
// The take-off deck in metres: a grey slab with a white centre line and edge markings. The same
// for every level, so it is made once.
std::shared_ptr<const Mesh> PlatformMesh() {
    static const auto mesh = [] {
        Mesh deck;
        deck.Append(Coloured(Mesh::Box(), engine::Color(0.5f, 0.53f, 0.58f)),
                    Matrix4x4::Scale({kPlatformWidth, kPlatformHeight, kPlatformLength}));
        const engine::Color white(0.97f, 0.97f, 0.95f);
        // Markings are 0.04 thick, so a centre 0.02 above the deck puts their undersides on its
        // surface.
        const float top = kPlatformHeight * 0.5f + 0.02f;
        // Dashes run from z to z + 2, with gaps of 2. On a deck 20 long they start at -7, -3, 1
        // and 5; 9 fails the limit of 8, which keeps the last dash on the deck.
        for (float z = -kPlatformLength * 0.5f + 3.0f; z < kPlatformLength * 0.5f - 2.0f; z += 4.0f)
            deck.Append(Coloured(Mesh::Box(), white),
                        Matrix4x4::TRS({0.0f, top, z + 1.0f}, Quaternion::identity(), {0.3f, 0.04f, 2.0f}));
        for (float x : {-kPlatformWidth * 0.5f + 0.4f, kPlatformWidth * 0.5f - 0.4f})
            deck.Append(Coloured(Mesh::Box(), engine::Color(1.0f, 0.75f, 0.15f)),
                        Matrix4x4::TRS({x, top, 0.0f}, Quaternion::identity(),
                                       {0.25f, 0.04f, kPlatformLength - 0.4f}));
        return std::make_shared<const Mesh>(std::move(deck));
    }();
    return mesh;
}

}  // namespace

void BuildPlatform(engine::GameObject& level, const LevelLayout& layout) {
    engine::GameObject* platform =
        parts::Child("TakeOffPlatform", level, layout.platform + Vector3(0.0f, kPlatformHeight * 0.5f, 0.0f));
    platform->tag = "TakeOffPlatform";
    platform->transform().SetRotation(Quaternion::Euler(0.0f, layout.startYaw, 0.0f));
    // Matches the slab alone: the markings add nothing to the collider.
    platform->AddComponent<engine::BoxCollider>()->size = {kPlatformWidth, kPlatformHeight, kPlatformLength};
    parts::Paint(*platform, PlatformMesh());
}

Vector3 AeroplaneStart(const LevelLayout& layout) {
    // Only the offset along the deck is turned; it leaves the aeroplane 3 m in from the rear edge.
    const Quaternion yaw = Quaternion::Euler(0.0f, layout.startYaw, 0.0f);
    return layout.platform + Vector3(0.0f, kPlatformHeight + kStandHeight, 0.0f) +
           yaw * Vector3(0.0f, 0.0f, -kPlatformLength * 0.5f + 3.0f);
}

}  // namespace content

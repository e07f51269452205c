/*
 * Builds a level's scenery out of coloured boxes, cylinders, cones and spheres. Each kind has a
 * function that appends sized primitives into one mesh at scale 1, and kShapes ties these
 * functions to the kinds in the enum's order. BuildScenery puts every piece on the ground and
 * splits them: solid kinds become objects with a collider, decorations are merged into a single
 * mesh. Shapes, merged meshes and collider triangles are kept and shared, so later levels can
 * reuse them. The sizes here must agree with the solid extents in SceneryKinds.cpp, which are
 * written out separately.
 */
#include "content/SceneryKit.h"

#include "content/CameraObstacles.h"
#include "content/MeshCache.h"

#include <array>
#include <memory>
#include <string>
#include <string_view>

#include "platform/core/GameObject.h"
#include "platform/math/Matrix4x4.h"
#include "platform/math/Quaternion.h"
#include "platform/physics/MeshCollider.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"
#include "scenery/Spinner.h"

namespace content {
namespace {

using engine::Color;
using engine::Matrix4x4;
using engine::Mesh;
using engine::Quaternion;
using engine::Vector3;

// Adds a primitive of the given size (its unit shape scaled), centred at `at`, in one colour.
void Add(Mesh& into, const Mesh& shape, Color color, Vector3 at, Vector3 size,
         Quaternion turn = Quaternion::identity()) {
    // Works on a copy, because SetColor would otherwise recolour the primitive that all shapes
    // share. The size applies along the primitive's own axes, before the turn.
    Mesh part = shape;
    part.SetColor(color);
    into.Append(part, Matrix4x4::TRS(at, turn, size));
}

// Like the primitives below, made on first use and kept for the whole run; Add copies it, so it
// must stay unchanged.
const Mesh& Box() {
    static const Mesh mesh = Mesh::Box();
    return mesh;
}
const Mesh& Cylinder() {
    static const Mesh mesh = Mesh::Cylinder(14);
    return mesh;
}
const Mesh& Cone() {
    static const Mesh mesh = Mesh::Cone(14);
    return mesh;
}
const Mesh& Ball() {
    static const Mesh mesh = Mesh::Sphere(12, 7);
    return mesh;
}
const Mesh& Boulder() {
    static const Mesh mesh = Mesh::Sphere(7, 4, false);
    return mesh;
}

const Color kBark(0.42f, 0.27f, 0.14f);
const Color kNeedles(0.13f, 0.42f, 0.2f);
const Color kSnow(0.93f, 0.95f, 0.98f);
const Color kWood(0.6f, 0.45f, 0.3f);
const Color kStone(0.7f, 0.68f, 0.62f);
const Color kWhite(0.96f, 0.95f, 0.92f);
const Color kRed(0.8f, 0.18f, 0.14f);

// The three tiers overlap so that no gap shows: the lowest spans 2.25 to 6.75 m, the next 5.1 to
// 8.9, the top 7.6 to 10.8. A snowy tree gets paler tier by tier up to plain snow.
Mesh Conifer(bool snowy) {
    Mesh m;
    Add(m, Cylinder(), kBark, {0, 1.5f, 0}, {0.6f, 3.0f, 0.6f});
    Add(m, Cone(), snowy ? Color(0.2f, 0.4f, 0.3f) : kNeedles, {0, 4.5f, 0}, {5.0f, 4.5f, 5.0f});
    Add(m, Cone(), snowy ? Color(0.55f, 0.68f, 0.66f) : kNeedles, {0, 7.0f, 0}, {3.8f, 3.8f, 3.8f});
    Add(m, Cone(), snowy ? kSnow : Color(0.16f, 0.48f, 0.22f), {0, 9.2f, 0}, {2.6f, 3.2f, 2.6f});
    return m;
}

// The trunk ends at 4 m, half a metre inside the crown, which starts at 3.5. The highlight sits
// off centre and pokes out of the crown on one side.
Mesh LeafyTree(Color crown, Color highlight) {
    Mesh m;
    Add(m, Cylinder(), kBark, {0, 2.0f, 0}, {0.8f, 4.0f, 0.8f});
    Add(m, Ball(), crown, {0, 6.0f, 0}, {6.0f, 5.0f, 6.0f});
    Add(m, Ball(), highlight, {1.2f, 7.5f, 0.8f}, {4.0f, 3.5f, 4.0f});
    return m;
}

Mesh Palm() {
    Mesh m;
    // Leaning 6 degrees about its middle moves each end about 0.42 m sideways. Centred at x 0.4,
    // the trunk thus has its foot near 0 and its top near 0.8, where the fronds are attached.
    Add(m, Cylinder(), Color(0.55f, 0.42f, 0.28f), {0.4f, 4.0f, 0}, {0.6f, 8.0f, 0.6f},
        Quaternion::AngleAxis(-6.0f, Vector3::forward()));
    for (int i = 0; i < 6; ++i) {
        // The droop of 20 degrees comes first and the swing round the trunk second, so all six
        // fronds hang equally. Each is 4.6 m long and centred 2.2 m out, so its inner end just
        // passes the trunk's top.
        const Quaternion turn = Quaternion::AngleAxis(60.0f * static_cast<float>(i), Vector3::up()) *
                                Quaternion::AngleAxis(-20.0f, Vector3::forward());
        Add(m, Box(), Color(0.25f, 0.6f, 0.2f), Vector3(0.8f, 7.8f, 0) + turn * Vector3(2.2f, 0, 0),
            {4.6f, 0.25f, 1.2f}, turn);
    }
    return m;
}

// The boxes are elbows joining the arms to the stem: the right one runs from x 0 to 1.2, into the
// arm centred at 1.1. The arms differ in height so the cactus doesn't look mirrored.
Mesh Cactus() {
    Mesh m;
    const Color green(0.3f, 0.55f, 0.25f);
    Add(m, Cylinder(), green, {0, 2.5f, 0}, {1.0f, 5.0f, 1.0f});
    Add(m, Cylinder(), green, {1.1f, 3.4f, 0}, {0.7f, 2.0f, 0.7f});
    Add(m, Box(), green, {0.6f, 2.5f, 0}, {1.2f, 0.6f, 0.6f});
    Add(m, Cylinder(), green, {-1.1f, 2.9f, 0}, {0.7f, 1.6f, 0.7f});
    Add(m, Box(), green, {-0.6f, 2.2f, 0}, {1.2f, 0.6f, 0.6f});
    return m;
}

// Both boulders reach below zero, the large one to about -0.4 m, so their undersides stay hidden
// on uneven ground.
Mesh Rock() {
    Mesh m;
    Add(m, Boulder(), Color(0.55f, 0.55f, 0.52f), {0, 0.8f, 0}, {4.0f, 2.4f, 3.2f});
    Add(m, Boulder(), Color(0.5f, 0.5f, 0.48f), {1.8f, 0.5f, 1.0f}, {2.0f, 1.5f, 2.0f});
    return m;
}

// The end posts stand centred on the rails' ends, so fences placed 10 m apart in a line meet at a
// common post.
Mesh Fence() {
    Mesh m;
    for (float y : {0.6f, 1.1f}) Add(m, Box(), kWood, {0, y, 0}, {10.0f, 0.15f, 0.12f});
    for (float x : {-5.0f, 0.0f, 5.0f}) Add(m, Box(), kWood, {x, 0.65f, 0}, {0.2f, 1.3f, 0.2f});
    return m;
}

// The rows top out at 0.375 m, above the base's 0.3. Level tops would flicker, as two surfaces at
// one depth do.
Mesh Field() {
    Mesh m;
    Add(m, Box(), Color(0.85f, 0.75f, 0.35f), {0, 0.15f, 0}, {30.0f, 0.3f, 20.0f});
    for (int row = 0; row < 5; ++row)
        Add(m, Box(), Color(0.7f, 0.6f, 0.25f), {0, 0.2f, -8.0f + 4.0f * static_cast<float>(row)},
            {30.0f, 0.35f, 1.2f});
    return m;
}

Mesh Cottage() {
    Mesh m;
    Add(m, Box(), kWhite, {0, 2.0f, 0}, {6.0f, 4.0f, 5.0f});
    Add(m, Cone(), kRed, {0, 5.5f, 0}, {8.5f, 3.0f, 7.5f}, Quaternion::AngleAxis(45.0f, Vector3::up()));
    // The wall's front is at z -2.5; door and windows reach to -2.57 and so show in front of it.
    // The cottage faces its own -z.
    Add(m, Box(), Color(0.45f, 0.25f, 0.12f), {0, 1.1f, -2.52f}, {1.2f, 2.2f, 0.1f});
    for (float x : {-1.8f, 1.8f})
        Add(m, Box(), Color(0.55f, 0.85f, 1.0f), {x, 2.4f, -2.52f}, {1.0f, 1.0f, 0.1f});
    return m;
}

// Leaves out the sails, which have to turn separately. The cap spans 14 to 18 m, and the door is
// on -z, the side the sails hang on.
Mesh WindmillTower() {
    Mesh m;
    Add(m, Cylinder(), kWhite, {0, 7.0f, 0}, {5.0f, 14.0f, 5.0f});
    Add(m, Cone(), Color(0.55f, 0.2f, 0.16f), {0, 16.0f, 0}, {6.0f, 4.0f, 6.0f});
    Add(m, Box(), Color(0.45f, 0.25f, 0.12f), {0, 1.3f, -2.45f}, {1.4f, 2.6f, 0.2f});
    return m;
}

// Modelled round the origin, so that turning the object spins the sails about their hub. A blade
// runs from 0.8 to 8.8 m out and is 1.6 wide, so its corners sweep about 8.84 m: the 8.9 of the
// windmill's extent. Longer blades need a larger extent.
Mesh WindmillSails() {
    Mesh m;
    for (int i = 0; i < 4; ++i) {
        const Quaternion turn = Quaternion::AngleAxis(90.0f * static_cast<float>(i), Vector3::forward());
        Add(m, Box(), Color(0.9f, 0.88f, 0.82f), turn * Vector3(0, 4.8f, 0), {1.6f, 8.0f, 0.15f}, turn);
    }
    // Turned to lie along z, the axle ends at 0.7; with the hub 3 m in front of the tower's
    // middle, that is inside the cap.
    Add(m, Cylinder(), Color(0.3f, 0.2f, 0.15f), {0, 0, 0.3f}, {1.0f, 0.8f, 1.0f},
        Quaternion::AngleAxis(90.0f, Vector3::right()));
    return m;
}

Mesh Lighthouse() {
    Mesh m;
    // Six bands of 4 m make 24 m, narrowing from 6.0 to 4.5 m across. The lamp and roof above end
    // at 29.95, within the extent's 30.
    for (int band = 0; band < 6; ++band) {
        const float width = 6.0f - 0.3f * static_cast<float>(band);
        Add(m, Cylinder(), band % 2 == 0 ? kWhite : kRed, {0, 2.0f + 4.0f * static_cast<float>(band), 0},
            {width, 4.0f, width});
    }
    Add(m, Cylinder(), Color(0.2f, 0.2f, 0.22f), {0, 24.3f, 0}, {6.0f, 0.6f, 6.0f});
    Add(m, Cylinder(), Color(1.0f, 0.95f, 0.6f), {0, 26.0f, 0}, {3.5f, 3.0f, 3.5f});
    Add(m, Cone(), kRed, {0, 28.7f, 0}, {4.5f, 2.5f, 4.5f});
    return m;
}

// The trim bands stand out 0.2 m from the walls and set the extent's 4.2; the ball on the mast
// tops out at 48.7, the extent's height.
Mesh Tower() {
    Mesh m;
    Add(m, Box(), kStone, {0, 20.0f, 0}, {8.0f, 40.0f, 8.0f});
    for (float y : {12.0f, 26.0f}) Add(m, Box(), Color(0.6f, 0.58f, 0.52f), {0, y, 0}, {8.4f, 1.0f, 8.4f});
    Add(m, Cylinder(), Color(0.35f, 0.35f, 0.38f), {0, 44.0f, 0}, {0.4f, 8.0f, 0.4f});
    Add(m, Ball(), Color(1.0f, 0.2f, 0.15f), {0, 48.2f, 0}, {1.0f, 1.0f, 1.0f});
    return m;
}

// The pillars go 1 m up into the deck, whose underside is at 13 m. Between their inner faces at x
// -16 and 16 lies an opening 32 m wide to fly through.
Mesh Bridge() {
    Mesh m;
    Add(m, Box(), Color(0.75f, 0.22f, 0.16f), {0, 14.0f, 0}, {50.0f, 2.0f, 9.0f});
    for (float x : {-18.0f, 18.0f}) Add(m, Box(), kStone, {x, 7.0f, 0}, {4.0f, 14.0f, 7.0f});
    for (float z : {-4.3f, 4.3f})
        Add(m, Box(), Color(0.6f, 0.15f, 0.12f), {0, 15.5f, z}, {50.0f, 1.0f, 0.3f});
    return m;
}

// The opening is 17 m wide (inner faces at 8.5 either side) and 22 m high. The top slab is 27 m
// long, flush with the pillars' outer faces.
Mesh Arch() {
    Mesh m;
    const Color sandstone(0.8f, 0.6f, 0.4f);
    for (float x : {-11.0f, 11.0f}) Add(m, Box(), sandstone, {x, 11.0f, 0}, {5.0f, 22.0f, 5.0f});
    Add(m, Box(), Color(0.75f, 0.55f, 0.36f), {0, 24.5f, 0}, {27.0f, 5.0f, 5.0f});
    return m;
}

// Three blocks stacked without a gap: 0 to 20, 20 to 34 and 34 to 40 m. The lowest sets the
// extent's width, the highest its height.
Mesh Mesa() {
    Mesh m;
    Add(m, Box(), Color(0.75f, 0.42f, 0.28f), {0, 10.0f, 0}, {60.0f, 20.0f, 50.0f});
    Add(m, Box(), Color(0.8f, 0.5f, 0.32f), {0, 27.0f, 0}, {48.0f, 14.0f, 40.0f});
    Add(m, Box(), Color(0.7f, 0.38f, 0.25f), {0, 37.0f, 0}, {36.0f, 6.0f, 30.0f});
    return m;
}

Mesh Peak() {
    Mesh m;
    Add(m, Cone(), Color(0.5f, 0.5f, 0.55f), {0, 45.0f, 0}, {120.0f, 90.0f, 120.0f});
    // The cap must stay just outside the rock or the rock would show through. Its foot is at 54.2
    // m, where the rock's radius is 60 * (1 - 54.2 / 90), about 23.9, against the cap's 24.25; its
    // tip at 90.2 clears the rock's 90.
    Add(m, Cone(), kSnow, {0, 72.2f, 0}, {48.5f, 36.0f, 48.5f});
    return m;
}

Mesh Pine() {
    return Conifer(false);
}
Mesh SnowPine() {
    return Conifer(true);
}
Mesh Broadleaf() {
    return LeafyTree(Color(0.2f, 0.55f, 0.2f), Color(0.3f, 0.65f, 0.25f));
}
Mesh AutumnTree() {
    return LeafyTree(Color(0.9f, 0.5f, 0.15f), Color(0.8f, 0.25f, 0.1f));
}

// One row per kind: how its shape is made, at scale 1 and unturned.
struct ShapeRow {
    SceneryKind kind;
    std::string_view name;  // the kind's own name, for the reader of this table
    // Builds a new mesh on every call, so shapes are fetched through ShapeOf rather than from
    // here.
    Mesh (*make)();
};

constexpr std::array<ShapeRow, kSceneryKindCount> kShapes = {{
    {SceneryKind::Pine, "pine", Pine},
    {SceneryKind::SnowPine, "snow_pine", SnowPine},
    {SceneryKind::Broadleaf, "broadleaf", Broadleaf},
    {SceneryKind::AutumnTree, "autumn_tree", AutumnTree},
    {SceneryKind::Palm, "palm", Palm},
    {SceneryKind::Cactus, "cactus", Cactus},
    {SceneryKind::Rock, "rock", Rock},
    {SceneryKind::Fence, "fence", Fence},
    {SceneryKind::Field, "field", Field},
    {SceneryKind::Cottage, "cottage", Cottage},
    {SceneryKind::Windmill, "windmill", WindmillTower},  // the sails turn on their own object
    {SceneryKind::Lighthouse, "lighthouse", Lighthouse},
    {SceneryKind::Tower, "tower", Tower},
    {SceneryKind::Bridge, "bridge", Bridge},
    {SceneryKind::Arch, "arch", Arch},
    {SceneryKind::Mesa, "mesa", Mesa},
    {SceneryKind::Peak, "peak", Peak},
}};
// ShapeOf indexes by the enum's value without comparing kinds, so a row out of place would give
// one kind another's shape.
static_assert(HasEveryKindInOrder(kShapes), "one shape per SceneryKind, in the enum's order");

// Each kind's shape, made once.
const Mesh& ShapeOf(SceneryKind kind) {
    // The first call makes the shapes of all kinds at once. The array never changes afterwards, so
    // the references handed out stay valid.
    static const std::array<Mesh, kSceneryKindCount> shapes = [] {
        std::array<Mesh, kSceneryKindCount> made;
        for (size_t i = 0; i < kShapes.size(); ++i) made[i] = kShapes[i].make();
        return made;
    }();
    return shapes[static_cast<size_t>(kind)];
}

// Copies a kind's shape once, on its first request, into a mesh that renderers can own together;
// all landmarks of that kind then draw the same one.
std::shared_ptr<const Mesh> SharedShapeOf(SceneryKind kind) {
    static std::array<std::shared_ptr<const Mesh>, kSceneryKindCount> shared;
    auto& slot = shared[static_cast<size_t>(kind)];
    if (!slot) slot = std::make_shared<const Mesh>(ShapeOf(kind));
    return slot;
}

engine::MeshRenderer* Draw(engine::GameObject& object, std::shared_ptr<const Mesh> mesh) {
    auto* renderer = object.AddComponent<engine::MeshRenderer>();
    renderer->sharedMesh = std::move(mesh);
    // White leaves the colours that Add gave the parts as they are.
    renderer->material.color = Color::white();
    renderer->material.flatShading = true;
    return renderer;
}

}  // namespace

// Positions are relative to the level, for landmarks as for the merged mesh, so everything moves
// with the level object. groundHeight is asked once per piece.
void BuildScenery(engine::GameObject& level, const std::vector<SceneryPiece>& pieces,
                  const std::function<float(float x, float z)>& groundHeight) {
    if (pieces.empty()) return;
    // Decorations gather into one mesh, made once per game for this exact placing.
    std::vector<Matrix4x4> placed;
    // Runs parallel to placed: entry i of both describes the same decoration, which the merging
    // below relies on.
    std::vector<SceneryKind> kinds;
    MeshCache::Key key;
    std::vector<CameraObstacles::Ball> crowns;
    int landmarks = 0;
    for (const SceneryPiece& piece : pieces) {
        // The piece's y is an offset from the ground: with ground at 12 and y 3 it stands at 15.
        const Vector3 at{piece.position.x,
                         groundHeight(piece.position.x, piece.position.z) + piece.position.y,
                         piece.position.z};
        const Quaternion turn = Quaternion::AngleAxis(piece.yawDegrees, Vector3::up());
        if (!IsSolid(piece.kind)) {
            placed.push_back(Matrix4x4::TRS(at, turn, Vector3::one() * piece.scale));
            CameraObstacles::AddCrownsOf(piece.kind, placed.back(), crowns);
            kinds.push_back(piece.kind);
            // The key has to hold everything that shapes the merged mesh, or a different placing
            // would be given this one. It takes the final position, so the same pieces on other
            // ground get a mesh of their own.
            key.Add(piece.kind).Add(at).Add(piece.yawDegrees).Add(piece.scale);
            continue;
        }
        engine::GameObject* landmark = engine::GameObject::Create(
            "Landmark " + std::to_string(++landmarks) + " " + std::string(SceneryKindName(piece.kind)),
            &level.transform());
        // Position, turn and scale are set before the collider is made, because lossyScale is read
        // from this transform below.
        landmark->transform().SetLocalPosition(at);
        landmark->transform().SetLocalRotation(turn);
        landmark->transform().SetLocalScale(Vector3::one() * piece.scale);
        Draw(*landmark, SharedShapeOf(piece.kind));
        const Mesh& shape = ShapeOf(piece.kind);
        auto* solid = landmark->AddComponent<engine::MeshCollider>();
        solid->SetMesh(shape.vertices, shape.indices);
        // The search tree over a landmark's triangles is the slow part of its collider: every
        // landmark of one kind and size, in any level, shares one built once per game.
        const Vector3 size = landmark->transform().lossyScale();
        solid->ShareBuilt(
            MeshCache::Current().Triangles(
                MeshCache::Key().Add(piece.kind).Add(size),
                [&] { return engine::MeshCollider::Scaled(shape.vertices, shape.indices, size); }),
            size);
        if (piece.kind == SceneryKind::Windmill) {
            static const auto sails = std::make_shared<const Mesh>(WindmillSails());
            // As a child of the landmark, the sails follow its place, turn and scale. They get no
            // collider, so only the tower is solid.
            engine::GameObject* hub = engine::GameObject::Create("Sails", &landmark->transform());
            hub->transform().SetLocalPosition({0, 14.5f, -3.0f});
            Draw(*hub, sails);
            // A full turn takes 360 / 35, a little over 10 seconds.
            hub->AddComponent<Spinner>()->degreesPerSecond = 35.0f;
        }
    }
    // A level with landmarks only gets no Scenery object.
    if (!placed.empty()) {
        // The function runs only when the cache has no mesh for this key; otherwise the earlier
        // one is drawn again and the merging is skipped.
        auto merged = MeshCache::Current().Get(key, [&] {
            Mesh decorations;
            for (size_t i = 0; i < placed.size(); ++i) decorations.Append(ShapeOf(kinds[i]), placed[i]);
            return decorations;
        });
        engine::GameObject* object = engine::GameObject::Create("Scenery", &level.transform());
        Draw(*object, std::move(merged))->castShadows = true;
        // Flown through, but never a place for the chase camera.
        object->AddComponent<CameraObstacles>()->SetBalls(std::move(crowns));
    }
}

}  // namespace content

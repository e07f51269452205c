/*
 * Restyles a built level's drop zones, shop, stars and diamonds for the colour-blind scheme, and
 * restores them when it goes off. An option change runs through ReadOptions to Apply, which walks
 * the level's direct children and sends each to a restyling method by its name. Those methods all
 * go through Restyle, which records a renderer's mesh and material in _kept before changing them.
 * Switching off plays that list back and empties it. The patterns are ordinary meshes whose vertex
 * colours are set triangle by triangle.
 */
#include "content/ColorBlindLevelLook.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "content/ColorBlindPalette.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/math/Mathf.h"
#include "platform/render/MeshRenderer.h"
#include "presentation/AccessibilityOptions.h"

namespace content {

using engine::Color;
using engine::Mathf;
using engine::Mesh;
using engine::Vector3;

namespace {

// Every triangle of `mesh` on its own, coloured by `pick` from its centre.
template <class Pick>
std::shared_ptr<const Mesh> Patterned(const Mesh& mesh, Color colour, Pick pick) {
    // Triangles that shared vertices would blend their colours across the edge. With three
    // vertices of its own, each triangle takes one flat colour, and vertices i to i + 2 are always
    // one face.
    Mesh flat = mesh.Flattened();
    flat.colors.assign(flat.vertices.size(), colour);
    for (size_t i = 0; i + 2 < flat.vertices.size(); i += 3) {
        const Vector3 centre = (flat.vertices[i] + flat.vertices[i + 1] + flat.vertices[i + 2]) / 3.0f;
        if (!pick(centre, i / 3)) continue;
        for (size_t k = 0; k < 3; ++k) flat.colors[i + k] = colorblind::kPattern;
    }
    flat.MarkChanged();
    return std::make_shared<const Mesh>(std::move(flat));
}

// Which of `count` bands across a unit shape's height a point lies in.
int Band(const Vector3& point, int count) {
    // With 24 bands, y = -0.5 gives band 0 and y = 0 gives band 12. A point at the very top, y =
    // 0.5, gives 24, one past the last band; for an even count that is an even number, so a
    // column's top cap keeps the base colour as its bottom cap does.
    return static_cast<int>(std::floor((point.y + 0.5f) * static_cast<float>(count)));
}

// Which of `count` bands of latitude of a unit sphere a point lies in: the sphere's rings of
// triangles are even in latitude, so with a count that divides them every band is whole.
int LatitudeBand(const Vector3& point, int count) {
    // A triangle's centre lies a little inside the sphere, so its height is divided by its own
    // distance from the middle. The floor on that distance avoids a division by zero, and the
    // clamp keeps rounding from pushing asin out of its range.
    const float along = std::asin(Mathf::Clamp(point.y / std::max(point.magnitude(), 1e-6f), -1.0f, 1.0f));
    return static_cast<int>(std::floor((along / Mathf::PI + 0.5f) * static_cast<float>(count)));
}

bool StartsWith(const std::string& name, const char* prefix) {
    return name.rfind(prefix, 0) == 0;
}

}  // namespace

std::shared_ptr<const Mesh> ColorBlindLevelLook::RingedSphere(Color colour, int bands) {
    // Bands count from the bottom up and the odd ones turn white: with 8, the lowest keeps the
    // colour and the highest is white.
    return Patterned(Mesh::Sphere(32, 16), colour,
                     [bands](Vector3 c, size_t) { return LatitudeBand(c, bands) % 2 == 1; });
}

std::shared_ptr<const Mesh> ColorBlindLevelLook::ChequeredSphere(Color colour, int cells) {
    return Patterned(Mesh::Sphere(32, 16), colour, [cells](Vector3 c, size_t) {
        // The angle round the y axis, from -PI to PI, becomes a turn from 0 to 1. Just above the
        // equator on the +x side with 12 cells, the turn is 0.5, so column 6 and latitude band 3
        // add up to 9, which is odd and therefore white. The number of cells should be even, or
        // the first and last columns would match where they meet.
        const float turn = (Mathf::Atan2(c.z, c.x) + Mathf::PI) / (2.0f * Mathf::PI);
        const int across = static_cast<int>(std::floor(turn * static_cast<float>(cells)));
        return (across + LatitudeBand(c, cells / 2)) % 2 == 1;
    });
}

std::shared_ptr<const Mesh> ColorBlindLevelLook::StripedColumn(Color colour, int bands) {
    // A cylinder cut across its height, so each band has edges of its own.
    std::vector<engine::Vector2> profile{{0.0f, -0.5f}, {0.5f, -0.5f}};
    // A ring of points at every band edge keeps each wall triangle inside one band, so its centre
    // decides the colour for the whole of it.
    for (int k = 0; k <= bands; ++k)
        profile.push_back({0.5f, -0.5f + static_cast<float>(k) / static_cast<float>(bands)});
    profile.push_back({0.0f, 0.5f});
    return Patterned(Mesh::Lathe(profile, 12), colour,
                     [bands](Vector3 c, size_t) { return Band(c, bands) % 2 == 1; });
}

std::shared_ptr<const Mesh> ColorBlindLevelLook::FacetedGem(Color colour) {
    // Here the face's number in the mesh decides, not its place, so the pattern follows the order
    // in which the sphere lists its triangles.
    return Patterned(Mesh::Sphere(6, 2, false), colour, [](Vector3, size_t face) { return face % 2 == 1; });
}

void ColorBlindLevelLook::OnEnable() {
    Vantor::AccessibilityOptions::Changed.Attach(this, &ColorBlindLevelLook::ReadOptions);
    // Catches up with a change made while this was disabled and not listening.
    if (_started) ReadOptions();
}

void ColorBlindLevelLook::OnDisable() {
    Vantor::AccessibilityOptions::Changed.Detach(this, &ColorBlindLevelLook::ReadOptions);
}

void ColorBlindLevelLook::Start() {
    _started = true;
    ReadOptions();
}

void ColorBlindLevelLook::ReadOptions() {
    Apply(Vantor::AccessibilityOptions::IsOn(Vantor::AccessibilityOptions::Option::ColorBlindScheme));
}

void ColorBlindLevelLook::Apply(bool on) {
    if (on == _applied) return;
    _applied = on;
    if (!on) {
        // The whole material goes back, so opacity and emission return along with the colour. A
        // renderer that has gone since is passed over.
        for (Kept& kept : _kept) {
            if (!kept.renderer) continue;
            kept.renderer->sharedMesh = kept.mesh;
            kept.renderer->material = kept.material;
        }
        _kept.clear();
        return;
    }
    engine::Transform& level = transform();
    // Only direct children are looked at, and the prefixes end in a space: "Star 3" is a star,
    // "Starfield" is not. The walk runs once per switch-on.
    for (int i = 0; i < level.childCount(); ++i) {
        engine::Transform* part = level.GetChild(i);
        const std::string& name = part->gameObject().name;
        if (StartsWith(name, "Target "))
            RestyleTarget(*part);
        else if (name == "Shop")
            RestyleShop(*part);
        else if (StartsWith(name, "Star "))
            RestylePickup(*part, false);
        else if (StartsWith(name, "Diamond "))
            RestylePickup(*part, true);
    }
    engine::Log::Info("Colour-blind scheme on: " + std::to_string(_kept.size()) + " parts restyled");
}

void ColorBlindLevelLook::Restyle(engine::Transform* part, std::shared_ptr<const Mesh> mesh, Color tint) {
    if (!part) return;
    auto* renderer = part->gameObject().GetComponent<engine::MeshRenderer>();
    if (!renderer) return;
    // Saved before anything is changed, since this record is all that switching off has to go by.
    // A null part or one with no renderer leaves no record, so callers can pass the result of Find
    // directly.
    _kept.push_back({renderer, renderer->sharedMesh, renderer->material});
    renderer->sharedMesh = std::move(mesh);
    renderer->material.color = tint;
}

void ColorBlindLevelLook::RestyleTarget(engine::Transform& target) {
    // Built on first use and shared by every target. The colours are in the mesh's vertices, so
    // the tints below stay white and only set how opaque the part is.
    static const auto zone = RingedSphere(colorblind::kTarget, 8);
    static const auto column = StripedColumn(colorblind::kTarget, 24);
    const Color clear(1.0f, 1.0f, 1.0f, colorblind::kZoneAlpha);
    const Color beam(1.0f, 1.0f, 1.0f, colorblind::kColumnAlpha);
    engine::Transform* green = target.Find("GreenZone");
    Restyle(green, zone, clear);
    // A target's tall beacon hangs under its green zone, while the shop's hangs directly under the
    // shop.
    if (green) Restyle(green->Find("TallBeacon"), column, beam);
    Restyle(target.Find("Beacon"), column, beam);
}

void ColorBlindLevelLook::RestyleShop(engine::Transform& shop) {
    static const auto zone = ChequeredSphere(colorblind::kShop, 12);
    static const auto column = StripedColumn(colorblind::kShop, 24);
    const Color beam(1.0f, 1.0f, 1.0f, colorblind::kColumnAlpha);
    Restyle(shop.Find("EntryZone"), zone, Color(1.0f, 1.0f, 1.0f, colorblind::kZoneAlpha));
    Restyle(shop.Find("TallBeacon"), column, beam);
    Restyle(shop.Find("Beacon"), column, beam);
}

void ColorBlindLevelLook::RestylePickup(engine::Transform& pickup, bool diamond) {
    engine::Transform* mesh = pickup.Find("Mesh");
    auto* renderer = mesh ? mesh->gameObject().GetComponent<engine::MeshRenderer>() : nullptr;
    if (!renderer) return;
    if (diamond) {
        static const auto gem = FacetedGem(colorblind::kDiamond);
        Restyle(mesh, gem, Color::white());
        // Set after Restyle, which has by then saved the material with its built emission; set
        // earlier, the scheme's glow would be restored as the original.
        renderer->material.emission = colorblind::kDiamond * 0.25f;
    } else {
        // A star keeps its own mesh and changes only in colour and glow.
        Restyle(mesh, renderer->sharedMesh, colorblind::kStar);
        renderer->material.emission = colorblind::kStar * 0.3f;
    }
}

}  // namespace content

#pragma once

#include <memory>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"

namespace engine {
class MeshRenderer;
}

namespace content {

// The colour-blind-safe look of a built level, on the level's root: while the player has the
// scheme on, the drop zones are amber and ringed with white bands, the shop's zone blue and
// chequered, their columns of light striped, the stars yellow and the diamonds sky blue with
// white facets (see ColorBlindPalette). It finds the parts by the names the level builder gives
// them, and puts back exactly what it changed when the scheme is switched off.
class ColorBlindLevelLook : public engine::Component {
public:
    bool applied() const { return _applied; }

    // The patterns, in the primitives' unit space: a sphere ringed in `bands` bands across its
    // height, a sphere chequered in `cells` by `cells` / 2 squares, a column in `bands` bands and
    // a gem with every other facet white. Vertex colours alternate between `colour` and the
    // pattern's white.
    static std::shared_ptr<const engine::Mesh> RingedSphere(engine::Color colour, int bands);
    static std::shared_ptr<const engine::Mesh> ChequeredSphere(engine::Color colour, int cells);
    static std::shared_ptr<const engine::Mesh> StripedColumn(engine::Color colour, int bands);
    static std::shared_ptr<const engine::Mesh> FacetedGem(engine::Color colour);

    void OnEnable() override;
    void OnDisable() override;
    void Start() override;

private:
    void ReadOptions();
    void Apply(bool on);
    void Restyle(engine::Transform* part, std::shared_ptr<const engine::Mesh> mesh, engine::Color tint);
    void RestyleTarget(engine::Transform& target);
    void RestyleShop(engine::Transform& shop);
    void RestylePickup(engine::Transform& pickup, bool diamond);

    struct Kept {
        engine::Ref<engine::MeshRenderer> renderer;
        std::shared_ptr<const engine::Mesh> mesh;
        engine::Material material;
    };
    std::vector<Kept> _kept;
    bool _applied = false;
    bool _started = false;
};

}  // namespace content

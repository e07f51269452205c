#pragma once

#include <memory>

#include "platform/core/Component.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"

namespace engine {

// Draws a mesh with a material at its object's transform: a shared mesh when one is set, else
// the unit primitive of `primitive`. Switched off through its enabled flag, hidden with its
// object.
class MeshRenderer : public Component {
public:
    PrimitiveType primitive = PrimitiveType::Box;
    // Set to draw a mesh of its own (terrain, models) instead of the primitive.
    std::shared_ptr<const Mesh> sharedMesh;
    Material material;
    bool castShadows = true;
    bool receiveShadows = true;

    // The mesh that is drawn.
    const Mesh& mesh() const;
    std::shared_ptr<const Mesh> meshHandle() const;

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine

/*
 * Resolves the mesh to draw afresh on each call, and joins the render world while enabled.
 */
#include "platform/render/MeshRenderer.h"

#include "platform/render/RenderWorld.h"

namespace engine {

std::shared_ptr<const Mesh> MeshRenderer::meshHandle() const {
    return sharedMesh ? sharedMesh : Mesh::Primitive(primitive);
}

void MeshRenderer::OnEnable() {
    RenderWorld::Current().Register(*this);
}

void MeshRenderer::OnDisable() {
    // Find, unlike Current, copes with an engine that is already gone.
    if (RenderWorld* world = RenderWorld::Find()) world->Unregister(*this);
}

const Mesh& MeshRenderer::mesh() const {
    return sharedMesh ? *sharedMesh : *Mesh::Primitive(primitive);
}

}  // namespace engine

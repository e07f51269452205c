#include "platform/render/MeshRenderer.h"

namespace engine {

std::shared_ptr<const Mesh> MeshRenderer::meshHandle() const {
    return sharedMesh ? sharedMesh : Mesh::Primitive(primitive);
}

const Mesh& MeshRenderer::mesh() const {
    return sharedMesh ? *sharedMesh : *Mesh::Primitive(primitive);
}

}  // namespace engine

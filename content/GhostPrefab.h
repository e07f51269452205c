#pragma once

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace content {

// The ghost of a best run: the aeroplane's outline in pale see-through blue, drawn and nothing
// else (no collider, no body, no tag, no shadow), named "Ghost".
engine::GameObject* BuildGhostAeroplane(engine::Transform* parent);

}  // namespace content

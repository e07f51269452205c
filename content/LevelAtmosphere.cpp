#include "content/LevelAtmosphere.h"

#include "platform/render/Camera.h"

namespace content {

void LevelAtmosphere::OnEnable() {
    if (engine::Camera* camera = engine::Camera::main()) camera->backgroundColor = sky;
}

}  // namespace content

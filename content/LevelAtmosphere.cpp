/*
 * Applies a place's sky and saturation to the main camera and colour correction on each enable.
 */
#include "content/LevelAtmosphere.h"

#include "platform/core/Engine.h"
#include "platform/render/Camera.h"
#include "platform/render/ColorCorrectionCurves.h"

namespace content {

void LevelAtmosphere::OnEnable() {
    // Later changes to either field wait for the next enable.
    if (engine::Camera* camera = engine::Camera::main()) camera->backgroundColor = sky;
    if (auto* colour = engine::FindObjectOfType<engine::ColorCorrectionCurves>())
        colour->saturation = saturation;
}

}  // namespace content

#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/math/Color.h"

namespace engine {

class ImageEffect;

enum class CameraClearFlags { Skybox, SolidColor, Depth, Nothing };

// A view into the scene. The renderer draws each enabled camera in depth order, then the
// camera's enabled image effects in component order.
class Camera : public Component {
public:
    float fieldOfView = 60.0f;  // vertical, in degrees
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    float depth = 0.0f;
    CameraClearFlags clearFlags = CameraClearFlags::Skybox;
    Color backgroundColor{0.19f, 0.30f, 0.47f, 0.0f};

    // The first enabled camera on an active object tagged "MainCamera", or nullptr.
    static Camera* main();
    // Enabled cameras on active objects, lowest depth first.
    static std::vector<Camera*> allCameras();

    // The enabled image effects on this camera's object, in the order they were added.
    std::vector<ImageEffect*> ImageEffects() const;

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine

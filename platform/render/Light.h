#pragma once

#include "platform/core/Component.h"
#include "platform/math/Color.h"
#include "platform/math/Vector3.h"

namespace engine {

// A sun: parallel light shining along its object's forward axis.
class Light : public Component {
public:
    enum class Type { Directional };

    Type type = Type::Directional;
    Color color = Color::white();
    float intensity = 1.0f;
    bool shadows = true;

    // The direction the light travels in, world space.
    Vector3 direction() const;

    // The first enabled light on an active object, or nullptr (the renderer then lights the
    // scene with a default sun).
    static Light* main();

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine

#pragma once

#include <string>
#include <vector>

#include "platform/input/GamepadAxis.h"
#include "platform/input/KeyCode.h"
#include "platform/input/Touch.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"

namespace engine {

// The familiar static face of the current engine's input device (see InputDevice). Everything
// reports the state of the current frame. Unknown axis and button names read 0 / false and are
// reported once per name.
class Input {
public:
    static float GetAxis(const std::string& axisName);
    static float GetAxisRaw(const std::string& axisName);
    static bool GetButton(const std::string& buttonName);
    static bool GetButtonDown(const std::string& buttonName);
    static bool GetButtonUp(const std::string& buttonName);

    static bool GetKey(KeyCode key);
    static bool GetKeyDown(KeyCode key);
    static bool GetKeyUp(KeyCode key);
    static bool anyKey();
    static bool anyKeyDown();

    // 0 left, 1 right, 2 middle.
    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);
    // Screen pixels, origin at the bottom left; z is always 0.
    static Vector3 mousePosition();
    static Vector2 mousePositionDelta();

    static float GetGamepadAxis(GamepadAxis axis);

    static int touchCount();
    // An index outside [0, touchCount()) is reported and gives a touch with fingerId -1.
    static Touch GetTouch(int index);
    static const std::vector<Touch>& touches();

    static Vector3 acceleration();
};

}  // namespace engine

#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "platform/input/GamepadAxis.h"
#include "platform/input/KeyCode.h"
#include "platform/input/Touch.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"

namespace engine {

// Everything the devices told the game in one frame, as the frame's snapshot saw it: the keys
// and buttons held, the pointer, the gamepad's analogue inputs, the fingers and the tilt. Down
// and up edges are not kept: they follow from the held keys of two frames in a row.
struct DeviceFrame {
    static constexpr int kKeyWords = (kKeyCodeCount + 63) / 64;

    std::array<std::uint64_t, kKeyWords> keys{};
    Vector2 pointerPosition;
    Vector2 pointerDelta;
    std::array<float, kGamepadAxisCount> axes{};
    Vector3 acceleration;
    std::vector<Touch> touches;

    bool KeyHeld(int code) const { return (keys[static_cast<size_t>(code / 64)] >> (code % 64)) & 1u; }
    void SetKeyHeld(int code, bool held) {
        const std::uint64_t bit = std::uint64_t{1} << (code % 64);
        auto& word = keys[static_cast<size_t>(code / 64)];
        word = held ? (word | bit) : (word & ~bit);
    }
    bool operator==(const DeviceFrame&) const = default;
};

}  // namespace engine

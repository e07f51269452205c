#pragma once

#include <cstdint>

namespace content {

// Numbers in [0, 1] from a seed of their own, for placing scenery the same way every time
// without touching the game's shared random numbers.
class Scatter {
public:
    explicit Scatter(uint32_t seed) : _state(seed) {}
    float operator()() {
        _state ^= _state << 13;
        _state ^= _state >> 17;
        _state ^= _state << 5;
        return static_cast<float>(_state & 0xFFFFFF) / static_cast<float>(0xFFFFFF);
    }

private:
    uint32_t _state;
};

}  // namespace content

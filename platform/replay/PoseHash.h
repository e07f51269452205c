#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"

namespace engine {

class Transform;

// FNV-1a over the bits of poses: -0 and +0 count as the same number, anything else differing
// in one bit gives another hash.
class PoseHasher {
public:
    void Add(const void* data, std::size_t size);
    void Add(float value);
    void Add(Vector3 v);
    void Add(Quaternion q);
    std::uint64_t value() const { return _hash; }

private:
    std::uint64_t _hash = 0xcbf29ce484222325ull;
};

// An object's world pose and the local pose of everything below it, by name: two flights
// that end alike to the bit give the same number.
std::uint64_t HashPoses(const Transform& root);

}  // namespace engine

#pragma once

#include <cstdint>

namespace engine {

class Transform;

// FNV-1a over an object's world pose and the local pose of everything below it, by name: two
// flights that end alike to the bit give the same number.
std::uint64_t HashPoses(const Transform& root);

}  // namespace engine

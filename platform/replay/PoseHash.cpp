/*
 * Reduces an object tree to one 64-bit number by feeding names and poses, in a fixed order, into a
 * running hash. HashPoses adds the root's world pose, then AddTree visits the root and its
 * descendants depth first.
 */
#include "platform/replay/PoseHash.h"

#include <cstring>

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"

namespace engine {

void PoseHasher::Add(const void* data, std::size_t size) {
    const auto* bytes = static_cast<const unsigned char*>(data);
    // Each step builds on the hash so far, so the order of the bytes counts.
    for (std::size_t i = 0; i < size; ++i) _hash = (_hash ^ bytes[i]) * 0x100000001b3ull;
}

void PoseHasher::Add(float value) {
    if (value == 0.0f) value = 0.0f;  // -0 and +0 are the same pose
    std::uint32_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    Add(&bits, sizeof bits);
}

void PoseHasher::Add(Vector3 v) {
    Add(v.x);
    Add(v.y);
    Add(v.z);
}

void PoseHasher::Add(Quaternion q) {
    Add(q.x);
    Add(q.y);
    Add(q.z);
    Add(q.w);
}

namespace {

// A parent goes before its children, which are taken by index, so reordering siblings can change
// the hash too.
void AddTree(const Transform& transform, PoseHasher& hash) {
    const std::string& name = transform.gameObject().name;
    hash.Add(name.data(), name.size());
    hash.Add(transform.localPosition());
    hash.Add(transform.localRotation());
    hash.Add(transform.localScale());
    for (int i = 0; i < transform.childCount(); ++i) AddTree(*transform.GetChild(i), hash);
}

}  // namespace

std::uint64_t HashPoses(const Transform& root) {
    PoseHasher hash;
    hash.Add(root.position());
    hash.Add(root.rotation());
    AddTree(root, hash);
    return hash.value();
}

}  // namespace engine

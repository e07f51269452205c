#pragma once

#include <array>
#include <cstring>
#include <typeinfo>

namespace engine {

// Identifies a callback's method, so a listener list can find the attachment to remove.
// Member pointers of unrelated classes cannot be compared directly, so a method is known by
// its type and its bytes; a free function by the same means.
struct MethodKey {
    const std::type_info* type = nullptr;
    std::array<unsigned char, 2 * sizeof(void*)> bytes{};

    bool operator==(const MethodKey& other) const {
        return type && other.type && *type == *other.type && bytes == other.bytes;
    }

    template <class M>
    static MethodKey Of(M method) {
        static_assert(sizeof(M) <= 2 * sizeof(void*), "unexpected member pointer size");
        MethodKey key;
        key.type = &typeid(M);
        std::memcpy(key.bytes.data(), &method, sizeof(M));
        return key;
    }
};

}  // namespace engine

#pragma once

#include <initializer_list>
#include <string>

namespace engine {

// A set of layers as bits; layer names are process-wide, with the familiar built-in ones
// (0 "Default", 1 "TransparentFX", 2 "Ignore Raycast", 4 "Water", 5 "UI").
struct LayerMask {
    int value = 0;

    constexpr LayerMask() = default;
    constexpr LayerMask(int bits) : value(bits) {}
    constexpr operator int() const { return value; }

    // -1 for an unknown name.
    static int NameToLayer(const std::string& name);
    // Empty for an unnamed layer.
    static std::string LayerToName(int layer);
    static int GetMask(std::initializer_list<std::string> names);
    // Names a user layer (8..31); the built-in names are fixed.
    static bool SetLayerName(int layer, const std::string& name);
};

}  // namespace engine

/*
 * Translates between sprite values and their text names by a linear search of one table, so both
 * directions always agree.
 */
#include "platform/ui/Sprite.h"

#include <string>
#include <utility>

#include "platform/core/Log.h"

namespace engine {
namespace {

constexpr std::pair<Sprite, std::string_view> kNames[] = {
    {Sprite::None, ""},         {Sprite::RoundedPanel, "rounded-panel"},
    {Sprite::Circle, "circle"}, {Sprite::Ring, "ring"},
    {Sprite::Star, "star"},     {Sprite::Diamond, "diamond"},
    {Sprite::Heart, "heart"},   {Sprite::Fuel, "fuel"},
    {Sprite::Parcel, "parcel"}, {Sprite::Lock, "lock"},
};

}  // namespace

std::string_view SpriteName(Sprite sprite) {
    for (const auto& [value, name] : kNames) {
        if (value == sprite) return name;
    }
    return "";
}

// On an unknown name it logs an error, returns false and leaves the caller's sprite as it was.
bool SpriteFromName(std::string_view name, Sprite& sprite) {
    for (const auto& [value, known] : kNames) {
        if (known == name) {
            sprite = value;
            return true;
        }
    }
    Log::Error("UI sprite \"" + std::string(name) + "\" is unknown");
    return false;
}

}  // namespace engine

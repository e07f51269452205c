#pragma once

#include <string_view>

#include "platform/math/Color.h"

namespace content {

// The look of a place: its land, its sky and its sun. Levels name one in their file.
struct Palette {
    std::string_view name;
    engine::Color lowland;   // the valleys and the plain beyond the terrain
    engine::Color highland;  // the hilltops
    engine::Color farHills;  // the skyline, before the haze
    engine::Color sky;       // the sky overhead; the horizon and the haze are made from it
    engine::Color sun;       // the sunlight's colour
    float sunIntensity = 1.05f;
    float sunElevation = 50.0f;  // degrees above the horizon
    float sunBearing = 30.0f;    // degrees, turning from the level's north
};

// "meadow", "farm", "valley", "coast", "autumn", "desert", "snow", "town", "sunset", "dusk".
// Nothing for an unknown name.
const Palette* PaletteNamed(std::string_view name);
const Palette& DefaultPalette();

}  // namespace content

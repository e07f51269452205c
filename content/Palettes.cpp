/*
 * Holds the fixed table of looks a level can choose from and finds one by its name. Both functions
 * hand out entries of the same constant array, so a result needs no freeing and stays good for as
 * long as the program runs. An unknown name gives null, which leaves the fallback to the caller.
 */
#include "content/Palettes.h"

#include <array>

namespace content {
namespace {

using engine::Color;

// Each row follows the field order of Palette, with the three plain numbers last: intensity,
// elevation, bearing. The meadow sun has strength 1.05 and stands 32 degrees up at bearing 30.
const std::array<Palette, 10> kPalettes = {{
    {"meadow", Color(0.33f, 0.7f, 0.28f), Color(0.62f, 0.8f, 0.36f), Color(0.3f, 0.55f, 0.32f),
     Color(0.42f, 0.7f, 0.95f), Color(1.0f, 0.96f, 0.88f), 1.05f, 32.0f, 30.0f},
    {"farm", Color(0.45f, 0.68f, 0.3f), Color(0.72f, 0.76f, 0.38f), Color(0.4f, 0.55f, 0.34f),
     Color(0.46f, 0.72f, 0.94f), Color(1.0f, 0.95f, 0.85f), 1.05f, 55.0f, 60.0f},
    {"valley", Color(0.26f, 0.6f, 0.3f), Color(0.5f, 0.62f, 0.4f), Color(0.3f, 0.45f, 0.42f),
     Color(0.4f, 0.66f, 0.92f), Color(1.0f, 0.97f, 0.9f), 1.0f, 34.0f, 120.0f},
    {"coast", Color(0.86f, 0.8f, 0.58f), Color(0.45f, 0.7f, 0.35f), Color(0.42f, 0.6f, 0.6f),
     Color(0.38f, 0.68f, 0.98f), Color(1.0f, 0.98f, 0.92f), 1.1f, 60.0f, 200.0f},
    {"autumn", Color(0.62f, 0.52f, 0.24f), Color(0.78f, 0.46f, 0.2f), Color(0.55f, 0.42f, 0.3f),
     Color(0.55f, 0.7f, 0.88f), Color(1.0f, 0.88f, 0.7f), 1.0f, 28.0f, 230.0f},
    {"desert", Color(0.88f, 0.7f, 0.45f), Color(0.8f, 0.5f, 0.3f), Color(0.75f, 0.55f, 0.42f),
     Color(0.55f, 0.72f, 0.92f), Color(1.0f, 0.93f, 0.8f), 1.2f, 65.0f, 160.0f},
    {"snow", Color(0.86f, 0.87f, 0.88f), Color(0.8f, 0.82f, 0.86f), Color(0.7f, 0.76f, 0.86f),
     Color(0.3f, 0.55f, 0.92f), Color(1.0f, 0.96f, 0.9f), 1.0f, 36.0f, 100.0f},
    {"town", Color(0.4f, 0.66f, 0.32f), Color(0.58f, 0.7f, 0.4f), Color(0.42f, 0.5f, 0.5f),
     Color(0.45f, 0.68f, 0.9f), Color(1.0f, 0.95f, 0.86f), 1.05f, 34.0f, 300.0f},
    {"sunset", Color(0.52f, 0.58f, 0.3f), Color(0.78f, 0.6f, 0.34f), Color(0.5f, 0.36f, 0.4f),
     Color(0.95f, 0.6f, 0.45f), Color(1.0f, 0.72f, 0.48f), 1.15f, 20.0f, 260.0f},
    {"dusk", Color(0.28f, 0.44f, 0.32f), Color(0.42f, 0.5f, 0.42f), Color(0.25f, 0.28f, 0.4f),
     Color(0.3f, 0.36f, 0.62f), Color(0.8f, 0.76f, 1.0f), 0.9f, 16.0f, 80.0f},
}};

}  // namespace

// The match is exact, so "Meadow" finds nothing.
const Palette* PaletteNamed(std::string_view name) {
    for (const Palette& palette : kPalettes)
        if (palette.name == name) return &palette;
    return nullptr;
}

// The first row, meadow, is the default, so reordering the table changes it.
const Palette& DefaultPalette() {
    return kPalettes.front();
}

}  // namespace content

#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "platform/render/gl/GlFontAtlas.h"

namespace tools {

// Bakes the game's character set from a TrueType font into a distance atlas, with the settings
// the text shader is written for (GlFontAtlas::kBasePixels and the rest). Nothing, with a
// message, for bytes that are not a usable font.
std::optional<engine::GlFontAtlas> BakeFontAtlas(std::span<const uint8_t> ttf, std::string& error);

// A C++ source that defines engine::BuiltInFontAtlas() as these bytes; `origin` names the font
// in its opening comment.
std::string AtlasSource(std::span<const uint8_t> atlasBytes, std::string_view origin);

}  // namespace tools

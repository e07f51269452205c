#pragma once

#include <string_view>

// The game's own version, written into every replay: a run recorded by another version may
// fly differently, and a check says so.
inline constexpr std::string_view kGameVersion = "1.0.0";

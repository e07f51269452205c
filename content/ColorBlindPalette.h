#pragma once

#include "platform/math/Color.h"

namespace content::colorblind {

// The colour-blind-safe scheme's colours, taken from the Okabe–Ito set, which stays apart under
// protanopia, deuteranopia and tritanopia. Colour is never the only cue: the drop zones are
// ringed, the shop's zone chequered, the diamonds faceted in white, the warnings carry icons.
// tests/content/ColorBlindSchemeTest checks these pairs under simulations of the three kinds.

// Drop zones, their columns of light and the marker on the way to them: amber.
inline const engine::Color kTarget{1.0f, 0.75f, 0.0f, 1.0f};
// The shop's zone, its columns and the marker on the way back: blue.
inline const engine::Color kShop{0.0f, 0.45f, 0.7f, 1.0f};
// The second colour of every pattern.
inline const engine::Color kPattern{1.0f, 1.0f, 1.0f, 1.0f};
// How opaque the zones are drawn (the usual look uses 0.28): strong enough to stand out of the
// grass for every kind of colour vision.
inline constexpr float kZoneAlpha = 0.45f;
inline constexpr float kColumnAlpha = 0.7f;

inline const engine::Color kStar{0.94f, 0.89f, 0.26f, 1.0f};     // yellow
inline const engine::Color kDiamond{0.34f, 0.71f, 0.91f, 1.0f};  // sky blue, with white facets
// Both warning banners, each with its own icon and words: a hazard yellow with dark words, far
// from every dark plate of the HUD over any sky and from the sunset's orange alike.
inline const engine::Color kWarning{1.0f, 0.9f, 0.2f, 0.95f};
inline const engine::Color kWarningWords{0.1f, 0.1f, 0.1f, 1.0f};

}  // namespace content::colorblind

#pragma once

#include <string>

#include "platform/math/Color.h"

namespace testsupport {

// How a colour looks to someone with one of the common kinds of colour-blindness, and how far
// apart two colours look. The simulation is Machado, Oliveira and Fernandes (2009) at full
// severity: one 3x3 matrix per kind applied to linear RGB, then back to sRGB and clamped. The
// distance is CIEDE2000 in CIELAB under D65; a difference of about 2 is just noticeable,
// beyond 10 two colours read as different ones at a glance.
enum class Vision { Normal, Protanopia, Deuteranopia, Tritanopia };

std::string VisionName(Vision vision);
// An sRGB colour (0..1, alpha ignored) as it looks with the given vision.
engine::Color Simulate(engine::Color srgb, Vision vision);
// CIEDE2000 between two sRGB colours, and between two CIELAB colours (L, a, b).
float DeltaE2000(engine::Color a, engine::Color b);
float DeltaE2000Lab(const float first[3], const float second[3]);
// The contrast ratio of two sRGB colours' luminances, (L1 + 0.05) / (L2 + 0.05), 1..21.
float LuminanceContrast(engine::Color a, engine::Color b);
// `top` with its alpha laid over an opaque `under`, in sRGB as the renderer blends.
engine::Color Over(engine::Color top, engine::Color under);

}  // namespace testsupport

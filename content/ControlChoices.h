#pragma once

#include <string>

#include "content/UiBuilder.h"

namespace engine {
class GameObject;
class Toggle;
}  // namespace engine

namespace content {

// A choice on a settings panel: its label on the left, its box on the right, and the whole row
// a target for the finger (kRowHeight canvas units: more than 44 CSS pixels on a phone held
// sideways).
inline constexpr float kRowHeight = 76.0f;
inline constexpr float kRowGap = 10.0f;
engine::Toggle& ChoiceRow(const std::string& name, engine::GameObject& parent, const UiRect& rect,
                          const std::string& label);

// The steering choices, stacked from `top` below the area's top edge in rows `width` wide: the
// desktop ones ("DesktopChoices") or the touch ones ("TouchChoices"), whichever the platform
// uses. Their ControlsSetting sits on `host`, so each time the host opens it shows the stored
// choices.
void BuildControlChoices(engine::GameObject& host, engine::GameObject& area, float top, float width);

}  // namespace content

#pragma once

#include <initializer_list>

namespace engine {
class GameObject;
class Selectable;
class SelectionScope;
}  // namespace engine

namespace content {

// Makes `screen` a screen that keys and the gamepad can work (see engine::FocusNavigation):
// the focus starts on the first shown control of `first` and the back key clicks `back`, when
// given.
engine::SelectionScope& FocusScreen(engine::GameObject& screen,
                                    std::initializer_list<engine::Selectable*> first,
                                    engine::Selectable* back = nullptr);

}  // namespace content

/*
 * Asks the platform layer to quit the application when activated.
 */
#include "menus/ExitButton.h"

#include "platform/core/Application.h"

namespace Vantor {

void ExitButton::Activate() {
    engine::Application::Quit();
}

}  // namespace Vantor

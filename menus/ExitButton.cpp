/*
 * Quits the application on request and tells whether quitting can be offered.
 */
#include "menus/ExitButton.h"

#include "platform/core/Application.h"

namespace Vantor {

bool ExitButton::Offered() {
    return !engine::Application::isBrowser();
}

void ExitButton::Activate() {
    engine::Application::Quit();
}

}  // namespace Vantor

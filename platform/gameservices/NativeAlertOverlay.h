#pragma once

#include <functional>
#include <string>

#include "platform/core/Component.h"

namespace engine {

// A modal alert with a title, a message and one button ("Native Alert Button").
class NativeAlertOverlay : public Component {
public:
    static NativeAlertOverlay* Open(const std::string& title, const std::string& message,
                                    const std::string& button,
                                    std::function<void(const std::string& pressed)> onClosed);

    const std::string& title() const { return _title; }
    const std::string& message() const { return _message; }
    const std::string& button() const { return _button; }

    // The button: closes the alert.
    void Press();

private:
    std::string _title, _message, _button;
    std::function<void(const std::string&)> _onClosed;
    bool _closed = false;
};

}  // namespace engine

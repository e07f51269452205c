#pragma once

#include <string>

#include "platform/core/Component.h"

// Loads a scene by name at once.
class LoadSceneButton : public engine::Component {
public:
    std::string sceneName;

    virtual void OnClick();
};

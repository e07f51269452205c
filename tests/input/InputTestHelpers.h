#pragma once

#include <string>

#include "platform/input/InputConfig.h"
#include "platform/input/InputDevice.h"
#include "tests/support/EngineFixture.h"

namespace inputtest {

// An engine whose device uses exactly the given bindings, whatever file the working directory holds.
class InputTest : public testsupport::EngineTest {
protected:
    InputTest() { device().SetConfig(engine::InputConfig::Defaults()); }

    engine::InputDevice& device() { return engine().System<engine::InputDevice>(); }
    void Bind(engine::InputConfig config) { device().SetConfig(std::move(config)); }
    void Press(engine::KeyCode key) { device().SetKey(key, true); }
    void Release(engine::KeyCode key) { device().SetKey(key, false); }
    // Every error line of the log, in order.
    std::vector<std::string> Errors() {
        std::vector<std::string> errors;
        for (const auto& line : log().Lines()) {
            if (line.level == engine::LogLevel::Error) errors.push_back(line.text);
        }
        return errors;
    }
};

}  // namespace inputtest

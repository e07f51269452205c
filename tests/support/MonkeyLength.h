#pragma once

#include <cstdlib>

namespace testsupport {

// How long the monkeys play, in seconds of real time, when SKYPARCEL_MONKEY_SECONDS asks for a
// long run (`make monkey`); 0 for the brief run of the normal suite.
inline float MonkeySeconds() {
    const char* text = std::getenv("SKYPARCEL_MONKEY_SECONDS");
    if (!text) return 0.0f;
    const float seconds = std::strtof(text, nullptr);
    return seconds > 0.0f ? seconds : 0.0f;
}

}  // namespace testsupport

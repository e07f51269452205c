#pragma once

#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <string>

// A number as the managers' logs print it: the shortest text that reads back to the same
// value, without trailing zeros ("10", "75", "0.5").
inline std::string NumberText(double value) {
    char buffer[64];
#if defined(__EMSCRIPTEN__)
    // Emscripten's libc++ has no floating-point to_chars: the fewest digits that read back.
    for (int digits = 1; digits <= 17; ++digits) {
        std::snprintf(buffer, sizeof buffer, "%.*g", digits, value);
        if (std::strtod(buffer, nullptr) == value) break;
    }
    return buffer;
#else
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
#endif
}

#pragma once

#include <charconv>
#include <string>

// A number as the managers' logs print it: the shortest text that reads back to the same
// value, without trailing zeros ("10", "75", "0.5").
inline std::string NumberText(double value) {
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

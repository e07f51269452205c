#pragma once

#include <cstddef>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// Reading the game's files from disk without ever hanging, crashing or reading without end.
enum class FileStatus { Ok, Missing, NotRegular, Failed, TooLarge };
struct FileText {
    FileStatus status = FileStatus::Missing;
    std::string text;
    std::string problem;  // why it is not Ok: "not found", "is a folder, not a regular file", ...
};

// Every data file of the game is far smaller than this.
constexpr std::size_t kMaxDataFileBytes = 4u << 20;

// The whole content of a regular file. A folder, pipe or device is refused before it is opened
// (and a pipe swapped in afterwards cannot block the open); a symbolic link is followed unless
// followLinks is off, in which case it is NotRegular.
FileText ReadRegularFile(const std::string& path, std::size_t maxBytes = kMaxDataFileBytes,
                         bool followLinks = true);

// Parses JSON text and never throws. Stricter than the library's defaults: an object that
// repeats a key, nesting deeper than kMaxJsonDepth and a number beyond the range of a double
// are errors too. On failure returns nothing, with the reason in `problem`: "not valid JSON: "
// and the parser's message (with line and column) for broken text, else what was refused.
constexpr int kMaxJsonDepth = 32;
std::optional<nlohmann::json> ParseJson(std::string_view text, std::string& problem);

}  // namespace engine

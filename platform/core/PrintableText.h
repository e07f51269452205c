#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace engine {

// Text from a file the game did not write itself (a damaged save, a broken level), made safe
// for the log and the terminal: well-formed UTF-8 stays as it is; control bytes, bytes that
// are no UTF-8 and the backslash are written as escapes ("\x1b", "\xff", "\\"), so nothing
// from the file can move the cursor, recolour the terminal or forge a log line.
std::string PrintableText(std::string_view text);

// The length of the well-formed UTF-8 sequence of two or more bytes starting at `at` (no
// overlong form, no surrogate, nothing beyond U+10FFFF), or 0 when none starts there.
std::size_t Utf8SequenceAt(std::string_view text, std::size_t at);

}  // namespace engine

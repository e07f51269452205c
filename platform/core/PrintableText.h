#pragma once

#include <string>
#include <string_view>

namespace engine {

// Text from a file the game did not write itself (a damaged save, a broken level), made safe
// for the log and the terminal: well-formed UTF-8 stays as it is; control bytes, bytes that
// are no UTF-8 and the backslash are written as escapes ("\x1b", "\xff", "\\"), so nothing
// from the file can move the cursor, recolour the terminal or forge a log line.
std::string PrintableText(std::string_view text);

}  // namespace engine

// Random bytes as an input bindings file: never a crash or an exception, and bindings that load
// are written and read back the same.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/input/InputConfig.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::vector<std::string> errors;
    const std::string text(reinterpret_cast<const char*>(data), size);
    const auto config = engine::InputConfig::Parse(text, "fuzz.json", errors);
    if (!config) {
        if (errors.empty()) std::abort();
        return 0;
    }
    if (config->axes.size() > engine::InputConfig::kMaxAxes) std::abort();
    const auto again = engine::InputConfig::Parse(config->ToJson(), "written", errors);
    if (!again || !(*again == *config)) std::abort();
    return 0;
}

// Random bytes as a preference file: never a crash; a refusal says why.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/prefs/PreferenceStore.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    engine::PreferenceStore::Entries entries;
    std::string problem;
    if (!engine::PreferenceStore::Parse(std::string_view(reinterpret_cast<const char*>(data), size), entries,
                                        problem) &&
        (problem.empty() || !entries.empty()))
        std::abort();
    return 0;
}

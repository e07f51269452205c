// Random bytes as a font atlas: never a crash; a refusal says why. The bytes are also tried with
// a checksum of their own appended, so the reader's checks behind the checksum get exercised.
#include <cstdint>
#include <cstdlib>
#include <span>
#include <string>
#include <vector>

#include "platform/render/gl/GlFontAtlas.h"

namespace {

void Check(std::span<const std::uint8_t> bytes) {
    std::string problem;
    const auto atlas = engine::GlFontAtlas::Parse(bytes, problem);
    if (!atlas && problem.empty()) std::abort();
    if (atlas && atlas->pixels.size() != static_cast<size_t>(atlas->width) * atlas->height) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Check({data, size});
    std::vector<std::uint8_t> sealed(data, data + size);
    std::uint32_t hash = 2166136261u;
    for (std::uint8_t b : sealed) hash = (hash ^ b) * 16777619u;
    for (int shift = 0; shift < 32; shift += 8) sealed.push_back(static_cast<std::uint8_t>(hash >> shift));
    Check(sealed);
    return 0;
}

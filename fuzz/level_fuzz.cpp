// Random bytes as a level file: never a crash, and whatever loads keeps within the limits.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "content/LevelLayout.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string error;
    const auto layout =
        content::ParseLevelLayout(std::string(reinterpret_cast<const char*>(data), size), "fuzz.json", error);
    if (!layout) {
        if (error.empty()) std::abort();  // a refusal always says why
        return 0;
    }
    using content::LevelLayout;
    if (layout->targets.empty() || layout->targets.size() > LevelLayout::kMaxTargets ||
        layout->pickups.size() > LevelLayout::kMaxPickups ||
        layout->flocks.size() > LevelLayout::kMaxFlocks || layout->bounds.empty() ||
        layout->bounds.size() > LevelLayout::kMaxBounds)
        std::abort();
    // Every pickup that loads is one the run tracker counts.
    for (const auto& pickup : layout->pickups)
        if (pickup.type != Vantor::kPickupStar && pickup.type != Vantor::kPickupDiamond) std::abort();
    return 0;
}

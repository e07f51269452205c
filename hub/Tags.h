#pragma once

namespace Vantor {

// Tag names the level components compare against.
class Tags {
public:
    static constexpr const char* TakeOffPlatform = "TakeOffPlatform";
    static constexpr const char* Player = "Player";
};

}  // namespace Vantor

#pragma once

#include <string_view>

namespace Vantor {

// The player's progress as read from the preference store, every number within what the game
// itself can write: a save edited by hand, damaged in a way its checksum cannot see, or written
// by a version with other rules never gives a negative score, more than three stars or a sum
// that overflows. A value outside its range is taken at the nearest bound and logged.
class StoredProgress {
public:
    // Far above what any level can give (50 deliveries and 200 diamonds make 150 000), and small
    // enough that all levels' scores together stay far below the largest int.
    static constexpr int kMaxLevelScore = 1'000'000;
    static constexpr int kMaxStars = 3;
    // The star and diamond counters count up over every run; they stop here.
    static constexpr int kMaxCounter = 999'999'999;

    static int LevelScore(int levelIndex);
    static int LevelStars(int levelIndex);
    // A pickup kind's running count, saved under its key (see PickupKindRow::totalKey).
    static int Counter(std::string_view key);
    // The sum of the level scores of every level of the game (the hub's level count).
    static int TotalScore();
    // One more on a counter, stopping at kMaxCounter.
    static int CountOneMore(int counter);
};

}  // namespace Vantor

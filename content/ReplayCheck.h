#pragma once

#include <string>

#include "content/GameData.h"
#include "platform/replay/Replay.h"

namespace content {

// A recording flown again on a game of its own, as fast as it goes, to see whether it comes to
// the result it claims.
struct ReplayCheck {
    bool ended = false;       // the flight came to an end (of any kind)
    bool asRecorded = false;  // ... the recorded one, to the bit
    engine::ReplayResult flown;
    std::string problem;  // what differs or what stopped the flight, when not as recorded
};

// Flies `replay` on a new engine made from `data`. The preference store must be open, on a
// file of its own: the flight writes the recorded settings into it.
ReplayCheck CheckReplay(const GameData& data, const engine::Replay& replay);

// Writes the last run kept beside the preference file to `file`. False with the reason when
// there is none or it cannot be written; else `message` says what was written.
bool ExportLastRun(const std::string& prefsFile, const std::string& file, std::string& message);

// "level 3, score 4200, stars 3, time 88.4 s, lives left 3, completed"
std::string DescribeResult(int level, const engine::ReplayResult& result);
// The check's report: the recorded result, the flown one and the verdict, one line each.
std::string DescribeCheck(const engine::Replay& replay, const ReplayCheck& check);

}  // namespace content

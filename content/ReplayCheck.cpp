/*
 * Flies a recording on a fresh engine and puts the outcome into words; it also exports the last
 * kept run. CheckReplay leaves the flying and the comparison to ReplayPilot and copies its answers
 * into a plain struct that outlives the engine. DescribeCheck builds its report from that struct
 * and the recording.
 */
#include "content/ReplayCheck.h"

#include <cstdio>

#include "content/Boot.h"
#include "content/ReplayPilot.h"
#include "hub/GameVersion.h"
#include "platform/replay/ReplayCodec.h"
#include "platform/replay/RunStore.h"

namespace content {

ReplayCheck CheckReplay(const GameData& data, const engine::Replay& replay) {
    ReplayCheck check;
    // Any seed: the run takes the recorded one at PLAY.
    std::unique_ptr<engine::Engine> game = CreateEngine(1, data, replay.mobile);
    StartGame(*game, data);
    {
        // The pilot keeps a reference to the engine, and its destructor writes the earlier
        // settings back through it, so it has to go before `game` does.
        ReplayPilot pilot(*game, replay);
        pilot.FlyToTheEnd();
        // A flight that stops short of the recorded frames can still have a result, so `ended` may
        // be true while `asRecorded` is false.
        check.ended = pilot.flown().has_value();
        if (check.ended) check.flown = *pilot.flown();
        check.asRecorded = pilot.EndsAsRecorded();
        if (!check.asRecorded) check.problem = pilot.Differences();
    }
    return check;
}

bool ExportLastRun(const std::string& prefsFile, const std::string& file, std::string& message) {
    const engine::RunStore store(engine::RunStore::FolderBeside(prefsFile));
    const auto last = store.Last();
    if (!last) {
        message = "no run to export: none is kept in " + store.folder();
        return false;
    }
    if (!engine::ReplayCodec::WriteFile(file, *last, message)) return false;
    message = "wrote the last run (" + DescribeResult(last->level, last->result) + ") to " + file;
    return true;
}

std::string DescribeResult(int level, const engine::ReplayResult& result) {
    char text[160];
    // Levels count from 0 in the data and from 1 in the text: 2 reads "level 3".
    std::snprintf(text, sizeof text, "level %d, score %d, stars %d, time %.2f s, lives left %d, %s",
                  level + 1, result.score, result.stars, static_cast<double>(result.seconds),
                  result.livesLeft, engine::ReplayEndName(result.end));
    return text;
}

std::string DescribeCheck(const engine::Replay& replay, const ReplayCheck& check) {
    char pose[40];
    // Zero-padded to 16 digits, so the two poses can be compared by eye.
    std::snprintf(pose, sizeof pose, "%016llx", static_cast<unsigned long long>(replay.result.poseHash));
    std::string out =
        "recorded:    " + DescribeResult(replay.level, replay.result) + ", final pose " + pose + "\n";
    if (check.ended) {
        std::snprintf(pose, sizeof pose, "%016llx", static_cast<unsigned long long>(check.flown.poseHash));
        out += "flown again: " + DescribeResult(replay.level, check.flown) + ", final pose " + pose + "\n";
    }
    out += check.asRecorded ? "ends as recorded: yes\n" : "ends as recorded: NO (" + check.problem + ")\n";
    // The version is mentioned only beside a failed check, as a possible cause, and only when the
    // recording names one.
    if (!check.asRecorded && !replay.gameVersion.empty() && replay.gameVersion != kGameVersion)
        out += "the recording was made by version " + replay.gameVersion + " of the game, this is " +
               std::string(kGameVersion) + "\n";
    return out;
}

}  // namespace content

#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/prefs/SaveFile.h"

namespace engine {

// The local game services' record: each leaderboard's best score per player and each
// achievement's progress, in a file of its own beside the preferences. Every change is
// written at once (see SaveFile), so a crash keeps the old or the new record. A file that
// cannot be read is moved aside with an error in the log and the generation before it
// restored; a path that is no regular file,
// a record another running game holds, one made by a newer version of the game and one the
// game may not read are never written. Names and identifiers are kept
// as UTF-8: bytes that are not (a Latin-1 user name) are read as Latin-1.
class LocalLeaderboard {
public:
    struct Entry {
        std::string player;
        std::int64_t score = 0;
    };

    using Boards = std::map<std::string, std::vector<Entry>>;
    using Achievements = std::map<std::string, double>;

    explicit LocalLeaderboard(std::string path);

    // The text of a record file; false (outputs untouched) with the problem when it is none.
    static bool Parse(std::string_view text, Boards& boards, Achievements& achievements,
                      std::string& problem);

    // leaderboard.json in the folder of the preference file.
    static std::string DefaultPath();

    // Keeps the better of the player's stored and new score. False when the file could
    // not be written (the record in memory is updated anyway).
    bool Submit(const std::string& leaderboardId, const std::string& player, std::int64_t score);
    // Best first; equal scores in the order their players first reported.
    std::vector<Entry> Entries(const std::string& leaderboardId) const;

    // Progress never goes back; it is a percentage from 0 to 100.
    bool ReportProgress(const std::string& achievementId, double percentage);
    double Progress(const std::string& achievementId) const;

    const std::string& Path() const { return _path; }
    bool SavingEnabled() const { return !_savingOff; }
    // Why the record is not being kept, in the player's words; empty while it is.
    std::string SaveProblem() const;
    // Writes the record again after a failed write, or once the game that held it has quit
    // (keeping what that game recorded); true when it is on disk.
    bool Retry();
    void Load();

private:
    bool Save();
    // A record that cannot be read: moved aside, and the generation before it restored if good.
    void Damaged(const std::string& problem);
    void MoveAside(const std::string& problem);
    // The better of a player's stored and new score in rows; false when nothing changed.
    static bool Keep(std::vector<Entry>& rows, const std::string& player, std::int64_t score);

    std::string _path;
    SaveFile _file;
    bool _savingOff = false;
    bool _lockedOut = false;    // another running game holds the record
    std::string _problem;       // why saving is off for the run
    std::string _writeProblem;  // the last failed write's, until a write succeeds
    Boards _boards;
    Achievements _achievements;
};

}  // namespace engine

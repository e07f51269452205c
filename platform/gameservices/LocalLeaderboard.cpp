/*
 * Keeps each player's best score per leaderboard and the highest progress per achievement in
 * memory, and mirrors them to one JSON file. Load fills the maps at construction and, for a
 * damaged file, falls back on the previous record. Submit and ReportProgress change the maps first
 * and then have Save write the whole record, so a failed write loses nothing while the game runs.
 * _savingOff blocks writing, while _writeProblem remembers a failed write that Retry can repeat.
 * Texts pass through AsUtf8 on the way in and on lookup, so the same name finds the same entry.
 */
#include "platform/gameservices/LocalLeaderboard.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <set>
#include <stdexcept>

#include "platform/core/DataFile.h"
#include "platform/core/Log.h"
#include "platform/core/PrintableText.h"
#include "platform/prefs/PlayerPrefs.h"

namespace engine {
namespace {

// Save writes this number and Parse accepts no other. If it is raised, Parse must go on reading
// the lower number, or existing files are treated as damaged and moved aside.
constexpr int kFormat = 1;

// Every byte that does not start a well-formed UTF-8 sequence is taken as a Latin-1
// character, which is what such a byte in a user name almost always is.
std::string AsUtf8(const std::string& text) {
    // Well-formed UTF-8 comes out unchanged, so converting a text a second time does no harm.
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        const std::size_t length = lead < 0x80 ? 1 : Utf8SequenceAt(text, i);
        if (length > 0) {
            out.append(text, i, length);
            i += length;
        } else {
            // The Latin-1 character becomes its two-byte form: 0xE9 gives 0xC0 | 3 = 0xC3, then
            // 0x80 | 0x29 = 0xA9.
            out += static_cast<char>(0xC0 | (lead >> 6));
            out += static_cast<char>(0x80 | (lead & 0x3F));
            i += 1;
        }
    }
    return out;
}

// The parser holds non-negative whole numbers as unsigned, so the upper bound is checked for those
// alone; negative scores are let through. 12.0 is refused, as it is read as a floating-point
// number.
std::int64_t ReadScore(const nlohmann::json& value) {
    // A whole number that fits: 1e300 or 2^63 would not convert to a score without harm.
    if (!value.is_number_integer() ||
        (value.is_number_unsigned() && value.get<std::uint64_t>() > std::uint64_t{INT64_MAX}))
        throw std::invalid_argument("a score is not a whole number of at most 19 digits");
    return value.get<std::int64_t>();
}

// Both ends are allowed: 0 and 100 pass, 100.5 throws. Parse catches the exception and turns it
// into its problem text.
double ReadPercentage(const nlohmann::json& value) {
    if (!value.is_number() || !(value.get<double>() >= 0.0 && value.get<double>() <= 100.0))
        throw std::invalid_argument("an achievement's progress is not a percentage from 0 to 100");
    return value.get<double>();
}

// The format a record names, or 0 when it names none.
int FormatOf(std::string_view text) {
    // The reason for a failure is dropped here because Parse reads the same text again and reports
    // it.
    std::string ignored;
    const auto json = ParseJson(text, ignored);
    if (!json || !json->is_object()) return 0;
    const auto format = json->find("format");
    if (format == json->end() || !format->is_number_integer()) return 0;
    const auto value = format->get<std::int64_t>();
    // A number too big for an int also counts as none, so the cast cannot alter it; Parse then
    // refuses the record as an unknown format.
    return value > 0 && value < INT_MAX ? static_cast<int>(value) : 0;
}

}  // namespace

// _file is built from _path, so _path must be declared before it in the class.
LocalLeaderboard::LocalLeaderboard(std::string path) : _path(std::move(path)), _file(_path) {
    Load();
}

// Preferences at "data/prefs" give "data/leaderboard.json".
std::string LocalLeaderboard::DefaultPath() {
    const std::filesystem::path prefs(PlayerPrefs::Store().Path());
    return (prefs.parent_path() / "leaderboard.json").string();
}

void LocalLeaderboard::Load() {
    _boards.clear();
    _achievements.clear();
    _savingOff = false;
    _problem.clear();
    _lockedOut = false;
    // Loading goes on after this, so the recorded scores can still be shown; new ones stay in
    // memory until Retry gets the lock.
    if (!_file.writable()) {
        _savingOff = true;
        _lockedOut = true;
        _problem = "another copy of the game is using the leaderboard";
        Log::Error("Local leaderboard '" + _path + "' is in use by another running game; saving is off");
    }
    FileText read = _file.Read();
    switch (read.status) {
        case FileStatus::Missing:
            return;  // nothing recorded yet
        case FileStatus::NotRegular:
            _savingOff = true;
            _problem = "the leaderboard is not a regular file";
            Log::Error("Local leaderboard '" + _path + "' " + read.problem +
                       "; started empty, saving is off");
            return;
        case FileStatus::Failed:
            // A file that may not be read is not known to be damaged, so it is not moved aside as
            // the other failures are.
            if (_file.readDenied()) {
                _savingOff = true;
                _problem = "the leaderboard cannot be read (no permission)";
                Log::Error("Local leaderboard '" + _path + "' " + read.problem +
                           "; left as it is, started empty, saving is off");
                return;
            }
            return Damaged(read.problem);
        case FileStatus::TooLarge:
            return Damaged(read.problem);
        case FileStatus::Ok:
            break;
    }
    if (const int format = FormatOf(read.text); format > kFormat) {
        // A later version's record is kept for that version, never replaced by this one's.
        _savingOff = true;
        _problem = "the leaderboard was made by a newer version of the game";
        Log::Error("Local leaderboard '" + _path + "' was made by a newer version of the game (format " +
                   std::to_string(format) + "); left as it is, started empty, saving is off");
        return;
    }
    std::string problem;
    // The text is handed on only after Parse has finished, since Parse works on a view into it.
    if (Parse(read.text, _boards, _achievements, problem)) {
        _file.KnownGood(std::move(read.text));
    } else {
        Damaged(problem);
    }
}

void LocalLeaderboard::Damaged(const std::string& problem) {
    // Comes before the Save below, which writes to the same path, so that the damaged file can be
    // kept under another name.
    MoveAside(problem);
    // The generation the last write replaced is the newest good record there is.
    FileText previous = _file.ReadPrevious();
    Boards boards;
    Achievements achievements;
    std::string ignored;
    // Parsed into local maps; if the previous record is no good either, the boards stay empty as
    // Load left them.
    if (previous.status != FileStatus::Ok || FormatOf(previous.text) != kFormat ||
        !Parse(previous.text, boards, achievements, ignored))
        return;
    _boards = std::move(boards);
    _achievements = std::move(achievements);
    Log::Error("Local leaderboard '" + _path + "': restored the previous record from '" +
               _file.previousPath() + "'");
    _file.KnownGood(std::move(previous.text));
    // Puts the restored record back at the main path at once. With saving off this does nothing,
    // and the restored scores live in memory only.
    Save();
}

// Reads into maps of its own and hands them over at the very end, so on any failure the caller's
// maps are untouched and problem says why. A missing "leaderboards" or "achievements" throws from
// at() and ends up in the same place.
bool LocalLeaderboard::Parse(std::string_view text, Boards& boards, Achievements& achievements,
                             std::string& problem) {
    const auto json = ParseJson(text, problem);
    if (!json) return false;
    Boards readBoards;
    Achievements readAchievements;
    try {
        const auto format = json->is_object() ? json->find("format") : json->end();
        if (format == json->end() || !format->is_number_integer() || *format != kFormat) {
            problem = "unknown format";
            return false;
        }
        for (const auto& [id, rows] : json->at("leaderboards").items()) {
            if (!rows.is_array()) throw std::invalid_argument("a leaderboard is not a list");
            auto& board = readBoards[AsUtf8(id)];
            // Names are compared after conversion. One row per player is a rule Keep relies on, as
            // it updates the first match it finds.
            std::set<std::string> players;
            for (const auto& row : rows) {
                const std::string player = AsUtf8(row.at("player").get<std::string>());
                if (!players.insert(player).second)
                    throw std::invalid_argument("a player appears twice on one leaderboard");
                board.push_back({player, ReadScore(row.at("score"))});
            }
        }
        for (const auto& [id, value] : json->at("achievements").items())
            readAchievements[AsUtf8(id)] = ReadPercentage(value);
    } catch (const nlohmann::json::exception& error) {
        problem = error.what();
        return false;
    } catch (const std::invalid_argument& error) {
        problem = error.what();
        return false;
    }
    boards = std::move(readBoards);
    achievements = std::move(readAchievements);
    return true;
}

void LocalLeaderboard::MoveAside(const std::string& damage) {
    const std::string problem = PrintableText(damage);
    // The file may belong to another running game, so it stays where it is and the damage is only
    // logged.
    if (_savingOff) {
        Log::Error("Local leaderboard '" + _path + "' could not be read (" + problem + "); started empty");
        return;
    }
    std::string aside, failure;
    if (_file.MoveAside("damaged", aside, failure)) {
        Log::Error("Local leaderboard '" + _path + "' could not be read (" + problem + "); moved to '" +
                   aside + "' and started empty");
    } else {
        Log::Error("Local leaderboard '" + _path + "' could not be read (" + problem +
                   "); could not move it aside (" + failure + "), started empty");
    }
}

bool LocalLeaderboard::Submit(const std::string& leaderboardId, const std::string& player,
                              std::int64_t score) {
    // Keep changes the map even when the save then fails, so false means the score is held in
    // memory but not in the file.
    if (!Keep(_boards[AsUtf8(leaderboardId)], AsUtf8(player), score)) return true;  // nothing changed
    return Save();
}

std::vector<LocalLeaderboard::Entry> LocalLeaderboard::Entries(const std::string& leaderboardId) const {
    auto found = _boards.find(AsUtf8(leaderboardId));
    if (found == _boards.end()) return {};
    std::vector<Entry> rows = found->second;
    // Sorts a copy, so the stored order stays. Being stable, it leaves equal scores in the order
    // the players were first recorded.
    std::stable_sort(rows.begin(), rows.end(),
                     [](const Entry& a, const Entry& b) { return a.score > b.score; });
    return rows;
}

bool LocalLeaderboard::ReportProgress(const std::string& achievementId, double percentage) {
    if (!(percentage >= 0.0)) return true;  // NaN or below zero: no progress
    // An unknown achievement is entered here at 0. A report of 0 then changes nothing and causes
    // no write, while 120 is cut to 100 and stored.
    double& stored = _achievements[AsUtf8(achievementId)];
    percentage = std::min(percentage, 100.0);
    if (percentage <= stored) return true;
    stored = percentage;
    return Save();
}

double LocalLeaderboard::Progress(const std::string& achievementId) const {
    auto found = _achievements.find(AsUtf8(achievementId));
    return found == _achievements.end() ? 0.0 : found->second;
}

std::string LocalLeaderboard::SaveProblem() const {
    // The reason saving is off comes first, as it outlasts any single failed write.
    return _problem.empty() ? _writeProblem : _problem;
}

bool LocalLeaderboard::Retry() {
    if (_lockedOut && _file.TryLockAgain()) {
        // The other game has quit: what it recorded is kept, with this game's better scores on top.
        FileText read = _file.Read();
        Boards boards;
        Achievements achievements;
        std::string problem;
        if (read.status == FileStatus::Ok && FormatOf(read.text) <= kFormat &&
            Parse(read.text, boards, achievements, problem)) {
            // Ann with 900 in the file and 1200 here keeps 1200; a player found only in the file
            // is added. Achievements likewise take the higher value.
            for (auto& [id, rows] : boards) {
                for (const Entry& row : rows) Keep(_boards[id], row.player, row.score);
            }
            for (const auto& [id, value] : achievements)
                _achievements[id] = std::max(_achievements[id], value);
            _file.KnownGood(std::move(read.text));
        }
        // Cleared before Save, which returns at once while _savingOff is set.
        _lockedOut = false;
        _savingOff = false;
        _problem.clear();
        return Save();
    }
    // Saving that is off for any reason but the lock is not tried again here.
    if (_savingOff) return false;
    // With no failed write outstanding there is nothing to repeat, so this is true without
    // touching the file.
    return _writeProblem.empty() || Save();
}

// Tells whether the rows changed, so callers can skip a write. A player's first score is taken
// whatever its value, even below zero; after that 1200 replaces 900, but a second 1200 returns
// false.
bool LocalLeaderboard::Keep(std::vector<Entry>& rows, const std::string& player, std::int64_t score) {
    auto it = std::find_if(rows.begin(), rows.end(), [&](const Entry& e) { return e.player == player; });
    if (it == rows.end()) {
        rows.push_back({player, score});
    } else if (score > it->score) {
        it->score = score;
    } else {
        return false;
    }
    return true;
}

bool LocalLeaderboard::Save() {
    if (_savingOff) return false;
    nlohmann::json json;
    json["format"] = kFormat;
    json["leaderboards"] = nlohmann::json::object();
    for (const auto& [id, rows] : _boards) {
        auto& out = json["leaderboards"][id];
        // Made an array even when there are no rows: left as null, it would be refused by Parse as
        // not a list.
        out = nlohmann::json::array();
        for (const Entry& e : rows) out.push_back({{"player", e.player}, {"score", e.score}});
    }
    json["achievements"] = nlohmann::json::object();
    for (const auto& [id, value] : _achievements) json["achievements"][id] = value;
    // Every text is UTF-8 by now; should one slip through it is replaced, never thrown.
    const std::string content = json.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";

    std::string problem;
    if (!_file.Write(content, problem)) {
        // Logged only when the reason differs from the last failure, so a full disk does not fill
        // the log with one line per score.
        if (_file.FailureReason() != _writeProblem)
            Log::Error("Could not save the local leaderboard to '" + _path + "': " + problem);
        _writeProblem = _file.FailureReason();
        return false;
    }
    // A good write ends the problem, so SaveProblem stops reporting it and Retry has nothing left
    // to do.
    _writeProblem.clear();
    return true;
}

}  // namespace engine

#include "platform/gameservices/LocalLeaderboard.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "platform/core/Log.h"
#include "platform/prefs/PlayerPrefs.h"

namespace engine {
namespace {

constexpr int kFormat = 1;

bool WriteAll(int fd, const std::string& text) {
    const char* data = text.data();
    std::size_t left = text.size();
    while (left > 0) {
        const ssize_t written = ::write(fd, data, left);
        if (written < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        data += written;
        left -= static_cast<std::size_t>(written);
    }
    return true;
}

}  // namespace

LocalLeaderboard::LocalLeaderboard(std::string path) : _path(std::move(path)) {
    Load();
}

std::string LocalLeaderboard::DefaultPath() {
    const std::filesystem::path prefs(PlayerPrefs::Store().Path());
    return (prefs.parent_path() / "leaderboard.json").string();
}

void LocalLeaderboard::Load() {
    _boards.clear();
    _achievements.clear();
    std::ifstream in(_path, std::ios::binary);
    if (!in) return;  // nothing recorded yet
    std::stringstream text;
    text << in.rdbuf();
    try {
        const nlohmann::json json = nlohmann::json::parse(text.str());
        if (!json.is_object() || json.value("format", 0) != kFormat) {
            MoveAside("unknown format");
            return;
        }
        std::map<std::string, std::vector<Entry>> boards;
        for (const auto& [id, rows] : json.at("leaderboards").items()) {
            for (const auto& row : rows)
                boards[id].push_back(
                    {row.at("player").get<std::string>(), row.at("score").get<std::int64_t>()});
        }
        std::map<std::string, double> achievements;
        for (const auto& [id, value] : json.at("achievements").items())
            achievements[id] = value.get<double>();
        _boards = std::move(boards);
        _achievements = std::move(achievements);
    } catch (const nlohmann::json::exception& error) {
        MoveAside(error.what());
    }
}

void LocalLeaderboard::MoveAside(const std::string& problem) {
    const std::string aside = _path + ".damaged";
    std::error_code ignored;
    std::filesystem::rename(_path, aside, ignored);
    Log::Error("Local leaderboard '" + _path + "' could not be read (" + problem + "); moved to '" + aside +
               "' and started empty");
}

bool LocalLeaderboard::Submit(const std::string& leaderboardId, const std::string& player,
                              std::int64_t score) {
    auto& rows = _boards[leaderboardId];
    auto it = std::find_if(rows.begin(), rows.end(), [&](const Entry& e) { return e.player == player; });
    if (it == rows.end()) {
        rows.push_back({player, score});
    } else if (score > it->score) {
        it->score = score;
    } else {
        return true;  // nothing changed
    }
    return Save();
}

std::vector<LocalLeaderboard::Entry> LocalLeaderboard::Entries(const std::string& leaderboardId) const {
    auto found = _boards.find(leaderboardId);
    if (found == _boards.end()) return {};
    std::vector<Entry> rows = found->second;
    std::stable_sort(rows.begin(), rows.end(),
                     [](const Entry& a, const Entry& b) { return a.score > b.score; });
    return rows;
}

bool LocalLeaderboard::ReportProgress(const std::string& achievementId, double percentage) {
    double& stored = _achievements[achievementId];
    if (percentage <= stored) return true;
    stored = percentage;
    return Save();
}

double LocalLeaderboard::Progress(const std::string& achievementId) const {
    auto found = _achievements.find(achievementId);
    return found == _achievements.end() ? 0.0 : found->second;
}

bool LocalLeaderboard::Save() {
    nlohmann::json json;
    json["format"] = kFormat;
    json["leaderboards"] = nlohmann::json::object();
    for (const auto& [id, rows] : _boards) {
        auto& out = json["leaderboards"][id];
        out = nlohmann::json::array();
        for (const Entry& e : rows) out.push_back({{"player", e.player}, {"score", e.score}});
    }
    json["achievements"] = nlohmann::json::object();
    for (const auto& [id, value] : _achievements) json["achievements"][id] = value;
    const std::string content = json.dump(2) + "\n";

    const std::filesystem::path target(_path);
    std::error_code ignored;
    if (target.has_parent_path()) std::filesystem::create_directories(target.parent_path(), ignored);
    const std::string tmp = _path + ".tmp";
    const int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        Log::Error("Could not save the local leaderboard to '" + tmp + "' (" + std::strerror(errno) + ")");
        return false;
    }
    const bool written = WriteAll(fd, content) && ::fsync(fd) == 0;
    ::close(fd);
    if (!written || std::rename(tmp.c_str(), _path.c_str()) != 0) {
        Log::Error("Could not save the local leaderboard to '" + _path + "' (" + std::strerror(errno) + ")");
        std::filesystem::remove(tmp, ignored);
        return false;
    }
    const std::string parent = target.has_parent_path() ? target.parent_path().string() : ".";
    const int dir = ::open(parent.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return true;
}

}  // namespace engine

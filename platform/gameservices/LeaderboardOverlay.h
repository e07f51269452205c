#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/gameservices/LocalLeaderboard.h"

namespace engine {

// The local leaderboard view: a title and the rows best first, until the player closes it
// ("Leaderboard Close").
class LeaderboardOverlay : public Component {
public:
    static LeaderboardOverlay* Open(const std::string& title, std::vector<LocalLeaderboard::Entry> rows,
                                    std::function<void()> onClosed);

    const std::string& title() const { return _title; }
    const std::vector<LocalLeaderboard::Entry>& rows() const { return _rows; }
    // "1. Ann  1200", one line per row; "No scores yet" for an empty board.
    std::vector<std::string> Lines() const;

    // The close button.
    void Close();

private:
    std::string _title;
    std::vector<LocalLeaderboard::Entry> _rows;
    std::function<void()> _onClosed;
    bool _closed = false;
};

}  // namespace engine

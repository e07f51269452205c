#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace engine {

enum class LeaderboardTimeScope { Today, Week, AllTime };

// The native game-services SDK: local player sign-in, the leaderboard view, score and
// achievement reports and the native alert dialog. Completions arrive on the main thread
// in a later frame; an error is absent when the SDK gives none.
class GameServicesSdk {
public:
    using Error = std::optional<std::string>;
    using Completion = std::function<void(bool success, const Error& error)>;

    virtual ~GameServicesSdk() = default;

    virtual bool IsAvailable() const = 0;

    // The local player.
    virtual bool IsAuthenticated() const = 0;
    virtual void Authenticate(Completion onDone) = 0;
    virtual std::string LocalPlayerDescription() const = 0;

    // onClosed runs when the view is dismissed.
    virtual void ShowLeaderboard(const std::string& leaderboardId, LeaderboardTimeScope scope,
                                 std::function<void(const Error& error)> onClosed) = 0;
    virtual void ReportScore(std::int64_t score, const std::string& leaderboardId, Completion onDone) = 0;
    virtual int StepsToCompleteAchievement(const std::string& achievementId) const = 0;
    virtual void ReportAchievementProgress(const std::string& achievementId, double percentage,
                                           Completion onDone) = 0;

    // One button; onClosed gets the pressed button's text.
    virtual void ShowNativeAlert(const std::string& title, const std::string& message,
                                 const std::string& button,
                                 std::function<void(const std::string& pressed)> onClosed) = 0;
};

}  // namespace engine

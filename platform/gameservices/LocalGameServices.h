#pragma once

#include <memory>
#include <string>

#include "platform/gameservices/GameServicesSdk.h"
#include "platform/gameservices/GameServicesSettings.h"
#include "platform/gameservices/LocalLeaderboard.h"

namespace engine {

// Game services that work offline: the local player signs in at once, scores and
// achievements go to the LocalLeaderboard file, the leaderboard and alerts are overlays.
class LocalGameServices : public GameServicesSdk {
public:
    explicit LocalGameServices(const GameServicesSettings& settings);

    bool IsAvailable() const override { return true; }
    bool IsAuthenticated() const override { return _authenticated; }
    void Authenticate(Completion onDone) override;
    std::string LocalPlayerDescription() const override;
    void ShowLeaderboard(const std::string& leaderboardId, LeaderboardTimeScope scope,
                         std::function<void(const Error& error)> onClosed) override;
    void ReportScore(std::int64_t score, const std::string& leaderboardId, Completion onDone) override;
    int StepsToCompleteAchievement(const std::string& achievementId) const override;
    void ReportAchievementProgress(const std::string& achievementId, double percentage,
                                   Completion onDone) override;
    void ShowNativeAlert(const std::string& title, const std::string& message, const std::string& button,
                         std::function<void(const std::string& pressed)> onClosed) override;

    const std::string& playerAlias() const { return _alias; }
    LocalLeaderboard& leaderboard();

private:
    const GameServicesSettings& _settings;
    std::string _alias;
    bool _authenticated = false;
    // Opened on first use, once the preference folder is known.
    std::unique_ptr<LocalLeaderboard> _leaderboard;
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

}  // namespace engine

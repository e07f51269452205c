#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/gameservices/GameServicesSdk.h"

namespace engine {

// Scriptable game services for tests. Completions go through the main-thread queue.
class FakeGameServices : public GameServicesSdk {
public:
    bool available = true;
    bool authenticated = false;
    // How an Authenticate call ends; success also signs the player in.
    bool signInSucceeds = true;
    Error signInError = std::string("The player cancelled sign-in.");
    std::string description = "Player: Tester";
    // The leaderboard view closes at once with this error.
    Error leaderboardError;
    bool reportSucceeds = true;
    Error reportError = std::string("Network unavailable");
    std::map<std::string, int> achievementSteps;  // unlisted achievements need 1
    // The button text an alert reports as pressed; empty presses its only button.
    std::string alertPressed;

    struct Score {
        std::string leaderboardId;
        std::int64_t score;
    };
    struct Progress {
        std::string achievementId;
        double percentage;
    };
    struct Alert {
        std::string title, message, button;
    };
    int authenticateCalls = 0;
    std::vector<std::pair<std::string, LeaderboardTimeScope>> leaderboardViews;
    std::vector<Score> scores;
    std::vector<Progress> progress;
    std::vector<Alert> alerts;

    bool IsAvailable() const override { return available; }
    bool IsAuthenticated() const override { return authenticated; }
    void Authenticate(Completion onDone) override;
    std::string LocalPlayerDescription() const override { return description; }
    void ShowLeaderboard(const std::string& leaderboardId, LeaderboardTimeScope scope,
                         std::function<void(const Error& error)> onClosed) override;
    void ReportScore(std::int64_t score, const std::string& leaderboardId, Completion onDone) override;
    int StepsToCompleteAchievement(const std::string& achievementId) const override;
    void ReportAchievementProgress(const std::string& achievementId, double percentage,
                                   Completion onDone) override;
    void ShowNativeAlert(const std::string& title, const std::string& message, const std::string& button,
                         std::function<void(const std::string& pressed)> onClosed) override;

private:
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

}  // namespace engine

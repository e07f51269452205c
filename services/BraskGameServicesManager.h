#pragma once

#include <string>

#include "platform/core/Component.h"
#include "platform/core/Coroutine.h"
#include "platform/core/Ref.h"

// Sign-in, the leaderboard, score and achievement reports and the once-per-installation
// store review. Never fails loudly: without services or a signed-in player, reports are
// dropped and the leaderboard request shows a localised alert.
class BraskGameServicesManager : public engine::Component {
public:
    // The remembered manager, else the first active one in the loaded scenes, else a new
    // "GameServices Manager" object that survives scene loads. Never null.
    static BraskGameServicesManager* Instance();

    void Init();
    bool IsAvailable();
    bool IsAuthenticated();
    void ShowLeaderboards();
    void ReportScore(int score);
    void ReportScoreWithGlobalID(const std::string& leaderboardGID, int score);
    void ReportProgressWithGlobalID(const std::string& achievementGID, int step);
    void AskForReview();
    engine::Routine RequestStoreReview();

private:
    // Reports the total of the saved level scores, so the leaderboard never stays behind them.
    static void ReconcileTotalScore();

    static inline engine::Ref<BraskGameServicesManager> _instance;
};

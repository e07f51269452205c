#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

// The game state hub: one process-wide record of the current level attempt and of the
// player's progress. Gameplay components raise and clear its flags instead of calling each
// other; it turns a completed rewarded video into a granted revive.
class MainManager : public engine::Component {
public:
    int iTotalStar = 0;
    int iTotalDiamond = 0;
    int iCurrentScore = 0;
    int iTotalScore = 0;
    bool bCrashed = false;
    bool bLostLife = false;
    bool bGiveLife = false;
    bool bGrantRevive = false;
    bool bRevived = false;
    bool bGameOver = false;
    bool bDoPause = false;
    bool bPaused = false;
    bool bInfo = false;
    bool bFailed = false;
    int iGameOverType = 0;
    int iTargetLevel = -1;
    int iCurrentLevel = 0;
    // How many levels the game has, one per shipped level file: set by the game's start
    // (content::StartGame) from the data it read; read by the run tracker for the total score
    // and the next level. 0 until the game has started.
    int iLevelCount = 0;
    // Every level can be opened from the level select, whatever the saved progress: set by the
    // programs' --unlock-all, for designers; read by the level select (LevelManager).
    bool bUnlockAll = false;
    bool bIgnoreClick = false;
    bool bEmpty = false;
    bool isVideoCompleted = false;
    bool isVideoFailed = false;
    // The failure screen offers this attempt's revive: set by the failure controller when the
    // screen comes up, cleared when the revive is granted or the attempt ends. A reward that
    // arrives without an offer is not given.
    bool bReviveOffered = false;
    // A revive was asked for and its answer has not come yet: set by the revive provider,
    // cleared when a video result is handled or the revive is granted.
    bool bReviveRequested = false;

    // The remembered hub, else the first active one in the loaded scenes, else a new
    // "Main Manager" object that survives scene loads. Never null.
    static MainManager* Instance();

    void GiveReward();
    // The revive request: asks the advertising broker (through the engine's OutsideServices)
    // for a rewarded video. The result arrives later through isVideoCompleted or isVideoFailed.
    void ShowRewardedAd();

protected:
    void Start() override;
    void Update() override;

private:
    static inline engine::Ref<MainManager> _instance;
};

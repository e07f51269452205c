#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

// The game state hub: one process-wide record of the current level attempt and of the
// player's progress. Gameplay components raise and clear its flags instead of calling each
// other; it turns a completed rewarded video into a granted revive.
class MainManager : public engine::Component {
public:
    // Who sets each field and who reads it. "The tracker" is the run tracker
    // (play/GameProgressTracker), which also clears every per-attempt flag when a level starts.

    // The player's star and diamond counts: loaded from the saved totals and raised by the
    // tracker on a pickup; read by the tracker for the HUD.
    int iTotalStar = 0;
    int iTotalDiamond = 0;
    // This attempt's score, raised by the tracker on deliveries and pickups; read by the end
    // popup (the tracker) and the walk-through.
    int iCurrentScore = 0;
    // The sum of every level's best score, worked out by the tracker at the end of a level and
    // submitted to the leaderboard.
    int iTotalScore = 0;
    // A crash happened: set by the crash controller (play/CrashController), cleared by the
    // aeroplane resetter once it has put the aeroplane back; read by both, the stranded watch
    // and the flight feedback (no dust twice).
    bool bCrashed = false;
    // A life was lost: set by the resetter after a crash or leaving the bounds; the tracker
    // takes the life and clears it.
    bool bLostLife = false;
    // A revive gives a life back: set by the fuel model when the revive is granted; the
    // tracker sets the lives to one and clears it.
    bool bGiveLife = false;
    // A rewarded video was watched to the end: set by the hub itself (Update) from
    // isVideoCompleted while a revive was offered; the revive provider
    // (play/RevivePermissionProvider) raises OnReviveGranted and clears it.
    bool bGrantRevive = false;
    // This attempt's one revive has been used: set by the failure controller
    // (play/LevelFailController); read by it so a second failure ends the attempt.
    bool bRevived = false;
    // The last life is gone: set by the tracker; the fuel model relays it as the level-failed
    // event (with iGameOverType) and clears it.
    bool bGameOver = false;
    // A pause is asked for without a press (the end popup): set by the tracker; the pause
    // control (presentation/PauseController) pauses and clears it.
    bool bDoPause = false;
    // The game is paused: set and cleared by the pause control; read by the flight model
    // (freezes the aeroplane), the stranded watch, the HUD cover and in-flight-only controls.
    bool bPaused = false;
    // The tutorial card is up: set and cleared by the tracker; the fuel model burns no fuel and
    // the HUD cover hides the HUD while it shows.
    bool bInfo = false;
    // The attempt has ended for now, failed or completed: set by the failure controller on a
    // failure and by the tracker on completion, cleared by a granted revive; read by the
    // triggers (no delivery, no shop), the fuel model, the arrow, the pause control and more.
    bool bFailed = false;
    // Why the level failed (the fuel model's code: empty tank or no lives), set by the fuel
    // model just before the level-failed event; read by the failure controller for its text.
    int iGameOverType = 0;
    // The level to open when the game scene next loads, -1 for the menus: set by the end
    // popup's buttons (the tracker), the level select and the programs' --level; read and
    // reset by the level select when the scene starts, and by the scene build (menus left out).
    int iTargetLevel = -1;
    // The level being played: set by the level select when it opens one; read by the tracker
    // (saved results, next level).
    int iCurrentLevel = 0;
    // How many levels the game has, one per shipped level file: set by the game's start
    // (content::StartGame) from the data it read; read by the run tracker for the total score
    // and the next level. 0 until the game has started.
    int iLevelCount = 0;
    // Every level can be opened from the level select, whatever the saved progress: set by the
    // programs' --unlock-all, for designers; read by the level select (LevelManager).
    bool bUnlockAll = false;
    // The level select is setting its buttons up: set and cleared around that by the level
    // select, whose clicks are ignored meanwhile (a toggle switched on in code is no press).
    bool bIgnoreClick = false;
    // The aeroplane carries no parcel: set by the tracker on a delivery, cleared at the shop;
    // read by the triggers, the target markers and the flight feedback.
    bool bEmpty = false;
    // A rewarded video's result: set by the ads managers (services/) when the broker answers;
    // read and cleared by the hub's Update, which turns a completed one into bGrantRevive.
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
    // The remembered or found hub, or null: for readers that must not make one.
    static MainManager* Existing();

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

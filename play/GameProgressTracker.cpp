/*
 * Carries an attempt at a level from its reset to its saved result. Deliveries and shop visits
 * alternate, re-aiming the arrow and switching the hub's bEmpty flag, until the number delivered
 * reaches the number of targets counted at the start. The hub singleton holds the shared state:
 * lost and granted lives arrive as flags that Update consumes, and bFailed marks the attempt as
 * closed, after a win too. Completion waits a moment, then the end popup stores the level's best,
 * refreshes the total and reports it. Leaving the popup means choosing a target level in the hub
 * and reloading the scene.
 */
#include "play/GameProgressTracker.h"

#include <algorithm>
#include <limits>
#include <string>

#include "fuel/FuelController.h"
#include "hub/GameplayEvents.h"
#include "hub/MainManager.h"
#include "hub/PreferenceKeys.h"
#include "hub/StoredProgress.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "play/RunRecorder.h"
#include "play/WaypointArrow.h"
#include "presentation/Captions.h"
#include "services/BraskGameServicesManager.h"

namespace Vantor {
namespace {

// Labels are optional: one that is not set is skipped, so callers need no test of their own.
void SetLabel(engine::Ref<engine::Text>& label, const std::string& text) {
    if (label) label->text = text;
}

int LevelCount() {
    return MainManager::Instance()->iLevelCount;
}

}  // namespace

void GameProgressTracker::Start() {
    engine::Log::Info("GameProgressTracker Start");
    MainManager* hub = MainManager::Instance();
    m_MainManager = hub;
    // These flags steer the rest of the attempt, so they are cleared before anything else runs. A
    // bFailed still set, for instance, would make Update ignore lost lives and
    // RegisterLevelComplete return at once.
    hub->bCrashed = false;
    hub->bLostLife = false;
    hub->bGrantRevive = false;
    hub->bDoPause = false;
    hub->bPaused = false;
    hub->bRevived = false;
    hub->bFailed = false;
    hub->bGameOver = false;
    hub->bGiveLife = false;
    hub->bInfo = false;
    hub->bEmpty = false;
    hub->bReviveOffered = false;
    hub->bReviveRequested = false;
    hub->iCurrentScore = 0;

    // Each row holds a pointer to the hub member that counts its kind, so one loop loads every
    // counter. The kind's number is also the index into counterTexts, and must stay below the size
    // of kPickupKinds.
    for (const PickupKindRow& row : kPickupKinds) {
        hub->*row.total = StoredProgress::Counter(row.totalKey);
        SetLabel(counterTexts[static_cast<size_t>(row.kind)], std::to_string(hub->*row.total));
    }

    // Lives left at the end become the stars of a won run, so three is also the best rating.
    life = 3;
    engine::SetActive(life1, true);
    engine::SetActive(life2, true);
    engine::SetActive(life3, true);

    PickupEvents::OnCollectEvent.Attach(this, &GameProgressTracker::RegisterPickup);
    engine::SetActive(controls_back, true);
    engine::SetActive(controls_done, false);
    // Counted now rather than with the counter a second later: a delivery in that second
    // would otherwise meet a total of 0 and complete a level of several targets.
    _numPickupsTotal = static_cast<int>(engine::GameObject::FindGameObjectsWithTag("Target").size());
    Invoke(&GameProgressTracker::CallThisLater, 1.0f, "CallThisLater");
    if (engine::PlayerPrefs::GetInt(std::string(prefkeys::kTutorialSeen), 0) == 0) {
        // The seen mark is written and saved as soon as the popup is scheduled, not when it
        // appears. Leaving within that second still counts as having seen it.
        Invoke(&GameProgressTracker::ShowTutorial, 1.0f, "ShowTutorial");
        engine::PlayerPrefs::SetInt(std::string(prefkeys::kTutorialSeen), 1);
        engine::PlayerPrefs::Save();
    }
}

void GameProgressTracker::OnDestroy() {
    // Must match the Attach in Start: the event is static and outlives this component, and would
    // otherwise keep a handler bound to a destroyed object.
    PickupEvents::OnCollectEvent.Detach(this, &GameProgressTracker::RegisterPickup);
}

void GameProgressTracker::CallThisLater() {
    // Takes the label by reference so that a find lands in the member itself. A label already
    // assigned is kept, and one whose object is not found stays unset, which the later steps
    // tolerate.
    auto findLabel = [](engine::Ref<engine::Text>& label, const char* name) {
        if (label) return;
        if (engine::GameObject* found = engine::GameObject::Find(name))
            label = found->GetComponent<engine::Text>();
    };
    findLabel(pickupsCurrentText, "PickupsCurrent");
    findLabel(pickupsTotalText, "PickupsTotal");
    if (!pickupIconImage) {
        if (engine::GameObject* found = engine::GameObject::Find("PickupIcon")) {
            pickupIconImage = found->GetComponent<engine::Image>();
        }
    }
    SetLabel(pickupsTotalText, std::to_string(_numPickupsTotal));
    ShowPickupCounter();
    FindTarget();
}

void GameProgressTracker::ShowPickupCounter() {
    auto fadeIn = [](engine::Graphic* graphic) {
        if (!graphic) return;
        graphic->SetEnabled(true);
        // The alpha is dropped to 0 first so that the five-second fade to 1 starts from invisible,
        // whatever the graphic showed before.
        graphic->SetCanvasRendererAlpha(0.0f);
        graphic->CrossFadeAlpha(1.0f, 5.0f, false);
    };
    fadeIn(pickupIconImage.get());
    fadeIn(pickupsCurrentText.get());
    fadeIn(pickupsTotalText.get());
}

// Points the arrow at the target nearest to the arrow's own position by a plain scan. The
// comparison is strict, so the first of equals wins: distances of 120, 80 and 80 choose the second
// object. With no targets the arrow keeps the one it had.
void GameProgressTracker::FindTarget() {
    engine::Log::Info("FindTarget");
    std::vector<engine::GameObject*> targets = engine::GameObject::FindGameObjectsWithTag("Target");
    float best = std::numeric_limits<float>::max();
    if (!waypointArrow) return;
    const engine::Vector3 from = waypointArrow->transform().position();
    for (engine::GameObject* target : targets) {
        const float d = engine::Vector3::Distance(target->transform().position(), from);
        engine::Log::Info("distance: " + engine::FloatText(d) + " " + target->name);
        if (d < best) {
            waypointArrow->target = &target->transform();
            best = d;
        }
    }
}

void GameProgressTracker::ShowScore() {
    SetLabel(scoreText, "SCORE: " + std::to_string(MainManager::Instance()->iCurrentScore));
}

void GameProgressTracker::OnEnterTarget() {
    engine::Log::Info("OnEnterTarget");
    MainManager* hub = MainManager::Instance();
    hub->bEmpty = true;
    engine::SetActive(pizza_box, false);
    PlaySfx(sndEnterTarget);
    hub->iCurrentScore += 1000;
    ShowScore();
    // Every call counts as one delivery. With three targets, the first and second send the arrow
    // to pizza_target for a new load, and the third makes the counts equal and completes the
    // level.
    ++_numPickupsCollected;
    SetLabel(pickupsCurrentText, std::to_string(_numPickupsCollected));
    if (_numPickupsCollected < _numPickupsTotal) {
        engine::SetActive(empty_info, true);
        engine::SetActive(pizza_target, true);
        if (waypointArrow && pizza_target) waypointArrow->target = &pizza_target->transform();
    } else {
        RegisterLevelComplete();
    }
}

// Undoes what a delivery set: the load is back, the notice goes and the tank is refilled. The
// arrow, which a delivery had turned to the shop, is aimed at the nearest target again.
void GameProgressTracker::OnEnterShop() {
    engine::Log::Info("OnEnterShop");
    MainManager::Instance()->bEmpty = false;
    engine::SetActive(pizza_box, true);
    if (fuelController) fuelController->Refull();
    PlaySfx(sndEnterTarget);
    engine::SetActive(empty_info, false);
    FindTarget();
}

void GameProgressTracker::RegisterPickup() {
    // The event passes no argument: the kind is read from a static field, so whoever raises the
    // event has to set that field first.
    const int kind = PickupEvents::target_pickup_type;
    engine::Log::Info("RegisterPickup: " + std::to_string(kind));
    // A sphere may carry a number no kind has: it counts for nothing.
    const PickupKindRow* row = PickupKindOf(kind);
    if (!row) return;
    MainManager* hub = MainManager::Instance();
    // A reference to the hub's own counter, so the assignment below updates the hub and not a
    // copy.
    int& total = hub->*row->total;
    total = StoredProgress::CountOneMore(total);
    SetLabel(counterTexts[static_cast<size_t>(row->kind)], std::to_string(total));
    hub->iCurrentScore += row->score;
    ShowScore();
}

void GameProgressTracker::Update() {
    MainManager* hub = MainManager::Instance();
    // bFailed is also set by a win, so a life lost between the last delivery and the popup is not
    // taken and cannot cost a star. The flag is cleared only when the loss is handled, which makes
    // one loss cost one life.
    if (hub->bLostLife && !hub->bFailed) {
        --life;
        // All three icons go dark, then those still owned are lit again: falling from 3 to 2
        // leaves life1 and life2 on. At 0 none is lit and the game is over.
        engine::SetActive(life1, false);
        engine::SetActive(life2, false);
        engine::SetActive(life3, false);
        if (life == 1) engine::SetActive(life1, true);
        if (life == 2) {
            engine::SetActive(life1, true);
            engine::SetActive(life2, true);
        }
        if (life == 0) hub->bGameOver = true;
        hub->bLostLife = false;
    }
    if (hub->bGiveLife) {
        // Sets the count to one rather than adding one. Because this follows the loss above, a
        // loss and a grant in the same frame end with one life.
        life = 1;
        engine::SetActive(life1, true);
        engine::SetActive(life2, false);
        engine::SetActive(life3, false);
        hub->bGiveLife = false;
    }
}

void GameProgressTracker::ShowTutorial() {
    MainManager::Instance()->bInfo = true;
    engine::SetActive(info_popup, true);
    Invoke(&GameProgressTracker::HideTutorial, 5.0f, "HideTutorial");
}

void GameProgressTracker::HideTutorial() {
    MainManager* hub = MainManager::Instance();
    // If bInfo was already cleared, the call scheduled by ShowTutorial has nothing left to do.
    if (!hub->bInfo) return;
    hub->bInfo = false;
    engine::SetActive(info_popup, false);
}

void GameProgressTracker::ShowControls() {
    engine::SetActive(controls_back, false);
    engine::SetActive(controls_done, true);
    engine::SetActive(controls, true);
    // Game time stands still while the controls are shown. HideControls must follow, since it puts
    // the scale back to 1.
    engine::Time::SetTimeScale(0.0f);
}

void GameProgressTracker::HideControls() {
    engine::Time::SetTimeScale(1.0f);
    engine::SetActive(controls_back, true);
    engine::SetActive(controls_done, false);
    engine::SetActive(controls, false);
}

void GameProgressTracker::PlaySfx(const std::shared_ptr<engine::AudioClip>& clip) {
    auto* source = GetComponent<engine::AudioSource>();
    if (!source) return;
    source->clip = clip;
    source->loop = false;
    // While the source is still playing, neither Play nor the caption is reached, so a caption
    // accompanies only a sound that was started here.
    if (source->isPlaying()) return;
    source->Play();
    Captions::Heard(clip);
}

// --- Completion and the end popup -------------------------------------------------------

void GameProgressTracker::RegisterLevelComplete() {
    MainManager* hub = MainManager::Instance();
    // Closes the attempt once: a further call returns here, so Completed is not scheduled twice.
    if (hub->bFailed) return;
    hub->bFailed = true;
    // The fuel component is switched off for the 1.5 seconds before the popup, so that it does not
    // go on working after the level is won.
    if (auto* fuelModel = engine::FindObjectOfType<FuelController>()) fuelModel->SetEnabled(false);
    Invoke(&GameProgressTracker::Completed, 1.5f, "Completed");
}

void GameProgressTracker::Completed() {
    PlaySfx(sndCompleted);
    ShowEndPopup(true);
}

void GameProgressTracker::ShowEndPopup(bool status) {
    // The popup may open while time is stopped, so the scale is restored first.
    engine::Time::SetTimeScale(1.0f);
    MainManager* hub = MainManager::Instance();
    int score = hub->iCurrentScore;
    // Clamped because life is a signed count and stars may not go below 0.
    const int stars = life < 0 ? 0 : life;
    engine::Log::Info("Score: " + std::to_string(score) + " " + std::to_string(stars));

    if (status) {
        engine::SetActive(completed, true);
        engine::SetActive(completedButtons, true);
        engine::SetActive(failed, false);
        engine::SetActive(failedButtons, false);
        // All stars start lit, and the tests below swap them for empty ones from the third down.
        // Two stars fail only the first test, so star 3 alone is swapped; zero stars pass all
        // three tests and empty the whole row.
        engine::SetActive(starImage1, true);
        engine::SetActive(starImage2, true);
        engine::SetActive(starImage3, true);
        engine::SetActive(starEmptyImage1, false);
        engine::SetActive(starEmptyImage2, false);
        engine::SetActive(starEmptyImage3, false);
        if (stars <= 2) {
            engine::SetActive(starImage3, false);
            engine::SetActive(starEmptyImage3, true);
        }
        if (stars <= 1) {
            engine::SetActive(starImage2, false);
            engine::SetActive(starEmptyImage2, true);
        }
        if (stars <= 0) {
            engine::SetActive(starImage1, false);
            engine::SetActive(starEmptyImage1, true);
        }
        // A replay keeps the level's best: a weaker run must not lower its stars, its score
        // or the total on the leaderboard.
        const int level = hub->iCurrentLevel;
        const std::string scoreKey = prefkeys::ForLevel(prefkeys::kLevelScore, level);
        const std::string starKey = prefkeys::ForLevel(prefkeys::kLevelStars, level);
        engine::PlayerPrefs::SetInt(prefkeys::ForLevel(prefkeys::kLevelCompleted, level), 1);
        // With a stored best of 5200, a run of 4100 writes 5200 back. Score and stars are compared
        // separately, so the bests kept may come from different runs.
        engine::PlayerPrefs::SetInt(scoreKey, std::max(score, StoredProgress::LevelScore(level)));
        engine::PlayerPrefs::SetInt(starKey, std::max(stars, StoredProgress::LevelStars(level)));
        BraskGameServicesManager::Instance()->AskForReview();
        // On disk before anything else can go wrong: a crash or a killed app must not lose a win.
        engine::PlayerPrefs::Save();
    } else {
        engine::SetActive(completed, false);
        engine::SetActive(completedButtons, false);
        engine::SetActive(failed, true);
        engine::SetActive(failedButtons, true);
        engine::SetActive(starImage1, false);
        engine::SetActive(starImage2, false);
        engine::SetActive(starImage3, false);
        engine::SetActive(starEmptyImage1, true);
        engine::SetActive(starEmptyImage2, true);
        engine::SetActive(starEmptyImage3, true);
        // Only the local copy is zeroed: the label shows 0 and nothing is reported, while the hub
        // keeps the points earned and the recorder below still receives them.
        score = 0;
    }

    // Comes after the level's best is written, and before iTotalScore is read for the label and
    // the leaderboard.
    CalculateTotalScore();
    SetLabel(endScoreText, "Score: " + std::to_string(score));
    SetLabel(endTotalScoreText, std::to_string(hub->iTotalScore));
    if (score > 0) {
        engine::SetActive(highscore, true);
        engine::Log::Info("Submit score: " + std::to_string(hub->iTotalScore));
        // The leaderboard gets the total over the levels, not this run's score.
        BraskGameServicesManager::Instance()->ReportScore(hub->iTotalScore);
    } else {
        engine::SetActive(highscore, false);
    }
    engine::SetActive(lives, false);
    engine::SetActive(fuel, false);
    engine::SetActive(item, false);
    engine::SetActive(pause, false);
    engine::SetActive(empty_info, false);
    engine::SetActive(mobile_controls, false);
    engine::SetActive(winPopup, true);
    // The run is over when its result is shown: its recording ends here, with what it scored.
    if (auto* run = engine::FindObjectOfType<RunRecorder>())
        run->EndRun(status, hub->iCurrentScore, stars, life);
    hub->bDoPause = true;
}

// Takes the total afresh from stored progress instead of adding to the old one, so calling it
// again does not count a run twice.
void GameProgressTracker::CalculateTotalScore() {
    const int total = StoredProgress::TotalScore();
    engine::Log::Info("Total Score: " + std::to_string(total));
    MainManager::Instance()->iTotalScore = total;
}

// Loads the active scene again, whatever comes next. The choice of level travels in the hub's
// iTargetLevel, which callers set beforehand.
void GameProgressTracker::ReloadScene() {
    engine::SceneManager::LoadScene(engine::SceneManager::GetActiveScene().name());
}

void GameProgressTracker::GoNext() {
    engine::Time::SetTimeScale(1.0f);
    engine::Log::Info("GoNext");
    MainManager* hub = MainManager::Instance();
    const int next = hub->iCurrentLevel + 1;
    // Levels count from 0. With ten of them, level 8 leads to 9, while after 9 the next would be
    // 10, past the last index, and -1 is stored, the same value GoMainMenu uses.
    hub->iTargetLevel = next > LevelCount() - 1 ? -1 : next;
    ReloadScene();
}

void GameProgressTracker::Restart() {
    engine::Time::SetTimeScale(1.0f);
    engine::Log::Info("Restart");
    MainManager* hub = MainManager::Instance();
    // The current level becomes the target, so the reload starts the same one over.
    hub->iTargetLevel = hub->iCurrentLevel;
    ReloadScene();
}

void GameProgressTracker::GoMainMenu() {
    engine::Time::SetTimeScale(1.0f);
    engine::Log::Info("GoMainMenu");
    MainManager::Instance()->iTargetLevel = -1;
    ReloadScene();
}

void GameProgressTracker::ShowLeaderboard() {
    engine::Log::Info("ShowLeaderboard");
    BraskGameServicesManager::Instance()->ShowLeaderboards();
}

}  // namespace Vantor

#pragma once

#include <array>
#include <memory>

#include "hub/PickupKinds.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace engine {
class AudioClip;
class AudioSource;
class Image;
class Text;
}  // namespace engine

class MainManager;

namespace Vantor {

class FuelController;
class WaypointArrow;

// Runs one attempt at a level: resets the hub, counts the targets and aims the arrow,
// scores pickups and deliveries, shuttles between targets and the shop, takes and gives
// lives, and closes the attempt with the end popup and the saved result.
class GameProgressTracker : public engine::Component {
public:
    engine::Ref<engine::Text> pickupsCurrentText;
    engine::Ref<engine::Text> pickupsTotalText;
    engine::Ref<engine::Image> pickupIconImage;
    // The HUD's counter of each pickup kind, by its number (see kPickupKinds).
    std::array<engine::Ref<engine::Text>, kPickupKinds.size()> counterTexts;
    engine::Ref<engine::Text> scoreText;
    engine::Ref<engine::GameObject> life1, life2, life3;
    engine::Ref<engine::GameObject> controls, controls_back, controls_done;
    engine::Ref<engine::GameObject> info_popup;
    std::shared_ptr<engine::AudioClip> sndEnterTarget;
    engine::Ref<engine::GameObject> pizza_box;
    engine::Ref<engine::GameObject> empty_info;
    engine::Ref<engine::GameObject> pizza_target;
    engine::Ref<WaypointArrow> waypointArrow;
    engine::Ref<FuelController> fuelController;

    // End popup.
    engine::Ref<engine::Text> endScoreText, endTotalScoreText;
    engine::Ref<engine::GameObject> completed, completedButtons;
    engine::Ref<engine::GameObject> failed, failedButtons;
    engine::Ref<engine::GameObject> highscore;
    engine::Ref<engine::GameObject> starImage1, starImage2, starImage3;
    engine::Ref<engine::GameObject> starEmptyImage1, starEmptyImage2, starEmptyImage3;
    engine::Ref<engine::GameObject> winPopup;
    engine::Ref<engine::GameObject> lives, fuel, item, pause, mobile_controls;
    std::shared_ptr<engine::AudioClip> sndCompleted;

    // Starts at 3, falls by one per lost life and returns to 1 when a life is given; ShowEndPopup
    // reads it as the star count.
    int life = 3;

    int numPickupsCollected() const { return _numPickupsCollected; }
    int numPickupsTotal() const { return _numPickupsTotal; }

    void OnEnterTarget();
    void OnEnterShop();
    void RegisterPickup();
    virtual void RegisterLevelComplete();
    // True for a win, which is saved; false for a loss, which shows a score of 0.
    void ShowEndPopup(bool status);
    void CalculateTotalScore();
    void GoNext();
    void Restart();
    void GoMainMenu();
    void ShowLeaderboard();
    void ShowControls();
    void HideControls();

    // Public, but meant to run from the timer in Start, since it expects the targets to be
    // counted.
    void CallThisLater();
    void ShowTutorial();
    void HideTutorial();
    void ShowPickupCounter();
    void FindTarget();
    void Completed();

    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void PlaySfx(const std::shared_ptr<engine::AudioClip>& clip);
    void ShowScore();
    void ReloadScene();

    int _numPickupsCollected = 0;
    // Counted once in Start; targets that leave the level later do not lower it, so the collected
    // count can reach it.
    int _numPickupsTotal = 0;
    engine::Ref<MainManager> m_MainManager;
};

}  // namespace Vantor

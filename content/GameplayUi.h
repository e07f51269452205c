#pragma once

#include <array>

#include "hub/PickupKinds.h"
#include "platform/core/Ref.h"

namespace engine {
class CanvasGroup;
class GameObject;
class Image;
class Text;
}  // namespace engine

namespace content {

struct UiRect;

// The interface and the controllers that every level of the game scene shares: the HUD,
// the pause panel, the level's start menu, the failure screen and the end popup, with the
// pause, music, sound, fade and failure controllers. Levels wire their run tracker to these.
struct GameplayUi {
    engine::Ref<engine::GameObject> root;
    engine::Ref<engine::GameObject> gameCanvas;  // the flight interface
    engine::Ref<engine::GameObject> lives, life1, life2, life3;
    engine::Ref<engine::GameObject> fuel;
    engine::Ref<engine::GameObject> item;
    engine::Ref<engine::Image> pickupIcon;
    engine::Ref<engine::Text> pickupsCurrent, pickupsTotal;
    engine::Ref<engine::Text> scoreText;
    // The counter of each pickup kind, by its number.
    std::array<engine::Ref<engine::Text>, Vantor::kPickupKinds.size()> pickupCounters;
    engine::Ref<engine::GameObject> pause;
    engine::Ref<engine::GameObject> pausePanel;
    engine::Ref<engine::GameObject> emptyInfo;
    engine::Ref<engine::GameObject> controls, controlsBack, controlsDone;
    engine::Ref<engine::GameObject> infoPopup;
    engine::Ref<engine::GameObject> mobileControls;
    engine::Ref<engine::GameObject> startMenu;
    engine::Ref<engine::Text> levelTitle;  // the start menu's words on the level it opens
    engine::Ref<engine::CanvasGroup> levelFailMenu;
    // End popup.
    engine::Ref<engine::GameObject> winPopup, completed, completedButtons, failed, failedButtons, highscore;
    engine::Ref<engine::GameObject> starImage1, starImage2, starImage3;
    engine::Ref<engine::GameObject> starEmptyImage1, starEmptyImage2, starEmptyImage3;
    engine::Ref<engine::Text> endScoreText, endTotalScoreText;
};

// The line that tells the player their progress is not being saved, and why (see
// Vantor::SaveNotice), on a dark plate at `rect` under `parent`; it shows only while that is so.
void BuildSaveNotice(engine::GameObject& parent, const UiRect& rect);

// Builds the shared gameplay part under `parent`. Call inside an activation batch.
// With playOnStart the level starts without waiting for the start menu's play button.
GameplayUi BuildGameplayUi(engine::GameObject& parent, bool playOnStart);

}  // namespace content

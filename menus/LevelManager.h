#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Coroutine.h"
#include "platform/core/Ref.h"
#include "platform/math/Vector2.h"

namespace engine {
class AudioClip;
class RectTransform;
class Text;
}  // namespace engine

class LevelItem;
class MainManager;

// The level-select screen: sets every level button from the saved progress, and starts a
// chosen level, or the level pending after a reload, in place.
class LevelManager : public engine::Component {
public:
    std::vector<engine::Ref<LevelItem>> LEVELS;
    std::shared_ptr<engine::AudioClip> sndLevelClick;
    std::shared_ptr<engine::AudioClip> sndLocked;
    engine::Ref<engine::GameObject> menuRoot;
    engine::Ref<engine::GameObject> gameRoot;
    std::vector<engine::Ref<engine::GameObject>> GAME_LEVELS;
    // The object whose audio source plays the screen's sounds when it has one: it must stay
    // active when the menu part closes for a level, or the click would be cut off at once.
    std::string audioSourceContainerName = "SoundFX";
    // The level's start menu names the level it opens ("LEVEL 3" and its name).
    engine::Ref<engine::Text> levelTitle;
    // A line on the level select that says why a tapped level does not open.
    engine::Ref<engine::GameObject> lockedNotice;
    static constexpr float kLockedNoticeSeconds = 2.5f;

    void SetupLevels();
    void ReadLevelData();
    void SaveLevelData(int level, int star);
    void OnLevelClick(int level);
    void ShowLevel(int level);
    // A tap on a locked level's button, which its toggle (not interactable) turns away.
    void OnLockedLevelTap(int level);
    void PlaySfx(const std::shared_ptr<engine::AudioClip>& clip);

    void Start() override;
    void Update() override;
    void OnDisable() override;

private:
    // The tapped tile shakes its head: a locked level answers with more than a sound.
    engine::Routine Shake(engine::Ref<engine::RectTransform> tile, engine::Vector2 home);
    void StopShake();
    void TellLocked(int level);

    // Keys and the gamepad start on the level to play next.
    void FocusLevelToPlay(int newIndex);

    engine::Ref<MainManager> m_MainManager;
    engine::Ref<engine::RectTransform> _shaken;
    engine::Vector2 _shakenHome;
    float _noticeUntil = -1.0f;  // real seconds
};

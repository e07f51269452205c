/*
 * Runs the level select: saved results decide how each tile is marked, and choosing an open one
 * activates that level's object and swaps the menu for the game. Setup reads the saved flags,
 * marks the tiles, then points the selection at the level to play next. A level requested through
 * the hub is shown as soon as the component starts. A tap on a locked tile shakes it and puts up a
 * notice, which the per-frame check takes down when its time is over.
 */
#include "menus/LevelManager.h"

#include <cmath>
#include <string>

#include "hub/MainManager.h"
#include "hub/PreferenceKeys.h"
#include "hub/StoredProgress.h"
#include "menus/LevelItem.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/SelectionScope.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"

void LevelManager::Start() {
    engine::Log::Info("LevelManager Start");
    m_MainManager = MainManager::Instance();
    SetupLevels();
    MainManager* hub = MainManager::Instance();
    if (hub->iTargetLevel != -1) {
        ShowLevel(hub->iTargetLevel);
        // Cleared once used, so the next start stays on the menu unless a level is requested
        // again.
        hub->iTargetLevel = -1;
    }
}

void LevelManager::ReadLevelData() {
    for (size_t i = 0; i < LEVELS.size(); ++i) {
        if (!LEVELS[i]) continue;
        // Locked is the starting point, and only a saved 1 lifts it; a missing key or another
        // number leaves the level locked.
        LEVELS[i]->levelState = LevelItem::LevelState::Locked;
        if (engine::PlayerPrefs::GetInt(prefkeys::ForLevel(prefkeys::kLevelCompleted, static_cast<int>(i)),
                                        0) == 1) {
            LEVELS[i]->levelState = LevelItem::LevelState::Played;
        }
    }
}

void LevelManager::SetupLevels() {
    ReadLevelData();
    int newIndex = -1;
    for (size_t i = 0; i < LEVELS.size(); ++i) {
        if (!LEVELS[i]) continue;
        LevelItem& item = *LEVELS[i];
        // The first locked tile becomes the new level: with levels 0 and 1 played and 2 not, this
        // is 2. It stays -1 when every level is played.
        if (newIndex == -1 && item.levelState == LevelItem::LevelState::Locked)
            newIndex = static_cast<int>(i);
        if (item.levelState == LevelItem::LevelState::Played) {
            item.SetPlayed(Vantor::StoredProgress::LevelStars(static_cast<int>(i)));
        } else {
            item.SetLocked();
        }
    }
    MainManager* hub = MainManager::Instance();
    // Raised before the SetNewLevel calls below and lowered after the last of them, so that
    // OnLevelClick drops clicks they cause.
    hub->bIgnoreClick = true;
    // A designer's --unlock-all: every level not yet played can be opened.
    if (hub->bUnlockAll) {
        for (size_t i = 0; i < LEVELS.size(); ++i)
            if (LEVELS[i] && static_cast<int>(i) != newIndex &&
                LEVELS[i]->levelState == LevelItem::LevelState::Locked)
                LEVELS[i]->SetNewLevel();
    }
    engine::Log::Info("NEW LEVEL: " + std::to_string(newIndex) + " " + std::to_string(LEVELS.size()));
    if (newIndex >= 0 && newIndex < static_cast<int>(LEVELS.size()))
        LEVELS[static_cast<size_t>(newIndex)]->SetNewLevel();
    hub->bIgnoreClick = false;
    FocusLevelToPlay(newIndex);
}

// Replaces the scope's first selection with a single toggle. An empty level list makes the index
// -1, and the selection is then left empty.
void LevelManager::FocusLevelToPlay(int newIndex) {
    auto* scope = GetComponent<engine::SelectionScope>();
    if (!scope) return;
    // The new level first; with every level played, the last one.
    scope->firstSelected.clear();
    const int count = static_cast<int>(LEVELS.size());
    const int first = newIndex >= 0 ? newIndex : count - 1;
    if (first >= 0 && first < count && LEVELS[static_cast<size_t>(first)])
        scope->firstSelected.emplace_back(LEVELS[static_cast<size_t>(first)]->toggle.get());
}

// Changes the store only; the tiles keep their look until SetupLevels runs again. The star count
// is written as given and bounded when it is read back.
void LevelManager::SaveLevelData(int level, int star) {
    engine::PlayerPrefs::SetInt(prefkeys::ForLevel(prefkeys::kLevelCompleted, level), 1);
    engine::PlayerPrefs::SetInt(prefkeys::ForLevel(prefkeys::kLevelStars, level), star);
}

void LevelManager::OnLevelClick(int level) {
    m_MainManager = MainManager::Instance();
    if (m_MainManager->bIgnoreClick) {
        engine::Log::Info("Ignore OnLevelClick");
        return;
    }
    engine::Log::Info("OnLevelClick: " + std::to_string(level));
    if (level < 0 || level >= static_cast<int>(LEVELS.size())) return;
    LevelItem* item = LEVELS[static_cast<size_t>(level)].get();
    // A call that arrives while the toggle is off is not a choice and opens nothing.
    if (!item || !item->toggle || !item->toggle->isOn()) return;
    if (item->levelState != LevelItem::LevelState::Locked) {
        PlaySfx(sndLevelClick);
        ShowLevel(level);
    } else {
        // Only the sound is played here; the shake and the notice come from OnLockedLevelTap.
        PlaySfx(sndLocked);
    }
}

void LevelManager::ShowLevel(int level) {
    MainManager::Instance()->iCurrentLevel = level;
    if (levelTitle && level >= 0 && level < static_cast<int>(GAME_LEVELS.size()) &&
        GAME_LEVELS[static_cast<size_t>(level)]) {
        // Indexes count from 0 and the title from 1, so level 2 reads "LEVEL 3" with the object's
        // name on the line below.
        levelTitle->text =
            "LEVEL " + std::to_string(level + 1) + "\n" + GAME_LEVELS[static_cast<size_t>(level)]->name;
    }
    if (level >= 0 && level < static_cast<int>(GAME_LEVELS.size()) &&
        GAME_LEVELS[static_cast<size_t>(level)]) {
        GAME_LEVELS[static_cast<size_t>(level)]->SetActive(true);
    }
    if (gameRoot) gameRoot->SetActive(true);
    if (menuRoot) menuRoot->SetActive(false);
}

void LevelManager::OnLockedLevelTap(int level) {
    if (level < 0 || level >= static_cast<int>(LEVELS.size())) return;
    LevelItem* item = LEVELS[static_cast<size_t>(level)].get();
    if (!item || item->levelState != LevelItem::LevelState::Locked) return;
    engine::Log::Info("OnLevelClick: " + std::to_string(level));
    PlaySfx(sndLocked);
    TellLocked(level);
}

// Indexes the list and uses the tile unchecked, so the caller must have tested both, as
// OnLockedLevelTap does.
void LevelManager::TellLocked(int level) {
    LevelItem* item = LEVELS[static_cast<size_t>(level)].get();
    if (auto* tile = item->GetComponent<engine::RectTransform>()) {
        // An earlier shake has to end before the position is read; otherwise a second tap in
        // mid-swing would take the displaced spot as home and the tile would drift.
        StopShake();
        _shaken = tile;
        _shakenHome = tile->anchoredPosition();
        StartCoroutine(Shake(_shaken, _shakenHome));
    }
    if (!lockedNotice) return;
    int next = -1;
    for (size_t i = 0; i < LEVELS.size(); ++i) {
        if (LEVELS[i] && LEVELS[i]->levelState != LevelItem::LevelState::Played) {
            next = static_cast<int>(i);
            break;
        }
    }
    std::string words = "Level " + std::to_string(level + 1) + " is locked";
    // Tapping index 4 while index 2 is the first unplayed gives "Level 5 is locked: finish level 3
    // first". The hint is left out when no earlier level is unplayed.
    if (next >= 0 && next < level) words += ": finish level " + std::to_string(next + 1) + " first";
    if (auto* text = lockedNotice->GetComponentInChildren<engine::Text>(true)) text->text = words;
    lockedNotice->SetActive(true);
    // Another tap moves the deadline on, so the notice stays for its full time after the last one.
    _noticeUntil = engine::Time::realtimeSinceStartup() + kLockedNoticeSeconds;
}

// Swings the tile sideways in real time, fading in a straight line: up to 12 units at the start,
// at most 6 after 0.225 seconds, none at 0.45. The parameters are copies because the coroutine
// outlives the call that starts it, and the tile is tested again each frame in case it has gone.
engine::Routine LevelManager::Shake(engine::Ref<engine::RectTransform> tile, engine::Vector2 home) {
    constexpr float kSeconds = 0.45f, kReach = 12.0f, kSwingsPerSecond = 9.0f;
    const float start = engine::Time::realtimeSinceStartup();
    for (;;) {
        const float t = engine::Time::realtimeSinceStartup() - start;
        if (!tile || t >= kSeconds) break;
        const float swing = std::sin(t * kSwingsPerSecond * 6.2831853f) * kReach * (1.0f - t / kSeconds);
        tile->SetAnchoredPosition({home.x + swing, home.y});
        co_await engine::NextFrame{};
    }
    // The last swing rarely ends at zero, so the exact home position is set.
    if (tile) tile->SetAnchoredPosition(home);
    _shaken = nullptr;
}

void LevelManager::StopShake() {
    StopAllCoroutines();
    // A stopped coroutine never reaches its own last step, so the tile is put back here.
    if (_shaken) _shaken->SetAnchoredPosition(_shakenHome);
    _shaken = nullptr;
}

// No shake or notice is carried over to the next time the menu is shown.
void LevelManager::OnDisable() {
    StopShake();
    _noticeUntil = -1.0f;
    if (lockedNotice) lockedNotice->SetActive(false);
}

void LevelManager::Update() {
    // A negative deadline means that no notice is up.
    if (_noticeUntil >= 0.0f && engine::Time::realtimeSinceStartup() >= _noticeUntil) {
        _noticeUntil = -1.0f;
        if (lockedNotice) lockedNotice->SetActive(false);
    }
}

// Prefers the source on the object named by audioSourceContainerName, then falls back to this
// object's own; with neither, no sound is played.
void LevelManager::PlaySfx(const std::shared_ptr<engine::AudioClip>& clip) {
    engine::GameObject* container = engine::GameObject::Find(audioSourceContainerName);
    auto* shared = container ? container->GetComponent<engine::AudioSource>() : nullptr;
    if (shared) {
        // Shared with the button clicks, so overlapping rather than replacing them.
        if (clip) shared->PlayOneShot(clip);
        return;
    }
    auto* source = GetComponent<engine::AudioSource>();
    if (!source) return;
    source->clip = clip;
    if (!source->isPlaying()) source->Play();
}

/*
 * Holds a level button's state and the interface parts that its three public setters switch
 * together.
 */
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace engine {
class Image;
class Text;
class Toggle;
}  // namespace engine

// One level button of the level-select screen: locked, played with its stars, or new.
class LevelItem : public engine::Component {
public:
    enum class LevelState { Locked = 0, Played = 1, NewLevel = 2 };

    int level_id = 0;
    LevelState levelState = LevelState::Locked;
    engine::Ref<engine::Text> levelText;
    engine::Ref<engine::Image> borderImage;
    engine::Ref<engine::GameObject> lockImage;
    engine::Ref<engine::GameObject> starImage1, starImage2, starImage3;
    engine::Ref<engine::GameObject> starEmptyImage1, starEmptyImage2, starEmptyImage3;
    // Written by SetPlayed; SetLocked and SetNewLevel leave the earlier count in place.
    int star_count = 0;
    // Fetched from this object by each of the three setters. LevelManager ignores a click on an
    // item whose toggle is unset.
    engine::Ref<engine::Toggle> toggle;

    void SetNewLevel();
    void SetLocked();
    void SetPlayed(int star);

    void Start() override;

private:
    void ShowStars(bool full1, bool full2, bool full3);
    void ShowLabel(bool visible);
};

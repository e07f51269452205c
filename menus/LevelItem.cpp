/*
 * Gives a level button one of three looks. Each public setter records the state, fetches the
 * toggle and then sets the label, padlock, stars and border. A later setter overrides an earlier
 * one, and LevelManager relies on that when it locks a level first and then marks it new.
 */
#include "menus/LevelItem.h"

#include <string>

#include "platform/core/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"

void LevelItem::Start() {
    // level_id counts from 0 and the label from 1, so id 4 reads "5".
    if (levelText) levelText->text = std::to_string(level_id + 1);
}

void LevelItem::ShowLabel(bool visible) {
    if (levelText) levelText->gameObject().SetActive(visible);
}

// Each position shows its full star or its empty one, so the two images of a pair get opposite
// values.
void LevelItem::ShowStars(bool full1, bool full2, bool full3) {
    engine::SetActive(starImage1, full1);
    engine::SetActive(starImage2, full2);
    engine::SetActive(starImage3, full3);
    engine::SetActive(starEmptyImage1, !full1);
    engine::SetActive(starEmptyImage2, !full2);
    engine::SetActive(starEmptyImage3, !full3);
}

void LevelItem::SetNewLevel() {
    levelState = LevelState::NewLevel;
    toggle = GetComponent<engine::Toggle>();
    if (toggle) {
        toggle->SetInteractable(true);
        toggle->SetIsOn(true);
    }
    ShowLabel(true);
    engine::SetActive(lockImage, false);
    ShowStars(false, false, false);
    if (borderImage) borderImage->color = engine::Color(1.0f, 0.92156863f, 0.015686275f, 1.0f);
}

void LevelItem::SetLocked() {
    levelState = LevelState::Locked;
    toggle = GetComponent<engine::Toggle>();
    if (toggle) {
        toggle->SetIsOn(false);
        toggle->SetInteractable(false);
    }
    ShowLabel(false);
    engine::SetActive(lockImage, true);
    // A locked level shows neither full nor empty stars, which ShowStars cannot express.
    for (auto* star :
         {&starImage1, &starImage2, &starImage3, &starEmptyImage1, &starEmptyImage2, &starEmptyImage3}) {
        engine::SetActive(*star, false);
    }
    // Only the alpha changes here; the other two setters assign a whole colour and so bring it
    // back to 1.
    if (borderImage) borderImage->color.a = 0.5f;
    if (lockImage) {
        if (auto* padlock = lockImage->GetComponent<engine::Image>()) padlock->color.a = 0.5f;
    }
}

void LevelItem::SetPlayed(int star) {
    levelState = LevelState::Played;
    toggle = GetComponent<engine::Toggle>();
    if (toggle) {
        toggle->SetInteractable(true);
        toggle->SetIsOn(false);
    }
    ShowLabel(true);
    engine::SetActive(lockImage, false);
    star_count = star;
    // Starts with three full stars and empties them from the third down. With star 1 the third and
    // second become empty and the first stays full; 3 or more keeps all three, 0 or less keeps
    // none.
    ShowStars(true, true, true);
    if (star <= 2) {
        engine::SetActive(starImage3, false);
        engine::SetActive(starEmptyImage3, true);
        if (star < 2) {
            engine::SetActive(starImage2, false);
            engine::SetActive(starEmptyImage2, true);
            if (star <= 0) {
                engine::SetActive(starImage1, false);
                engine::SetActive(starEmptyImage1, true);
            }
        }
    }
    if (borderImage) borderImage->color = engine::Color(1.0f, 1.0f, 1.0f, 1.0f);
}

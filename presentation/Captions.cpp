#include "presentation/Captions.h"

#include <array>
#include <utility>

#include "platform/audio/AudioClip.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/ui/Text.h"
#include "presentation/AccessibilityOptions.h"

namespace Vantor {

namespace {

// The crash controller plays "hit" for a knock and "crash" for a crash; the others are named
// for what they are.
constexpr std::array<std::pair<std::string_view, std::string_view>, 12> kWords{{
    {"low_fuel", "[fuel alarm: fuel low]"},
    {"fuel_alarm", "[fuel alarm beeping]"},
    {"reset", "[warning tone: turn back]"},
    {"hit", "[thud: hit something]"},
    {"crash", "[crash]"},
    {"target", "[chime: parcel delivered]"},
    {"delivery", "[parcel lands]"},
    {"pickup_star", "[star collected: fuel up]"},
    {"pickup_diamond", "[diamond collected: fuel up]"},
    {"refuel", "[tank filling: new parcel]"},
    {"failure", "[out of fuel]"},
    {"revive", "[revived]"},
}};

}  // namespace

std::string_view Captions::WordsFor(std::string_view clipName) {
    for (const auto& [name, words] : kWords)
        if (name == clipName) return words;
    return {};
}

void Captions::Heard(const std::shared_ptr<engine::AudioClip>& clip) {
    if (!clip) return;
    const std::string_view words = WordsFor(clip->name());
    if (words.empty()) return;
    Captions* captions = engine::FindObjectOfType<Captions>();
    if (captions && captions->_on) captions->Show(words);
}

void Captions::OnEnable() {
    AccessibilityOptions::Changed.Attach(this, &Captions::ReadOptions);
    ReadOptions();
    Hide();
}

void Captions::OnDisable() {
    AccessibilityOptions::Changed.Detach(this, &Captions::ReadOptions);
    Hide();
}

void Captions::ReadOptions() {
    _on = AccessibilityOptions::IsOn(AccessibilityOptions::Option::Captions);
    if (!_on) Hide();
}

void Captions::Show(std::string_view words) {
    if (line) line->text = std::string(words);
    if (plate) plate->SetActive(true);
    _left = holdSeconds;
    engine::Log::Info("Caption: " + std::string(words));
}

void Captions::Hide() {
    _left = 0.0f;
    if (plate) plate->SetActive(false);
}

void Captions::Update() {
    if (_left <= 0.0f) return;
    _left -= engine::Time::unscaledDeltaTime();
    if (_left <= 0.0f) Hide();
}

}  // namespace Vantor

/*
 * Turns played clips into timed lines of text on a plate. Heard looks up the clip's words and
 * hands them to Show on the Captions object found in the scene; Show edits _lines, and Lay copies
 * them to the text and sizes the plate. Update counts the lines down and lays out again only when
 * a line has run out or the cover over the flight has changed. Switching the option off or
 * disabling the component empties the lines.
 */
#include "presentation/Captions.h"

#include <algorithm>
#include <array>
#include <utility>

#include "platform/audio/AudioClip.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "presentation/AccessibilityOptions.h"
#include "presentation/HudCover.h"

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
    // Leaving here spares the scene search for clips that have no words.
    if (words.empty()) return;
    Captions* captions = engine::FindObjectOfType<Captions>();
    if (captions && captions->_on) captions->Show(words);
}

void Captions::OnEnable() {
    AccessibilityOptions::Changed.Attach(this, &Captions::ReadOptions);
    ReadOptions();
    // ReadOptions hides only when captions are off; this clears old lines when they are on as
    // well.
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
    engine::Log::Info("Caption: " + std::string(words));
    // The same sound again (the alarm's beeps) keeps its line; a new one goes below.
    for (auto it = _lines.begin(); it != _lines.end(); ++it)
        if (it->words == words) {
            // Erasing invalidates the iterator, so the loop must stop here. One match is enough,
            // because the same words never get in twice.
            _lines.erase(it);
            break;
        }
    _lines.push_back({std::string(words), holdSeconds});
    // With A and B up, C makes three and A goes, whatever time it had left.
    if (_lines.size() > 2) _lines.erase(_lines.begin());
    Lay();
}

std::string Captions::Words() const {
    std::string words;
    for (const Line& line : _lines) words += (words.empty() ? "" : "\n") + line.words;
    return words;
}

void Captions::Lay() {
    if (line) line->text = Words();
    if (!plate) return;
    auto* rect = plate->GetComponent<engine::RectTransform>();
    // Taken once, before the first resize; the negative start value marks it as not yet taken.
    // Read again later, it would include the growth added below.
    if (rect && _plateHeight < 0.0f) _plateHeight = rect->sizeDelta().y;
    if (rect) {
        const float lines = static_cast<float>(std::max<size_t>(_lines.size(), 1));
        // One line or none keeps the built height; two add one lineHeight.
        rect->SetSizeDelta({rect->sizeDelta().x, _plateHeight + lineHeight * (lines - 1.0f)});
    }
    const bool show = !_lines.empty() && !FlightIsCovered();
    if (plate->activeSelf() != show) plate->SetActive(show);
}

void Captions::Hide() {
    _lines.clear();
    Lay();
}

void Captions::Update() {
    if (_lines.empty()) return;
    const float dt = engine::Time::unscaledDeltaTime();
    const size_t before = _lines.size();
    // Time runs under a cover too, so a line can run out unseen.
    for (Line& l : _lines) l.left -= dt;
    std::erase_if(_lines, [](const Line& l) { return l.left <= 0.0f; });
    // Active while covered, or inactive while clear, means the plate is in the wrong state; both
    // show up as the two values being equal.
    if (_lines.size() != before || (plate && plate->activeSelf() == FlightIsCovered())) Lay();
}

}  // namespace Vantor

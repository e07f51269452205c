#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace engine {
class AudioClip;
class GameObject;
class Text;
}  // namespace engine

namespace Vantor {

// A short line of words on the flight interface for the sounds that tell the player something
// (the fuel alarm, the call to turn back, a hit, a crash, a delivery, a pickup, the reload), for
// a player who asked for captions. Whatever plays such a sound says so through Heard; the plate
// shows the words of the last two, newest below, each for a few seconds of real time, and hides
// while something covers the flight. Sounds that only decorate (clicks, the engine, the music)
// have no words.
class Captions : public engine::Component {
public:
    engine::Ref<engine::GameObject> plate;  // shown while a caption is up
    engine::Ref<engine::Text> line;         // the words, on the plate
    float holdSeconds = 2.5f;
    float lineHeight = 34.0f;  // canvas units the plate grows by for its second line

    // The words for one of the game's sounds, by the clip's name; empty for a sound without
    // meaning to put into words.
    static std::string_view WordsFor(std::string_view clipName);
    // A sound was just played: the captions in the scene show its words, if it has any and the
    // player wants captions.
    static void Heard(const std::shared_ptr<engine::AudioClip>& clip);

    void Show(std::string_view words);
    bool on() const { return _on; }
    bool showing() const { return !_lines.empty(); }
    // The words up now, oldest first.
    std::string Words() const;

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void ReadOptions();
    void Hide();
    void Lay();

    struct Line {
        std::string words;
        float left;
    };
    std::vector<Line> _lines;
    bool _on = false;
    float _plateHeight = -1.0f;  // as built, taken at the first caption
};

}  // namespace Vantor

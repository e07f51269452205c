#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/math/Color.h"
#include "platform/math/Vector3.h"
#include "play/FlightLesson.h"

class AeroplaneController;

namespace engine {
class AudioClip;
class AudioSource;
class ParticleSystem;
class Text;
}  // namespace engine

namespace Vantor {

class GameProgressTracker;
class HoldUntilPlay;
class WaypointArrow;

// A first flight's course of rings, each asking for one control. The ring to fly next glows
// and the guidance points at it, and a band at the top of the screen says which control to use,
// in the words of the scheme in force. A ring counts when the aeroplane flies through it (from
// its back to its front) having used the ring's control on the way; a ring missed or left behind
// comes round again ahead of the aeroplane, and nothing is taken for it. The level's delivery
// zones stay hidden and shut until the last ring is flown; then the guidance turns to the
// nearest of them and the run tracker's rules take over.
class FlightLessonCourse : public engine::Component {
public:
    struct Ring {
        engine::Ref<engine::GameObject> ring;  // flown through along its local z
        FlightLesson lesson = FlightLesson::Climb;
    };

    std::vector<Ring> rings;
    float ringRadius = 8.0f;
    // A pass that clips the hoop still counts: a first flight is not judged to the metre.
    float passTolerance = 1.5f;
    engine::Ref<AeroplaneController> aeroplane;
    engine::Ref<HoldUntilPlay> hold;  // the course begins once the aeroplane is let go
    engine::Ref<WaypointArrow> waypointArrow;
    engine::Ref<GameProgressTracker> tracker;
    engine::Ref<engine::GameObject> promptBand;
    engine::Ref<engine::Text> promptText;
    // A more urgent notice in the band's place (the call to turn back): the band gives way to it.
    engine::Ref<engine::GameObject> givesWayTo;
    // Kept switched off until the course is done: the delivery zones and their triggers.
    std::vector<engine::Ref<engine::GameObject>> heldBack;
    // On a touch screen the air brake is taught only where this on-screen button is shown.
    std::string touchBrakeButtonName = "BrakeButton";
    // Where a ring that comes round again may be put (inside the level's bounds, with room).
    engine::Vector3 areaMin{-1e4f, -1e4f, -1e4f}, areaMax{1e4f, 1e4f, 1e4f};
    // Height above whatever lies below that a ring's centre keeps.
    float minimumClearance = 18.0f;
    engine::Color currentColour{1.0f, 0.78f, 0.15f, 0.95f};
    engine::Color currentGlow{0.9f, 0.55f, 0.05f, 1.0f};
    engine::Color nextColour{1.0f, 1.0f, 1.0f, 0.3f};
    engine::Ref<engine::AudioSource> audioSource;
    std::shared_ptr<engine::AudioClip> passSound;
    engine::Ref<engine::ParticleSystem> passBurst;
    float doneNoticeSeconds = 5.0f;

    static constexpr const char* kDoneText = "Well flown! Now deliver the parcel:\nfly into the glowing zone";
    static constexpr const char* kTryAgain = "Try again! ";

    bool done() const { return _done; }
    // The ring to fly next, or nullptr once the course is done.
    const Ring* CurrentRing() const;
    int ringsFlown() const { return _flown; }
    int misses() const { return _misses; }

protected:
    void Start() override;
    void Update() override;
    void LateUpdate() override;

private:
    bool Teachable(FlightLesson lesson) const;
    void Begin(size_t index);
    void Finish();
    void Pass();
    void Miss(const std::string& how);
    void ComeRoundAgain();
    void NoteControlUse();
    void Guide();
    void ShowPrompt();
    void Paint();
    engine::Vector3 FlatForward() const;

    size_t _current = 0;
    bool _done = false;
    bool _released = false;
    bool _retry = false;
    bool _used = false;
    float _brakeSeconds = 0.0f;
    bool _havePrevious = false;
    engine::Vector3 _previous;
    int _flown = 0;
    int _misses = 0;
    float _noticeLeft = 0.0f;
    float _graceLeft = 0.0f;
};

}  // namespace Vantor

#pragma once

#include <string>

#include "hub/GameActions.h"
#include "hub/PreferenceKeys.h"
#include "platform/core/Event.h"

namespace Vantor {

// The player's four steering choices, held for the whole process and written through to the
// preference store on every change. The stored state is loaded at the first use of the class
// in a run, and every setter writes the choice back at once, so all four keys exist after it.
class ControlsPrefs {
public:
    static inline const std::string PREF_KEY_ROLL_ENABLED{prefkeys::kRollControls};
    static inline const std::string PREF_KEY_MOUSE_ENABLED{prefkeys::kMouseControls};
    static inline const std::string PREF_KEY_TILT_ENABLED{prefkeys::kTiltControls};
    static inline const std::string PREF_KEY_INVERSE_PITCH{prefkeys::kInversePitch};
    // How far the device must be tilted for a full bank, as a level from gentle to eager. Only
    // written once the player picks one; until then the middle level, a full bank at 25 degrees.
    static inline const std::string PREF_KEY_TILT_SENSITIVITY{prefkeys::kTiltSensitivity};
    static constexpr int kMinTiltSensitivity = 1;
    static constexpr int kMaxTiltSensitivity = 5;
    static constexpr int kDefaultTiltSensitivity = 3;

    // A tilt channel: attaching or detaching is a use of the class, so it loads the stored
    // choices first. That keeps the loading itself from ever reaching a handler.
    class TiltEvent : public GameActions::SimpleEvent {
    public:
        template <class R, class M>
        void Attach(R* receiver, M method) {
            EnsureLoaded();
            GameActions::SimpleEvent::Attach(receiver, method);
        }
        template <class R, class M>
        void Detach(R* receiver, M method) {
            EnsureLoaded();
            GameActions::SimpleEvent::Detach(receiver, method);
        }
        void Attach(GameActions::SimpleAction* function) {
            EnsureLoaded();
            GameActions::SimpleEvent::Attach(function);
        }
        void Detach(GameActions::SimpleAction* function) {
            EnsureLoaded();
            GameActions::SimpleEvent::Detach(function);
        }
    };

    // Raised after IsTiltEnabled was set to true / false, on every set.
    static inline TiltEvent OnTiltEnabledEvent;
    static inline TiltEvent OnTiltDisabledEvent;

    static bool IsRollEnabled();
    static void SetIsRollEnabled(bool value);
    static bool IsMouseEnabled();
    static void SetIsMouseEnabled(bool value);
    static bool IsTiltEnabled();
    static void SetIsTiltEnabled(bool value);
    static bool IsInversePitch();
    static void SetIsInversePitch(bool value);
    static int TiltSensitivity();
    // Clamped to the levels above.
    static void SetTiltSensitivity(int level);
    // The tilt, in degrees, that gives a full bank at the chosen sensitivity.
    static float FullTiltAngle();
    // Which side of the screen the touch stick sits on (the brake button takes the other).
    enum class Side { Left = 0, Right = 1 };
    static Side StickSide();
    static void SetStickSide(Side side);

    // Forgets the loaded choices, so that the next use loads them from the store again as at
    // the start of a new run (tests use it to play several launches in one process).
    static void ForgetForNewRun();

private:
    static void EnsureLoaded();
    static void Load();
    static void Write(const std::string& key, bool value);

    // A steering switch: its key, the value a fresh store starts with, and its setter. Loaded
    // and first written in this order.
    struct Switch {
        const std::string& key;
        bool defaultValue;
        void (*set)(bool);
    };
    static const Switch kSwitches[4];

    static inline bool _loaded = false;
    static inline bool _isRollEnabled = false;
    static inline bool _isMouseEnabled = false;
    static inline bool _isTiltEnabled = false;
    static inline bool _isInversePitch = false;
    static inline int _tiltSensitivity = kDefaultTiltSensitivity;
};

}  // namespace Vantor

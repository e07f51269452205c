#pragma once

#include <string>
#include <string_view>

// Every key the game keeps in the preference store. Saved files from earlier versions use
// these exact words, so a key is never renamed, only added.
namespace prefkeys {

// Per level, with the level's index (0-based) appended.
inline constexpr std::string_view kLevelCompleted = "LEVEL";
inline constexpr std::string_view kLevelScore = "LEVEL_SCORE";
inline constexpr std::string_view kLevelStars = "LEVEL_STAR";

inline constexpr std::string_view kTotalStars = "TOTAL_STAR";
inline constexpr std::string_view kTotalDiamonds = "TOTAL_DIAMOND";
inline constexpr std::string_view kTutorialSeen = "TUTORIAL";
inline constexpr std::string_view kReviewAsked = "REVIEW";

inline constexpr std::string_view kRollControls = "FlightControls_RollEnabled";
inline constexpr std::string_view kMouseControls = "FlightControls_MouseEnabled";
inline constexpr std::string_view kTiltControls = "FlightControls_TiltEnabled";
inline constexpr std::string_view kInversePitch = "FlightControls_InversePitch";
inline constexpr std::string_view kTiltSensitivity = "FlightControls_TiltSensitivity";

// The settings screen's choices.
inline constexpr std::string_view kMusicVolume = "MusicVolume";
inline constexpr std::string_view kEffectsVolume = "EffectsVolume";
inline constexpr std::string_view kStickSide = "StickSide";
inline constexpr std::string_view kGraphicsQuality = "GraphicsQuality";
inline constexpr std::string_view kFullscreen = "Fullscreen";
inline constexpr std::string_view kVSync = "VSync";
// Accessibility options, each 0 (off, the default) or 1 (on).
inline constexpr std::string_view kColorBlindScheme = "ColorBlindScheme";
inline constexpr std::string_view kReducedMotion = "ReducedMotion";
inline constexpr std::string_view kCaptions = "Captions";
inline constexpr std::string_view kLargeText = "LargeText";
// 1 (the default) to race a see-through aeroplane flying the level's best run, 0 to fly alone.
inline constexpr std::string_view kGhostEnabled = "GhostEnabled";

inline std::string ForLevel(std::string_view key, int levelIndex) {
    return std::string(key) + std::to_string(levelIndex);
}

}  // namespace prefkeys

#pragma once

#include <string>
#include <string_view>

namespace engine {

// What the game may ask of the process it runs in.
class Application {
public:
    // Ends the main loop after the current frame.
    static void Quit();
    static bool isMobilePlatform();
    static void SetMobilePlatform(bool mobile);
    // Whether the game runs as a page in a web browser (on a phone or not).
    static bool isBrowser();
    // Whether the game was installed from an app store it can send the player to: a phone app,
    // not the desktop and not the browser.
    static bool hasAppStore();
    // Full screen or a window, and vertical sync: asked for here, carried out by the desktop
    // window (see WindowState); hasWindowModes tells whether this platform has the choice.
    static bool fullScreen();
    static void SetFullScreen(bool value);
    static bool vSync();
    static void SetVSync(bool value);
    static bool hasWindowModes();
    // A fixed rung of the quality ladder (RenderQuality), or -1 for the backend's own choice.
    static int qualityRung();
    static void SetQualityRung(int rung);
    static int targetFrameRate();
    static void SetTargetFrameRate(int framesPerSecond);
    // The system language's English name ("English", "German", ...) from the locale
    // environment (LC_ALL, LC_MESSAGES, LANG); "Unknown" when none is set or recognised.
    static std::string systemLanguage();
    static std::string LanguageNameForLocale(const std::string& locale);
    // Hands a file to the player: in the browser the page offers it (the share sheet where
    // there is one, else a download). False where the platform has no such thing (the desktop
    // writes files the player names on its command line instead).
    static bool OfferFile(const std::string& name, std::string_view bytes);
};

}  // namespace engine

/*
 * Application-wide switches and queries behind static calls. Most of them go through
 * Engine::Current(): quitting and the mobile flag belong to the engine itself, while full screen,
 * vSync and the quality rung are fields of its WindowState, so a setter here only records the
 * value and applies nothing itself. The target frame rate is kept apart, in a variable of this
 * file. The system language comes from the environment by way of a locale table, and a file is
 * offered to the player through a function the web page may define.
 */
#include "platform/core/Application.h"

#if defined(__EMSCRIPTEN__)
#include <emscripten/emscripten.h>
#endif

#include <cctype>
#include <cstdlib>
#include <utility>

#include "platform/core/Engine.h"
#include "platform/core/WindowState.h"

namespace engine {
namespace {
// One value for the whole process rather than per engine; it reads -1 until a rate is set.
int g_targetFrameRate = -1;
}

void Application::Quit() {
    Engine::Current().Quit();
}
bool Application::isMobilePlatform() {
    return Engine::Current().isMobilePlatform;
}
void Application::SetMobilePlatform(bool mobile) {
    Engine::Current().isMobilePlatform = mobile;
}
bool Application::isBrowser() {
#if defined(__EMSCRIPTEN__)
    return true;
#else
    return false;
#endif
}
// Both tests are needed, since the mobile flag is set at run time and can also be on in a browser
// build.
bool Application::hasAppStore() {
    return isMobilePlatform() && !isBrowser();
}
bool Application::fullScreen() {
    return Engine::Current().System<WindowState>().fullScreen;
}
void Application::SetFullScreen(bool value) {
    Engine::Current().System<WindowState>().fullScreen = value;
}
bool Application::vSync() {
    return Engine::Current().System<WindowState>().vSync;
}
void Application::SetVSync(bool value) {
    Engine::Current().System<WindowState>().vSync = value;
}
bool Application::hasWindowModes() {
    return Engine::Current().System<WindowState>().hasWindowModes;
}
int Application::qualityRung() {
    return Engine::Current().System<WindowState>().qualityRung;
}
void Application::SetQualityRung(int rung) {
    Engine::Current().System<WindowState>().qualityRung = rung;
}
int Application::targetFrameRate() {
    return g_targetFrameRate;
}
void Application::SetTargetFrameRate(int framesPerSecond) {
    g_targetFrameRate = framesPerSecond;
}

// Only the leading letters count, in lower case: "pt_BR.UTF-8" stops at the underscore, leaves
// "pt" and gives "Portuguese". The whole code must match, so "fil" is not taken for "fi" and gives
// "Unknown", as does an empty locale.
std::string Application::LanguageNameForLocale(const std::string& locale) {
    std::string code;
    for (char ch : locale) {
        // The cast matters: isalpha is undefined for a negative char, which a non-ASCII byte can
        // be.
        if (!std::isalpha(static_cast<unsigned char>(ch))) break;
        code += static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    }
    static const std::pair<const char*, const char*> kNames[] = {
        {"af", "Afrikaans"},  {"ar", "Arabic"},        {"eu", "Basque"},        {"be", "Belarusian"},
        {"bg", "Bulgarian"},  {"ca", "Catalan"},       {"zh", "Chinese"},       {"cs", "Czech"},
        {"da", "Danish"},     {"nl", "Dutch"},         {"en", "English"},       {"et", "Estonian"},
        {"fo", "Faroese"},    {"fi", "Finnish"},       {"fr", "French"},        {"de", "German"},
        {"el", "Greek"},      {"he", "Hebrew"},        {"hu", "Hungarian"},     {"is", "Icelandic"},
        {"id", "Indonesian"}, {"it", "Italian"},       {"ja", "Japanese"},      {"ko", "Korean"},
        {"lv", "Latvian"},    {"lt", "Lithuanian"},    {"nb", "Norwegian"},     {"no", "Norwegian"},
        {"nn", "Norwegian"},  {"pl", "Polish"},        {"pt", "Portuguese"},    {"ro", "Romanian"},
        {"ru", "Russian"},    {"sr", "SerboCroatian"}, {"hr", "SerboCroatian"}, {"sk", "Slovak"},
        {"sl", "Slovenian"},  {"es", "Spanish"},       {"sv", "Swedish"},       {"th", "Thai"},
        {"tr", "Turkish"},    {"uk", "Ukrainian"},     {"vi", "Vietnamese"},
    };
    for (const auto& [iso, name] : kNames) {
        if (code == iso) return name;
    }
    return "Unknown";
}

std::string Application::systemLanguage() {
    // The first variable with a value decides, even when its language is not in the table:
    // LC_ALL=xx with LANG=de_DE gives "Unknown", not "German".
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(variable);
        if (value && *value) {
            // "C" and "POSIX" name no language; the familiar engine reports English for them.
            const std::string locale(value);
            // Must come before the table lookup, where "C.UTF-8" would shrink to "c" and give
            // "Unknown".
            if (locale == "C" || locale == "POSIX" || locale.starts_with("C.")) return "English";
            return LanguageNameForLocale(locale);
        }
    }
    return "Unknown";
}

#if defined(__EMSCRIPTEN__)
// clang-format off
EM_JS(int, skyparcel_offer_file, (const char* name, const char* bytes, int size), {
    if (typeof window === 'undefined' || !window.skyparcelOfferFile) return 0;
    window.skyparcelOfferFile(UTF8ToString(name), HEAPU8.slice(bytes, bytes + size));
    return 1;
});
// clang-format on
#endif

// True means the page had a skyparcelOfferFile function and it was called, not that the player
// kept the file. The page gets its own copy of the bytes, so the view need only last for this
// call.
bool Application::OfferFile(const std::string& name, std::string_view bytes) {
#if defined(__EMSCRIPTEN__)
    return skyparcel_offer_file(name.c_str(), bytes.data(), static_cast<int>(bytes.size())) != 0;
#else
    (void)name;
    (void)bytes;
    return false;
#endif
}

}  // namespace engine

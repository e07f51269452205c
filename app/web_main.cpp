// The game in a browser: WebGL 2 picture, Web Audio sound through OpenAL, touch, tilt, keyboard,
// mouse and gamepad. The page (web/index.html) shows "tap to start" once the game is built and
// calls skyparcel_start from that first gesture, since browsers only let sound start from one.
#include <AL/alc.h>
#include <emscripten/emscripten.h>

#include <algorithm>
#include <exception>
#include <filesystem>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "content/Boot.h"
#include "content/ReplayTheatre.h"
#include "flight/AeroplaneController.h"
#include "flight/AirBrakeButton.h"
#include "fuel/FuelController.h"
#include "menus/LevelItem.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/OpenALOutput.h"
#include "platform/backend/web/WebCanvas.h"
#include "platform/backend/web/WebStorage.h"
#include "platform/core/Application.h"
#include "platform/core/Engine.h"
#include "platform/core/FrameCallbackPacer.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/WindowState.h"
#include "platform/gameservices/ReviewPromptOverlay.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/render/gl/GlRenderer.h"
#include "platform/replay/ReplayCodec.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Text.h"
#include "platform/ui/UISystem.h"
#include "presentation/PauseButton.h"

// Tells the page how far the game has got: "ready" (waiting for the first gesture), "running",
// "stopped" (the game quit) or "failed" with a reason.
// clang-format off
EM_JS(void, skyparcel_report_state, (const char* state, const char* detail), {
    if (Module.onGameState) Module.onGameState(UTF8ToString(state), UTF8ToString(detail));
});

// A named moment of the start on the page's performance timeline ("skyparcel:booted" and the
// like), for the browser benchmark's account of where the start goes.
EM_JS(void, skyparcel_mark, (const char* name), {
    if (typeof performance !== 'undefined' && performance.mark) performance.mark('skyparcel:' + UTF8ToString(name));
});

// The page covers the game with a prompt (to turn the phone sideways).
EM_JS(int, skyparcel_page_covered, (), {
    return Module.skyparcelCovered ? 1 : 0;
});
// Leaving the page for a call or another app may end in pagehide with no visibility change
// first (some phone browsers): the game hears of it through skyparcel_looked_away.
EM_JS(void, skyparcel_watch_pagehide, (), {
    window.addEventListener('pagehide', function() {
        if (Module._skyparcel_looked_away) Module._skyparcel_looked_away();
    });
});

// While the GPU context is away the canvas cannot draw a word: the page says what is going on.
EM_JS(void, skyparcel_show_restoring, (int restoring), {
    if (Module.onRestoringGraphics) Module.onRestoringGraphics(!!restoring);
});
// clang-format on

namespace {

// Where the build packs the game's data files.
constexpr const char* kContentFolder = "/content";
// The same seed as the desktop game's default.
constexpr unsigned kSeed = 1;

struct WebGame {
    std::unique_ptr<content::Game> game;
    engine::Engine* engine = nullptr;
    std::unique_ptr<engine::WebCanvas> canvas;
    bool started = false;
    double previousStep = 0.0;  // seconds, the page's clock
    engine::FrameCallbackPacer pacer;
    // The quality ladder's rung, since when, and the one the preferences hold.
    int rung = -1;
    double rungSince = 0.0;
    int savedRung = 0;
    // The game's own work per frame (its step, with the renderer's GL calls), for the browser
    // benchmark: frames stepped and milliseconds they took, since the page started the game.
    int frames = 0;
    double stepMs = 0.0;
    // The game waited under the page's prompt or for the GPU context, and whether the page says
    // the graphics are being restored.
    bool waited = false;
    bool restoring = false;
};

// The preference that holds the rung of the quality ladder this device settled on.
constexpr const char* kRungKey = "RENDER_RUNG";

bool g_storageReady = false;
bool g_failed = false;
WebGame* g_game = nullptr;  // lives as long as the page: a page has no normal exit

void Fail(const std::string& reason) {
    engine::Log::Error("skyparcel: " + reason);
    g_failed = true;
    emscripten_cancel_main_loop();
    skyparcel_report_state("failed", reason.c_str());
}

bool BuildGame();

void OnStorageReady() {
    skyparcel_mark("storage");
    g_storageReady = true;
    // Built at once rather than at the next animation frame: a page's first animation frames come
    // only once the browser has drawn the page, which on a phone without a GPU is a good part of
    // the start, and the game's data, scene and WebGL context need none of them.
    if (!g_game && !g_failed) BuildGame();
}

void SaveNow() {
    if (g_storageReady) engine::PlayerPrefs::Save();
}

bool BuildGame() {
    content::BootSettings settings;
    settings.content = {kContentFolder, {}};
    settings.seed = kSeed;
    // Phones and tablets fly with the touch stick or tilt.
    settings.mobile = engine::WebCanvas::HasTouchScreen();
    std::string error;
    auto game = std::make_unique<WebGame>();
    game->game = content::Boot(settings, error);
    if (!game->game) {
        Fail(error);
        return false;
    }
    game->engine = &game->game->engine();
    skyparcel_mark("booted");

    engine::WebCanvas::Settings canvasSettings;
    canvasSettings.quality.firstRung = engine::PlayerPrefs::GetInt(kRungKey, 0);
    game->savedRung = canvasSettings.quality.firstRung;
    game->canvas = engine::WebCanvas::Open(*game->engine, canvasSettings, error);
    if (!game->canvas) {
        Fail(error);
        return false;
    }
    skyparcel_mark("canvas");
    auto& renderer = game->engine->AddSystem<engine::GlRenderer>();
    if (!renderer.ok()) {
        Fail("the renderer could not start: " + renderer.error());
        return false;
    }
    // A phone's browser without a GPU for the page draws on the processor: the renderer then
    // smooths edges afterwards and caps the scene's pixels, as on the desktop's llvmpipe.
    renderer.SetUnderlyingRenderer(game->canvas->underlyingRenderer());
    game->canvas->SetBestQualityRung(engine::RenderQuality::BestRung(renderer.multisamples()));
    if (game->canvas->width() > 0) renderer.SetViewport(game->canvas->width(), game->canvas->height());
    skyparcel_mark("renderer");
    g_game = game.release();
    skyparcel_watch_pagehide();
    skyparcel_report_state("ready", "");
    return true;
}

// A rung kept this long is where the device's next start begins, so a phone does not judder
// through the rungs above it every time the game is opened (it still climbs when it can).
void RememberSettledRung(double now) {
    constexpr double kSettledAfterSeconds = 5.0;
    const int rung = g_game->canvas->qualityRung();
    if (rung != g_game->rung) {
        g_game->rung = rung;
        g_game->rungSince = now;
    } else if (rung != g_game->savedRung && now - g_game->rungSince >= kSettledAfterSeconds) {
        engine::PlayerPrefs::SetInt(kRungKey, rung);
        g_game->savedRung = rung;
    }
}

void Frame() {
    if (g_failed || !g_storageReady) return;
    if (!g_game && !BuildGame()) return;
    // The page covers the canvas until the first gesture: the splash waits for the player.
    if (!g_game->started) return;

    const double now = emscripten_get_now() / 1000.0;
    // Without a context nothing can be drawn, and under the page's prompt nothing is seen: the
    // game waits rather than fly blind.
    const bool lost = g_game->canvas->contextLost();
    if (lost != g_game->restoring) {
        g_game->restoring = lost;
        skyparcel_show_restoring(lost ? 1 : 0);
    }
    if (lost || skyparcel_page_covered()) {
        g_game->previousStep = now;
        g_game->pacer.Restart();
        g_game->waited = true;
        return;
    }
    // Back from the wait, a flight picks up on the pause card, as if the pause button had been
    // pressed, rather than dropping the player back into the air mid-turn.
    if (g_game->waited) {
        g_game->waited = false;
        if (auto* pause = engine::FindObjectOfType<Vantor::PauseButton>()) pause->OnClick();
    }
    // The browser calls at the display's rate; a lower target frame rate skips calls.
    g_game->pacer.SetTargetFrameRate(engine::Application::targetFrameRate());
    if (!g_game->pacer.Due(now)) return;
    const float delta = static_cast<float>(std::clamp(now - g_game->previousStep, 0.0, 1.0));
    g_game->previousStep = now;

    g_game->canvas->BeginFrame();
    try {
        const double before = emscripten_get_now();
        content::ReplayTheatre::StepGame(*g_game->engine, delta);
        g_game->stepMs += emscripten_get_now() - before;
        if (++g_game->frames == 1) skyparcel_mark("first-frame");
    } catch (const std::exception& e) {
        Fail(std::string("the game stopped: ") + e.what());
        return;
    }
    RememberSettledRung(now);
    if (g_game->engine->QuitRequested()) {
        engine::PlayerPrefs::Save();
        emscripten_cancel_main_loop();
        skyparcel_report_state("stopped", "");
    }
}

}  // namespace

// The page was hidden or left (see skyparcel_watch_pagehide): the game pauses as for a lost focus.
extern "C" EMSCRIPTEN_KEEPALIVE void skyparcel_looked_away() {
    if (g_game) g_game->engine->System<engine::WindowState>().ReportLookedAway();
}

// Called by the page from the player's first tap, click or key press. Returns 1 once the game
// runs (also when it already did), 0 while it is still being built.
extern "C" EMSCRIPTEN_KEEPALIVE int skyparcel_start() {
    if (!g_game) return 0;
    if (g_game->started) return 1;
    g_game->started = true;
    g_game->previousStep = emscripten_get_now() / 1000.0 - 1.0 / 60.0;
    // Opened inside the gesture, so the browser lets the audio context run at once.
    g_game->engine->System<engine::AudioMixer>().SetOutput(
        std::make_unique<engine::OpenALOutput>(alcOpenDevice(nullptr)));
    skyparcel_report_state("running", "");
    return 1;
}

// Where an active UI object's rectangle has its centre, in the engine's screen pixels (origin at
// the bottom left): two floats, valid until the next call. For the page's tooling and browser
// tests that tap widgets by name through the real touch path. Null when there is no such object.
extern "C" EMSCRIPTEN_KEEPALIVE const float* skyparcel_ui_object_centre(const char* name) {
    static float centre[2];
    if (!g_game || !name) return nullptr;
    engine::GameObject* object = engine::GameObject::Find(name);
    if (!object || !object->activeInHierarchy()) return nullptr;
    auto* rect = object->GetComponent<engine::RectTransform>();
    if (!rect) return nullptr;
    const auto corners = rect->GetWorldCorners();
    centre[0] = 0.5f * (corners[0].x + corners[2].x);
    centre[1] = 0.5f * (corners[0].y + corners[2].y);
    return centre;
}

// The screen rectangle of a named UI object while it is drawn (active and not faded out to
// nothing), in the engine's screen pixels: x, y (bottom left), width, height, then its place in
// the draw order (as "order" in skyparcel_ui_controls), valid until the next call; null
// otherwise. For browser tests that no card or hint lies over another.
extern "C" EMSCRIPTEN_KEEPALIVE const float* skyparcel_ui_object_rect(const char* name) {
    static float box[5];
    if (!g_game || !name) return nullptr;
    engine::GameObject* object = engine::GameObject::Find(name);
    if (!object || !object->activeInHierarchy()) return nullptr;
    auto* rect = object->GetComponent<engine::RectTransform>();
    if (!rect) return nullptr;
    auto* graphic = object->GetComponent<engine::Graphic>();
    const float alpha = graphic ? graphic->renderedColor().a : engine::CanvasGroup::AlphaAt(*object);
    if (alpha <= 0.05f) return nullptr;
    const engine::Rect screen = rect->screenRect();
    box[0] = screen.x;
    box[1] = screen.y;
    box[2] = screen.width;
    box[3] = screen.height;
    const std::vector<engine::Graphic*> drawn = engine::UISystem::Current().GraphicsInDrawOrder();
    box[4] = static_cast<float>(std::find(drawn.begin(), drawn.end(), graphic) - drawn.begin());
    return box;
}

// The words an active UI object shows (its own text, or its first child's), or null while it is
// not shown: for browser tests whose pilot reads the screen as a player does.
extern "C" EMSCRIPTEN_KEEPALIVE const char* skyparcel_ui_text(const char* name) {
    static std::string words;
    if (!g_game || !name) return nullptr;
    engine::GameObject* object = engine::GameObject::FindNamedThenBelow(name);
    if (!object || !object->activeInHierarchy()) return nullptr;
    const auto* text = object->GetComponentInChildren<engine::Text>();
    if (!text) return nullptr;
    words = text->text;
    return words.c_str();
}

namespace {

std::string JsonString(const std::string& text) {
    std::string out = "\"";
    for (const char c : text) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (static_cast<unsigned char>(c) < 0x20) {
            out += c == '\n' ? "\\n" : " ";
        } else {
            out += c;
        }
    }
    return out + "\"";
}

// The object's place in its canvas's tree, "MainMenu/PlayButton", for messages a person reads.
std::string UiPath(const engine::GameObject& object) {
    std::string path = object.name;
    for (const engine::GameObject* up = object.parentObject(); up && up->parentObject();
         up = up->parentObject()) {
        if (up->GetComponent<engine::Canvas>()) break;
        path = up->name + "/" + path;
    }
    return path;
}

std::string JsonRect(const engine::RectTransform& rect) {
    const auto corners = rect.GetWorldCorners();
    const auto number = [](float v) { return std::to_string(v); };
    return "\"x\":" + number(corners[0].x) + ",\"y\":" + number(corners[0].y) +
           ",\"w\":" + number(corners[2].x - corners[0].x) + ",\"h\":" + number(corners[2].y - corners[0].y);
}

}  // namespace

// Every control a player can press now, as JSON: each drawn, interactable button, toggle or
// slider that takes presses, with its rectangle in the engine's screen pixels (origin at the
// bottom left) and whether a press at its centre reaches it (false when something drawn over it
// takes the press). For browser tests of touch target sizes and of controls under others.
extern "C" EMSCRIPTEN_KEEPALIVE const char* skyparcel_ui_controls() {
    static std::string json;
    json = "[";
    if (!g_game) return (json += "]").c_str();
    auto& ui = engine::UISystem::Current();
    const std::vector<engine::Graphic*> drawn = ui.GraphicsInDrawOrder();
    for (size_t order = 0; order < drawn.size(); ++order) {
        engine::Graphic* graphic = drawn[order];
        // A locked level's tile answers a tap though its toggle is off; the brake is held, not
        // clicked.
        auto* control = graphic->GetComponent<engine::Selectable>();
        const bool pressable =
            (control && (control->IsInteractable() || graphic->GetComponent<LevelItem>())) ||
            graphic->GetComponent<Vantor::AirBrakeButton>();
        if (!pressable || !graphic->raycastTarget) continue;
        if (graphic->renderedColor().a <= 0.01f ||
            !engine::CanvasGroup::BlocksRaycastsAt(graphic->gameObject()))
            continue;
        auto* rect = graphic->GetComponent<engine::RectTransform>();
        if (!rect) continue;
        const engine::Rect screen = rect->screenRect();
        engine::GameObject* hit = engine::UISystem::Raycast(screen.center(), drawn);
        while (hit && hit != &graphic->gameObject() && !hit->GetComponent<engine::Selectable>() &&
               !hit->GetComponent<Vantor::AirBrakeButton>())
            hit = hit->parentObject();
        if (json.size() > 1) json += ",";
        json += "{\"name\":" + JsonString(graphic->gameObject().name) +
                ",\"path\":" + JsonString(UiPath(graphic->gameObject())) + "," + JsonRect(*rect) +
                ",\"order\":" + std::to_string(order) +
                ",\"reachable\":" + (hit == &graphic->gameObject() ? "true" : "false") +
                ",\"coveredBy\":" + JsonString(hit && hit != &graphic->gameObject() ? UiPath(*hit) : "") +
                "}";
    }
    return (json += "]").c_str();
}

// Every text drawn now, as JSON: its words, its place and the size its letters are drawn at in
// the engine's screen pixels (after the touch screen's readable floor). For browser tests that
// no word a player must read is too small.
extern "C" EMSCRIPTEN_KEEPALIVE const char* skyparcel_ui_texts() {
    static std::string json;
    json = "[";
    if (!g_game) return (json += "]").c_str();
    auto& ui = engine::UISystem::Current();
    for (engine::Graphic* graphic : ui.GraphicsInDrawOrder()) {
        auto* text = dynamic_cast<engine::Text*>(graphic);
        if (!text || text->text.empty() || text->renderedColor().a <= 0.05f) continue;
        auto& rect = text->rectTransform();
        const auto corners = rect.GetWorldCorners();
        const float width = rect.rect().width;
        const float pixelsPerUnit = width > 0.0f ? (corners[2].x - corners[0].x) / width : 0.0f;
        const float pixels =
            ui.ShownFontSize(static_cast<float>(text->fontSize), pixelsPerUnit) * pixelsPerUnit;
        if (json.size() > 1) json += ",";
        json += "{\"text\":" + JsonString(text->text) +
                ",\"path\":" + JsonString(UiPath(text->gameObject())) + ",\"px\":" + std::to_string(pixels) +
                "," + JsonRect(rect) + "}";
    }
    return (json += "]").c_str();
}

// Opens the store-rating card as a first completed level does, for the browser test of what it
// says where it runs and of the size of its stars; the player's answer goes nowhere.
extern "C" EMSCRIPTEN_KEEPALIVE void skyparcel_open_rating_card() {
    if (g_game) engine::ReviewPromptOverlay::Open([](int) {});
}

// Leaves the aeroplane's tank all but dry, so the browser test reaches the failure screen and
// the failed end popup in seconds rather than after a tank's worth of flying; from there the
// test goes on with taps.
extern "C" EMSCRIPTEN_KEEPALIVE void skyparcel_drain_fuel() {
    if (auto* fuel = g_game ? engine::FindObjectOfType<Vantor::FuelController>() : nullptr)
        fuel->SetFuelAmount(0.001f);
}

// The aeroplane's bank in radians (positive to the right), or NaN while no level is flown: for
// browser tests that check the aeroplane answers the touch stick and the tilt.
extern "C" EMSCRIPTEN_KEEPALIVE float skyparcel_aeroplane_roll() {
    if (!g_game) return std::numeric_limits<float>::quiet_NaN();
    engine::GameObject* aeroplane = engine::GameObject::Find("Aeroplane");
    auto* controller = aeroplane ? aeroplane->GetComponent<AeroplaneController>() : nullptr;
    return controller ? controller->RollAngle() : std::numeric_limits<float>::quiet_NaN();
}

// Whether the aeroplane's air brakes are on: 1 or 0, -1 while no level is flown; for the browser
// test of the touch screen's brake button.
extern "C" EMSCRIPTEN_KEEPALIVE int skyparcel_aeroplane_air_brakes() {
    if (!g_game) return -1;
    engine::GameObject* aeroplane = engine::GameObject::Find("Aeroplane");
    auto* controller = aeroplane ? aeroplane->GetComponent<AeroplaneController>() : nullptr;
    return controller ? (controller->AirBrakes() ? 1 : 0) : -1;
}

// Frames the game has stepped since it started, and the milliseconds those steps took: for the
// browser benchmark (web/bench), which reads frame rate and the game's cost per frame from them.
extern "C" EMSCRIPTEN_KEEPALIVE int skyparcel_frames() {
    return g_game ? g_game->frames : 0;
}

extern "C" EMSCRIPTEN_KEEPALIVE double skyparcel_step_ms() {
    return g_game ? g_game->stepMs : 0.0;
}

// The quality ladder's rung the picture is drawn at, and a way to hold it on one (-1 lets go):
// for the browser benchmark's frame rate per rung.
extern "C" EMSCRIPTEN_KEEPALIVE int skyparcel_render_rung() {
    return g_game ? g_game->canvas->qualityRung() : -1;
}

extern "C" EMSCRIPTEN_KEEPALIVE void skyparcel_pin_render_rung(int rung) {
    if (g_game) g_game->canvas->PinQuality(rung);
}

namespace {
std::string& ReplayBuffer() {
    static std::string buffer;
    return buffer;
}
}  // namespace

// A replay file the player picked or dropped on the page: the page writes its bytes into the
// buffer this returns (valid until the next call), then asks for it to be watched.
extern "C" EMSCRIPTEN_KEEPALIVE char* skyparcel_replay_buffer(int size) {
    std::string& buffer = ReplayBuffer();
    buffer.assign(
        static_cast<size_t>(std::clamp(size, 0, static_cast<int>(engine::ReplayCodec::kMaxBytes) + 1)), '\0');
    return buffer.data();
}

// Watches the replay in the buffer at once. Returns "" when it plays, else the sentence saying
// what is wrong with the file (which the page shows).
extern "C" EMSCRIPTEN_KEEPALIVE const char* skyparcel_watch_replay(const char* name, int size) {
    static std::string problem;
    problem.clear();
    if (!g_game) return (problem = "the game is not ready yet").c_str();
    const std::string& buffer = ReplayBuffer();
    std::string why;
    auto replay = engine::ReplayCodec::Decode(
        std::string_view(buffer).substr(
            0, static_cast<size_t>(std::clamp(size, 0, static_cast<int>(buffer.size())))),
        why);
    if (!replay) return (problem = "replay " + std::string(name ? name : "file") + ": " + why).c_str();
    g_game->engine->System<content::ReplayTheatre>().Watch(std::move(*replay));
    return "";
}

// The ladder's rungs, and what one of them draws here, for the benchmark's table of rungs.
extern "C" EMSCRIPTEN_KEEPALIVE int skyparcel_render_rung_count() {
    return engine::RenderQuality::RungCount();
}

extern "C" EMSCRIPTEN_KEEPALIVE const char* skyparcel_render_rung_text(int rung) {
    static std::string text;
    const bool software = g_game && g_game->engine->System<engine::GlRenderer>().softwareGl();
    text = engine::RenderQuality::Describe(rung, software);
    return text.c_str();
}

int main() {
    skyparcel_mark("main");
    std::filesystem::current_path("/");
    const std::filesystem::path prefs(engine::PlayerPrefs::DefaultPath());
    engine::WebStorage::Mount(prefs.parent_path().string(), OnStorageReady);
    engine::WebStorage::SaveOnLeave(prefs.parent_path().string(), SaveNow);
    // 0: at the display's rate, through requestAnimationFrame. main returns at once; the page
    // keeps calling Frame.
    emscripten_set_main_loop(Frame, 0, 0);
    return 0;
}

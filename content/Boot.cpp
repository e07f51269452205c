#include "content/Boot.h"

#include "content/GameScenes.h"
#include "hub/MainManager.h"
#include "hub/OutsideServices.h"
#include "platform/ads/AdsSystem.h"
#include "platform/ads/MainThreadQueue.h"
#include "platform/audio/AudioMixer.h"
#include "platform/core/Log.h"
#include "platform/gameservices/GameServicesSystem.h"
#include "platform/input/InputDevice.h"
#include "platform/input/VirtualInputService.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/render/RenderWorld.h"
#include "platform/ui/UISystem.h"
#include "presentation/SettingsApplier.h"
#include "services/BraskGameServicesManager.h"
#include "services/BraskPrimeAdsManager.h"
#include "services/BraskVideoAdsManager.h"

namespace content {

Game::Game(GameData data, unsigned seed, bool mobile)
    : _data(std::move(data)), _engine(CreateEngine(seed, _data, mobile)) {}

Game::~Game() {
    _engine.reset();
    engine::PlayerPrefs::Close();
}

bool CheckData(const GameData& data, bool strict, std::string& error) {
    for (const std::string& problem : data.problems) engine::Log::Error(problem);
    if (!strict || data.problems.empty()) return true;
    error = std::to_string(data.problems.size()) +
            " data file(s) failed their checks, first: " + data.problems.front();
    return false;
}

std::unique_ptr<engine::Engine> CreateEngine(unsigned seed, const GameData& data, bool mobile) {
    auto created = std::make_unique<engine::Engine>(seed);
    engine::Engine& engine = *created;
    // Set before any scene is built, so every component sees the platform from its start.
    engine.isMobilePlatform = mobile;
    // Devices first: the input services read them, the UI reads the pointer, physics and
    // audio stand alone, the outside services post results through the main-thread queue.
    engine.System<engine::InputDevice>().SetConfig(data.bindings);
    // Phones and tablets fly with the touch stick or tilt: the mobile input configuration.
    auto& virtualInput = engine.System<engine::VirtualInputService>();
    if (mobile) virtualInput.SwitchActiveInputMethod(engine::ActiveInputMethod::Touch);
    engine.System<engine::UISystem>();
    engine.System<engine::PhysicsWorld>();
    engine.System<engine::RenderWorld>();
    engine.System<engine::AudioMixer>();
    engine.System<engine::MainThreadQueue>();
    engine.System<engine::AdsSystem>().settings = data.ads;
    engine.System<engine::GameServicesSystem>();
    return created;
}

void StartGame(engine::Engine& engine, const GameData& data) {
    RegisterScenes(engine, data);
    // The player's volumes and picture choices, before the first sound or frame.
    Vantor::SettingsApplier::ApplyAll();
    StartHub(engine)->iLevelCount = static_cast<int>(data.levels.size());
}

MainManager* StartHub(engine::Engine& engine) {
    auto& services = engine.System<OutsideServices>();
    services.start = [] {
        BraskPrimeAdsManager::Instance()->Init();
        BraskVideoAdsManager::Instance()->Setup();
        BraskGameServicesManager::Instance()->Init();
    };
    services.showRewardedAd = [] { BraskPrimeAdsManager::Instance()->ShowRewardedAd(); };
    // The hub starts the services on its first frame, after its own start-up line.
    return MainManager::Instance();
}

std::unique_ptr<Game> Boot(const BootSettings& settings, std::string& error) {
    auto root = ContentRoot::Resolve(settings.content, error);
    if (!root) return nullptr;
    engine::Log::Info("content: " + root->folder().string());
    GameData data = GameData::Load(*root);
    if (!CheckData(data, settings.strictData, error)) return nullptr;

    engine::PlayerPrefs::Open(settings.prefsFile.empty() ? engine::PlayerPrefs::DefaultPath()
                                                         : settings.prefsFile);
    auto game = std::make_unique<Game>(std::move(data), settings.seed, settings.mobile);
    StartGame(game->engine(), game->data());
    // Built now rather than at the end of the first frame: that frame then draws the splash, not
    // a black screen a frame before it.
    game->engine().LoadSceneNow(0);
    return game;
}

}  // namespace content

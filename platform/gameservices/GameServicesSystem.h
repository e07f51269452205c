#pragma once

#include <memory>

#include "platform/core/Engine.h"
#include "platform/gameservices/GameServicesSdk.h"
#include "platform/gameservices/GameServicesSettings.h"
#include "platform/gameservices/StoreReviewService.h"

namespace engine {

// Where the game finds its game-services SDK and store-review service. Unless another is
// installed, each is the local implementation.
class GameServicesSystem : public EngineSystem {
public:
    explicit GameServicesSystem(Engine& engine);

    static GameServicesSystem& Current() { return Engine::Current().System<GameServicesSystem>(); }

    // Read by the local implementations; set before their first use.
    GameServicesSettings settings;

    GameServicesSdk& GameServices();
    StoreReviewService& StoreReview();

    template <class T>
    T& InstallGameServices(std::unique_ptr<T> sdk) {
        T& ref = *sdk;
        _gameServices = std::move(sdk);
        return ref;
    }
    template <class T>
    T& InstallStoreReview(std::unique_ptr<T> service) {
        T& ref = *service;
        _storeReview = std::move(service);
        return ref;
    }

private:
    std::unique_ptr<GameServicesSdk> _gameServices;
    std::unique_ptr<StoreReviewService> _storeReview;
};

}  // namespace engine

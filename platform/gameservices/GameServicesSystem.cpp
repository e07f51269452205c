#include "platform/gameservices/GameServicesSystem.h"

#include "platform/ads/MainThreadQueue.h"
#include "platform/gameservices/LocalGameServices.h"
#include "platform/gameservices/LocalStoreReview.h"

namespace engine {

GameServicesSystem::GameServicesSystem(Engine& engine) {
    // Created here, on the main thread, before any service can post to it.
    engine.System<MainThreadQueue>();
}

GameServicesSdk& GameServicesSystem::GameServices() {
    if (!_gameServices) _gameServices = std::make_unique<LocalGameServices>(settings);
    return *_gameServices;
}

StoreReviewService& GameServicesSystem::StoreReview() {
    if (!_storeReview) _storeReview = std::make_unique<LocalStoreReview>();
    return *_storeReview;
}

}  // namespace engine

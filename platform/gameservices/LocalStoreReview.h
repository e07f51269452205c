#pragma once

#include <memory>

#include "platform/gameservices/StoreReviewService.h"

namespace engine {

// The local review flow: the request succeeds in the next frame; the launch shows the
// ReviewPromptOverlay and completes when the player answers it, whatever the answer.
class LocalStoreReview : public StoreReviewService {
public:
    std::unique_ptr<ReviewManager> CreateManager() override;
    // Stars of the last answered prompt (0 for "Not now"), -1 before any.
    int lastStars() const { return *_lastStars; }

private:
    std::shared_ptr<int> _lastStars = std::make_shared<int>(-1);
};

}  // namespace engine

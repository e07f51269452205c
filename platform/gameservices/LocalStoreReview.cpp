/*
 * Plays both review steps on this machine: each call hands back an operation that is not done yet,
 * and a job posted to the main thread's queue completes it later, so the game polls as it would
 * for a real store.
 */
#include "platform/gameservices/LocalStoreReview.h"

#include "platform/ads/MainThreadQueue.h"
#include "platform/gameservices/ReviewPromptOverlay.h"

namespace engine {
namespace {

class LocalReviewManager : public ReviewManager {
public:
    explicit LocalReviewManager(std::shared_ptr<int> lastStars) : _lastStars(std::move(lastStars)) {}

    std::shared_ptr<ReviewOperation<ReviewInfo>> RequestReviewFlow() override {
        auto operation = std::make_shared<ReviewOperation<ReviewInfo>>();
        MainThreadQueue::Current().Post(
            [operation] { operation->Complete(ReviewErrorCode::NoError, ReviewInfo{1}); });
        return operation;
    }

    std::shared_ptr<ReviewOperation<ReviewVoidResult>> LaunchReviewFlow(const ReviewInfo&) override {
        auto operation = std::make_shared<ReviewOperation<ReviewVoidResult>>();
        // Copied so that the callback holds the count itself and not this manager, which may be
        // gone before the player answers.
        std::shared_ptr<int> lastStars = _lastStars;
        ReviewPromptOverlay::Open([operation, lastStars](int stars) {
            *lastStars = stars;
            MainThreadQueue::Current().Post([operation] { operation->Complete(ReviewErrorCode::NoError); });
        });
        return operation;
    }

private:
    std::shared_ptr<int> _lastStars;
};

}  // namespace

// Managers share one star count with the service, so lastStars() sees an answer whichever manager
// launched the prompt.
std::unique_ptr<ReviewManager> LocalStoreReview::CreateManager() {
    return std::make_unique<LocalReviewManager>(_lastStars);
}

}  // namespace engine

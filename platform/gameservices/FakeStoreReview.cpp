/*
 * Scripted review managers whose calls are counted in one shared Record. CreateManager hands that
 * Record to each new manager, so a test reads the totals of all managers in one place and sets the
 * error codes there. Both flows return a pending operation that completes when the main-thread
 * queue runs.
 */
#include "platform/gameservices/FakeStoreReview.h"

#include "platform/ads/MainThreadQueue.h"

namespace engine {
namespace {

class FakeReviewManager : public ReviewManager {
public:
    explicit FakeReviewManager(std::shared_ptr<FakeStoreReview::Record> record)
        : _record(std::move(record)) {}

    std::shared_ptr<ReviewOperation<ReviewInfo>> RequestReviewFlow() override {
        ++_record->requests;
        auto operation = std::make_shared<ReviewOperation<ReviewInfo>>();
        // Read at the time of the call, so a later change to the Record affects only later
        // requests.
        const ReviewErrorCode error = _record->requestError;
        // The lambda shares ownership of the operation, so it can complete even if the caller has
        // let go of it.
        MainThreadQueue::Current().Post([operation, error] { operation->Complete(error, ReviewInfo{7}); });
        return operation;
    }

    std::shared_ptr<ReviewOperation<ReviewVoidResult>> LaunchReviewFlow(const ReviewInfo&) override {
        ++_record->launches;
        auto operation = std::make_shared<ReviewOperation<ReviewVoidResult>>();
        const ReviewErrorCode error = _record->launchError;
        MainThreadQueue::Current().Post([operation, error] { operation->Complete(error); });
        return operation;
    }

private:
    std::shared_ptr<FakeStoreReview::Record> _record;
};

}  // namespace

std::unique_ptr<ReviewManager> FakeStoreReview::CreateManager() {
    ++_record->managersCreated;
    return std::make_unique<FakeReviewManager>(_record);
}

}  // namespace engine

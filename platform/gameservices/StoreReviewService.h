#pragma once

#include <memory>

#include "platform/gameservices/ReviewOperation.h"

namespace engine {

// One use of the in-app review flow: request it, then launch it with the request's result.
class ReviewManager {
public:
    virtual ~ReviewManager() = default;
    virtual std::shared_ptr<ReviewOperation<ReviewInfo>> RequestReviewFlow() = 0;
    virtual std::shared_ptr<ReviewOperation<ReviewVoidResult>> LaunchReviewFlow(const ReviewInfo& info) = 0;
};

// The in-app store-review service.
class StoreReviewService {
public:
    virtual ~StoreReviewService() = default;
    virtual std::unique_ptr<ReviewManager> CreateManager() = 0;
};

}  // namespace engine

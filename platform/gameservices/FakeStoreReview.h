#pragma once

#include <memory>

#include "platform/gameservices/StoreReviewService.h"

namespace engine {

// A scriptable review service for tests. Operations complete through the main-thread
// queue with the scripted error codes.
class FakeStoreReview : public StoreReviewService {
public:
    struct Record {
        ReviewErrorCode requestError = ReviewErrorCode::NoError;
        ReviewErrorCode launchError = ReviewErrorCode::NoError;
        int managersCreated = 0;
        int requests = 0;
        int launches = 0;
    };

    FakeStoreReview() : _record(std::make_shared<Record>()), record(*_record) {}
    FakeStoreReview(const FakeStoreReview&) = delete;
    FakeStoreReview& operator=(const FakeStoreReview&) = delete;

    std::unique_ptr<ReviewManager> CreateManager() override;

private:
    std::shared_ptr<Record> _record;  // shared with the managers, which may outlive this service

public:
    Record& record;
};

}  // namespace engine

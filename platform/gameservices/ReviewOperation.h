#pragma once

#include <utility>

namespace engine {

// Error codes of the in-app review flow.
enum class ReviewErrorCode {
    NoError = 0,
    ErrorValueNotSet,
    PlayStoreNotFound,
    NoPlayStoreReviewInfo,
    InternalError
};

// What a successful review-flow request yields; the launch needs it.
struct ReviewInfo {
    int token = 0;
};

// The launch yields nothing.
struct ReviewVoidResult {};

// An asynchronous step of the review flow. The service completes it on the main thread; the
// game polls isDone once per frame.
template <class T>
class ReviewOperation {
public:
    bool isDone() const { return _done; }
    ReviewErrorCode error() const { return _error; }
    // Meaningful only when done without error.
    const T& result() const { return _result; }

    void Complete(ReviewErrorCode error, T result = T{}) {
        _done = true;
        _error = error;
        _result = std::move(result);
    }

private:
    bool _done = false;
    ReviewErrorCode _error = ReviewErrorCode::ErrorValueNotSet;
    T _result{};
};

}  // namespace engine

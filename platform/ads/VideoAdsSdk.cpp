/*
 * Turns the SDK's notices into main-thread calls on the registered listeners. The Notify methods
 * wrap one listener callback and its arguments in a lambda and pass it to Deliver, which queues it
 * on MainThreadQueue and reads the listener list only when the queued call runs.
 */
#include "platform/ads/VideoAdsSdk.h"

#include <algorithm>
#include <utility>

#include "platform/ads/MainThreadQueue.h"

namespace engine {

std::string ToString(ShowResult result) {
    switch (result) {
        case ShowResult::Failed:
            return "Failed";
        case ShowResult::Skipped:
            return "Skipped";
        case ShowResult::Finished:
            return "Finished";
    }
    // Reached only by a value outside the enum, such as one cast from an integer: 7 gives "7".
    return std::to_string(static_cast<int>(result));
}

VideoAdsSdk::VideoAdsSdk() = default;

void VideoAdsSdk::AddListener(VideoAdsListener* listener) {
    // Null and already registered pointers are ignored, so a listener hears a notice once and one
    // RemoveListener call is enough.
    if (listener && std::find(_listeners.begin(), _listeners.end(), listener) == _listeners.end()) {
        _listeners.push_back(listener);
    }
}

void VideoAdsSdk::RemoveListener(VideoAdsListener* listener) {
    _listeners.erase(std::remove(_listeners.begin(), _listeners.end(), listener), _listeners.end());
}

template <class F>
void VideoAdsSdk::Deliver(F notify, float realSeconds) {
    // _alive is destroyed with this object, so once the weak pointer has expired the queued lambda
    // must not touch `this`.
    std::weak_ptr<bool> alive = _alive;
    auto deliver = [this, alive, notify = std::move(notify)] {
        if (alive.expired()) return;
        // Iterating a copy keeps the loop valid when a callback changes _listeners. A listener
        // added by a callback first hears the next notice.
        const std::vector<VideoAdsListener*> snapshot = _listeners;
        for (VideoAdsListener* listener : snapshot) {
            // A listener may remove another one (or itself) from inside its notice.
            if (alive.expired()) return;
            if (std::find(_listeners.begin(), _listeners.end(), listener) == _listeners.end()) continue;
            notify(*listener);
        }
    };
    if (realSeconds > 0.0f) {
        MainThreadQueue::Current().PostAfter(realSeconds, std::move(deliver));
    } else {
        MainThreadQueue::Current().Post(std::move(deliver));
    }
}

void VideoAdsSdk::NotifyReady(const std::string& placementId, float realSeconds) {
    // The id is captured by value because the caller's string may be gone when the queue runs the
    // lambda.
    Deliver([placementId](VideoAdsListener& l) { l.OnVideoAdsReady(placementId); }, realSeconds);
}

void VideoAdsSdk::NotifyError(const std::string& message, float realSeconds) {
    Deliver([message](VideoAdsListener& l) { l.OnVideoAdsDidError(message); }, realSeconds);
}

void VideoAdsSdk::NotifyStart(const std::string& placementId, float realSeconds) {
    Deliver([placementId](VideoAdsListener& l) { l.OnVideoAdsDidStart(placementId); }, realSeconds);
}

void VideoAdsSdk::NotifyFinish(const std::string& placementId, ShowResult result, float realSeconds) {
    Deliver([placementId, result](VideoAdsListener& l) { l.OnVideoAdsDidFinish(placementId, result); },
            realSeconds);
}

}  // namespace engine

#pragma once

#include <memory>
#include <string>
#include <vector>

namespace engine {

// How a video placement ended. Values are those of the SDK's wire format.
enum class ShowResult { Failed = 0, Skipped = 1, Finished = 2 };

// "Failed", "Skipped", "Finished"; any other value as its number.
std::string ToString(ShowResult result);

// Receives the second video SDK's notices, always on the main thread.
class VideoAdsListener {
public:
    virtual ~VideoAdsListener() = default;
    virtual void OnVideoAdsReady(const std::string& placementId) = 0;
    virtual void OnVideoAdsDidError(const std::string& message) = 0;
    virtual void OnVideoAdsDidStart(const std::string& placementId) = 0;
    virtual void OnVideoAdsDidFinish(const std::string& placementId, ShowResult result) = 0;
};

// The second video-advertising SDK: named placements, a readiness query, result listeners.
class VideoAdsSdk {
public:
    VideoAdsSdk();
    virtual ~VideoAdsSdk() = default;
    VideoAdsSdk(const VideoAdsSdk&) = delete;
    VideoAdsSdk& operator=(const VideoAdsSdk&) = delete;

    virtual bool isSupported() const = 0;
    virtual bool isInitialized() const = 0;
    virtual void Initialize(const std::string& gameId, bool testMode) = 0;
    virtual bool IsReady(const std::string& placementId) const = 0;
    virtual void Show(const std::string& placementId) = 0;

    // A listener must be removed before it is destroyed.
    void AddListener(VideoAdsListener* listener);
    void RemoveListener(VideoAdsListener* listener);
    int ListenerCount() const { return static_cast<int>(_listeners.size()); }

protected:
    // Each notice reaches the listeners registered when it is delivered, on the main thread
    // in a later frame; nothing is delivered once this SDK is gone.
    void NotifyReady(const std::string& placementId, float realSeconds = 0.0f);
    void NotifyError(const std::string& message, float realSeconds = 0.0f);
    void NotifyStart(const std::string& placementId, float realSeconds = 0.0f);
    void NotifyFinish(const std::string& placementId, ShowResult result, float realSeconds = 0.0f);

private:
    template <class F>
    void Deliver(F notify, float realSeconds);

    std::vector<VideoAdsListener*> _listeners;
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

}  // namespace engine

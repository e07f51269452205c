/*
 * Scripted game services that record what they are asked and answer with preset results. A call
 * that takes a completion is counted or noted at once, copies the scripted outcome and posts the
 * completion to the main-thread queue. A test can therefore check the record straight after the
 * call, but sees the callback only once the queue has run.
 */
#include "platform/gameservices/FakeGameServices.h"

#include <memory>
#include <utility>

#include "platform/ads/MainThreadQueue.h"

namespace engine {

void FakeGameServices::Authenticate(Completion onDone) {
    ++authenticateCalls;
    const bool success = signInSucceeds;
    const Error error = success ? Error{} : signInError;
    // The lambda below uses this, so it also carries a weak pointer that expires when the fake is
    // destroyed; in that case onDone is dropped too.
    std::weak_ptr<bool> alive = _alive;
    MainThreadQueue::Current().Post([this, alive, success, error, onDone = std::move(onDone)] {
        if (alive.expired()) return;
        // Set before onDone runs, so the callback already finds the player signed in. A failed
        // attempt leaves an earlier sign-in in place.
        if (success) authenticated = true;
        if (onDone) onDone(success, error);
    });
}

void FakeGameServices::ShowLeaderboard(const std::string& leaderboardId, LeaderboardTimeScope scope,
                                       std::function<void(const Error& error)> onClosed) {
    leaderboardViews.emplace_back(leaderboardId, scope);
    const Error error = leaderboardError;
    if (onClosed) MainThreadQueue::Current().Post([onClosed, error] { onClosed(error); });
}

void FakeGameServices::ReportScore(std::int64_t score, const std::string& leaderboardId, Completion onDone) {
    // Recorded even when the report is scripted to fail or nobody is signed in.
    scores.push_back({leaderboardId, score});
    const bool success = reportSucceeds;
    const Error error = success ? Error{} : reportError;
    // Captures copies and not this, so it needs no check that the fake is still alive.
    if (onDone) MainThreadQueue::Current().Post([onDone, success, error] { onDone(success, error); });
}

int FakeGameServices::StepsToCompleteAchievement(const std::string& achievementId) const {
    auto found = achievementSteps.find(achievementId);
    return found == achievementSteps.end() ? 1 : found->second;
}

void FakeGameServices::ReportAchievementProgress(const std::string& achievementId, double percentage,
                                                 Completion onDone) {
    progress.push_back({achievementId, percentage});
    const bool success = reportSucceeds;
    const Error error = success ? Error{} : reportError;
    if (onDone) MainThreadQueue::Current().Post([onDone, success, error] { onDone(success, error); });
}

void FakeGameServices::ShowNativeAlert(const std::string& title, const std::string& message,
                                       const std::string& button,
                                       std::function<void(const std::string& pressed)> onClosed) {
    alerts.push_back({title, message, button});
    const std::string pressed = alertPressed.empty() ? button : alertPressed;
    if (onClosed) MainThreadQueue::Current().Post([onClosed, pressed] { onClosed(pressed); });
}

}  // namespace engine

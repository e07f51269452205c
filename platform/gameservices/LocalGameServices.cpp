/*
 * Runs the game services on the local machine. Sign-in sets a flag through the main-thread queue,
 * and score and progress reports are refused until that flag is set. Accepted reports go to a
 * LocalLeaderboard that is opened on demand, while the leaderboard and alert are shown as
 * overlays. Completions are posted to the queue rather than called directly, so a caller's
 * callback does not run inside its own request.
 */
#include "platform/gameservices/LocalGameServices.h"

#include <cstdlib>
#include <utility>

#include "platform/ads/MainThreadQueue.h"
#include "platform/gameservices/LeaderboardOverlay.h"
#include "platform/gameservices/NativeAlertOverlay.h"

namespace engine {
namespace {

// AllTime leaves the switch and shares the final return, which also gives a value outside the
// enumerators a name.
std::string ScopeName(LeaderboardTimeScope scope) {
    switch (scope) {
        case LeaderboardTimeScope::Today:
            return "Today";
        case LeaderboardTimeScope::Week:
            return "This Week";
        case LeaderboardTimeScope::AllTime:
            break;
    }
    return "All Time";
}

}  // namespace

// The settings are kept by reference and must outlive this object. The leaderboard path and
// achievement steps are read later, but the alias is fixed here, so a later change to
// localPlayerName has no effect.
LocalGameServices::LocalGameServices(const GameServicesSettings& settings) : _settings(settings) {
    _alias = settings.localPlayerName;
    if (_alias.empty()) {
        const char* user = std::getenv("USER");
        // Covers both a USER variable that is not set and one that is set but empty.
        _alias = user && *user ? user : "Player";
    }
}

LocalLeaderboard& LocalGameServices::leaderboard() {
    if (!_leaderboard) {
        _leaderboard = std::make_unique<LocalLeaderboard>(
            _settings.leaderboardPath.empty() ? LocalLeaderboard::DefaultPath() : _settings.leaderboardPath);
    }
    return *_leaderboard;
}

void LocalGameServices::Authenticate(Completion onDone) {
    // The posted lambda writes to this object, so the weak pointer lets it stop if the services
    // were replaced or destroyed before the queue ran.
    std::weak_ptr<bool> alive = _alive;
    MainThreadQueue::Current().Post([this, alive, onDone = std::move(onDone)] {
        if (alive.expired()) return;
        _authenticated = true;
        if (onDone) onDone(true, std::nullopt);
    });
}

std::string LocalGameServices::LocalPlayerDescription() const {
    return "Local player \"" + _alias + "\" (" + (_authenticated ? "signed in" : "not signed in") + ")";
}

void LocalGameServices::ShowLeaderboard(const std::string& leaderboardId, LeaderboardTimeScope scope,
                                        std::function<void(const Error& error)> onClosed) {
    // The local record keeps best scores only, so every scope shows the same rows.
    LeaderboardOverlay::Open(leaderboardId + " - " + ScopeName(scope), leaderboard().Entries(leaderboardId),
                             [onClosed = std::move(onClosed)] {
                                 // The overlay calls this from within Close. Posting lets Close
                                 // finish before the game's callback runs, and as this is not
                                 // captured, the callback does not depend on the services still
                                 // existing.
                                 if (onClosed)
                                     MainThreadQueue::Current().Post([onClosed] { onClosed(std::nullopt); });
                             });
}

void LocalGameServices::ReportScore(std::int64_t score, const std::string& leaderboardId, Completion onDone) {
    Error error;
    // A score sent before sign-in has completed is turned down, not kept for later. This includes
    // one sent right after Authenticate, before the queue has run.
    if (!_authenticated) {
        error = "The local player is not signed in.";
    } else if (!leaderboard().Submit(leaderboardId, _alias, score)) {
        error = "The score could not be stored.";
    }
    // The error doubles as the result: no text means success. Storing has already happened by now,
    // so leaving out onDone loses only the answer.
    if (onDone) MainThreadQueue::Current().Post([onDone, error] { onDone(!error, error); });
}

int LocalGameServices::StepsToCompleteAchievement(const std::string& achievementId) const {
    auto found = _settings.achievementSteps.find(achievementId);
    return found == _settings.achievementSteps.end() ? 1 : found->second;
}

void LocalGameServices::ReportAchievementProgress(const std::string& achievementId, double percentage,
                                                  Completion onDone) {
    Error error;
    // The sign-in test comes first, so a refused report does not even open the leaderboard file.
    if (!_authenticated) {
        error = "The local player is not signed in.";
    } else if (!leaderboard().ReportProgress(achievementId, percentage)) {
        error = "The progress could not be stored.";
    }
    if (onDone) MainThreadQueue::Current().Post([onDone, error] { onDone(!error, error); });
}

void LocalGameServices::ShowNativeAlert(const std::string& title, const std::string& message,
                                        const std::string& button,
                                        std::function<void(const std::string& pressed)> onClosed) {
    NativeAlertOverlay::Open(
        title, message, button, [onClosed = std::move(onClosed)](const std::string& pressed) {
            // pressed is a reference here; the capture copies the text, as the lambda runs after
            // this call has returned.
            if (onClosed) MainThreadQueue::Current().Post([onClosed, pressed] { onClosed(pressed); });
        });
}

}  // namespace engine

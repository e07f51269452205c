/*
 * Connects the game to the platform's game services: sign-in, one leaderboard, achievement
 * progress and the store review prompt. Init signs the player in if needed and then reports the
 * saved total score, so the leaderboard catches up at each start. Reports check availability and
 * sign-in at the moment of the call and are dropped, not queued, when either is absent. SDK
 * results arrive in callbacks that only log, except that a successful sign-in also triggers the
 * total score report. The review request runs as a coroutine, with a stored preference keeping it
 * from being repeated.
 */
#include "services/BraskGameServicesManager.h"

#include <cstdint>
#include <memory>
#include <optional>

#include "hub/PreferenceKeys.h"
#include "hub/StoredProgress.h"
#include "platform/core/Application.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/SceneManager.h"
#include "platform/gameservices/GameServicesSystem.h"
#include "platform/prefs/PlayerPrefs.h"
#include "services/NumberText.h"

namespace {

// Viewing, ReportScore and the reconciliation at start share this id, so the board a player opens
// is the one the scores went to.
const std::string kLeaderboardGID = "Leaderboard";

// Looked up afresh on each call instead of being cached, so callbacks that run later also use the
// system that is current at that time.
engine::GameServicesSdk& Sdk() {
    return engine::GameServicesSystem::Current().GameServices();
}

std::string TrueFalse(bool value) {
    return value ? "True" : "False";
}

// An error is optional text: absent, it prints as "NULL", so a log line still shows that the
// callback carried none.
std::string Printable(const engine::GameServicesSdk::Error& error) {
    return error ? *error : "NULL";
}

}  // namespace

// Both the found and the created manager are stored in _instance, so later calls return at the
// first line without searching the scenes again.
BraskGameServicesManager* BraskGameServicesManager::Instance() {
    if (_instance) return _instance.get();
    if (auto* found = engine::FindObjectOfType<BraskGameServicesManager>()) {
        _instance = found;
        return found;
    }
    engine::GameObject* object = engine::GameObject::Create("GameServices Manager");
    auto* created = object->AddComponent<BraskGameServicesManager>();
    _instance = created;
    // Only a manager created here is made to outlive scene loads; one found in a scene keeps the
    // lifetime that scene gave it.
    engine::DontDestroyOnLoad(*object);
    return created;
}

bool BraskGameServicesManager::IsAvailable() {
    return Sdk().IsAvailable();
}

bool BraskGameServicesManager::IsAuthenticated() {
    return Sdk().IsAuthenticated();
}

// Both states are read and logged before the early returns, so the log shows them even when the
// services are unavailable. The saved total is reported at once for a player already signed in,
// otherwise only after the sign-in succeeds.
void BraskGameServicesManager::Init() {
    const bool available = IsAvailable();
    const bool authenticated = IsAuthenticated();
    engine::Log::Info("BraskGameServicesManager isAvailable: " + TrueFalse(available));
    engine::Log::Info("BraskGameServicesManager isAuthenticated: " + TrueFalse(authenticated));
    if (!available) return;
    if (authenticated) return ReconcileTotalScore();
    // The callback captures nothing and calls a static method, so it does not depend on this
    // component still existing when sign-in finishes.
    Sdk().Authenticate([](bool success, const engine::GameServicesSdk::Error& error) {
        if (!success) {
            engine::Log::Info("Sign-In Failed with error " + error.value_or(""));
            return;
        }
        engine::Log::Info("Sign-In Successfully");
        engine::Log::Info("Local User Details : " + Sdk().LocalPlayerDescription());
        ReconcileTotalScore();
    });
}

void BraskGameServicesManager::ReconcileTotalScore() {
    // A game killed between saving a win and reporting its total leaves the leaderboard behind
    // the saved scores. The leaderboard keeps a player's best, so reporting the saved total at
    // every start brings the two together again and changes nothing when they already agree.
    const int total = Vantor::StoredProgress::TotalScore();
    // A total of 0 means there is nothing to report. ReportScoreWithGlobalID checks availability
    // and sign-in again before sending.
    if (total > 0 && Instance()) Instance()->ReportScoreWithGlobalID(kLeaderboardGID, total);
}

// Opens the all-time board when the player is signed in; in every other case it falls through to a
// native alert, so the request always gets a visible answer.
void BraskGameServicesManager::ShowLeaderboards() {
    if (IsAvailable() && IsAuthenticated()) {
        Sdk().ShowLeaderboard(kLeaderboardGID, engine::LeaderboardTimeScope::AllTime,
                              [](const engine::GameServicesSdk::Error& error) {
                                  engine::Log::Info("Leaderboard view dismissed.");
                                  engine::Log::Info("Error= " + Printable(error) + ".");
                              });
        return;
    }
    // Languages other than the two tested below keep the English title and message.
    const std::string language = engine::Application::systemLanguage();
    std::string title = "Game Center Unavailable";
    std::string message = "Player is not signed in";
    if (language == "Japanese") {
        title = "Game Centerは利用できません";
        message = "プレーヤーがサインインしていません";
    } else if (language == "Turkish") {
        title = "Game Center hatası";
        message = "Oyuncu giriş yapmadı";
    }
    Sdk().ShowNativeAlert(title, message, "OK", [](const std::string& pressed) {
        engine::Log::Info("Alert dialog closed");
        engine::Log::Info("ButtonPressed=" + pressed);
    });
}

void BraskGameServicesManager::ReportScore(int score) {
    ReportScoreWithGlobalID(kLeaderboardGID, score);
}

// Returns silently when the services are unavailable or nobody is signed in; the score is not kept
// for a later attempt here.
void BraskGameServicesManager::ReportScoreWithGlobalID(const std::string& leaderboardGID, int score) {
    if (!IsAvailable() || !IsAuthenticated()) return;
    // The id and score are captured by value because the callback may run after this call has
    // returned and the caller's string is gone.
    Sdk().ReportScore(
        static_cast<std::int64_t>(score), leaderboardGID,
        [leaderboardGID, score](bool success, const engine::GameServicesSdk::Error& error) {
            if (!success) {
                engine::Log::Info("Request to report score to leaderboard with GID= " + leaderboardGID +
                                  " failed.");
                engine::Log::Info("Error= " + Printable(error) + ".");
                return;
            }
            engine::Log::Info("Request to report score to leaderboard with GID= " + leaderboardGID +
                              " finished successfully.");
            engine::Log::Info("New score= " + std::to_string(score) + ".");
        });
}

// Turns a step count into the percentage the SDK takes, using the SDK's own number of steps for
// the achievement. With 4 steps, step 3 is sent as 75.
void BraskGameServicesManager::ReportProgressWithGlobalID(const std::string& achievementGID, int step) {
    if (!IsAvailable() || !IsAuthenticated()) return;
    const int steps = Sdk().StepsToCompleteAchievement(achievementGID);
    if (steps <= 0) {
        // A percentage of no steps would be inf or nan on the platform's side.
        engine::Log::Info("Achievement with GID= " + achievementGID +
                          " has no steps; progress not reported.");
        return;
    }
    // Both operands are converted before dividing; in whole numbers 3 / 4 would be 0 and partial
    // progress would be lost.
    const double percentage = static_cast<double>(step) / static_cast<double>(steps) * 100.0;
    Sdk().ReportAchievementProgress(
        achievementGID, percentage,
        [achievementGID, percentage](bool success, const engine::GameServicesSdk::Error& error) {
            if (!success) {
                engine::Log::Info("Request to report progress of achievement with GID= " + achievementGID +
                                  " failed.");
                engine::Log::Info("Error= " + Printable(error) + ".");
                return;
            }
            engine::Log::Info("Request to report progress of achievement with GID= " + achievementGID +
                              " finished successfully.");
            engine::Log::Info("Percentage completed= " + NumberText(percentage) + ".");
        });
}

void BraskGameServicesManager::AskForReview() {
    // The default of 0 lets an installation without the key through; any other stored value ends
    // the call before a coroutine starts.
    if (engine::PlayerPrefs::GetInt(std::string(prefkeys::kReviewAsked), 0) != 0) return;
    StartCoroutine(RequestStoreReview());
    // Written whatever the request's outcome, and flushed: a player asked once is never
    // asked again, even after a crash.
    engine::PlayerPrefs::SetInt(std::string(prefkeys::kReviewAsked), 1);
    engine::PlayerPrefs::Save();
}

// Runs in two stages, each polled once per frame: first the request, then the launch of the review
// flow it produced.
engine::Routine BraskGameServicesManager::RequestStoreReview() {
    // Owned by the coroutine's frame, so the review manager stays alive across every wait until
    // the routine ends.
    std::unique_ptr<engine::ReviewManager> reviewManager =
        engine::GameServicesSystem::Current().StoreReview().CreateManager();
    auto requestFlow = reviewManager->RequestReviewFlow();
    while (!requestFlow->isDone()) co_await engine::NextFrame();
    // The result is read only after the request finished without error; otherwise the routine ends
    // quietly and nothing is launched.
    if (requestFlow->error() != engine::ReviewErrorCode::NoError) co_return;
    auto launchFlow = reviewManager->LaunchReviewFlow(requestFlow->result());
    while (!launchFlow->isDone()) co_await engine::NextFrame();
}

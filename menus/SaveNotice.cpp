/*
 * Keeps a line on the screen in step with whether saving works, and tries a failed save again.
 * OnEnable and the timer in Update both retry before they call Show, so the words reflect how that
 * retry went. The preferences are asked first and the local leaderboard only when they report
 * nothing, so one reason shows at a time.
 */
#include "menus/SaveNotice.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/gameservices/GameServicesSystem.h"
#include "platform/gameservices/LocalGameServices.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/ui/Text.h"

namespace Vantor {
namespace {

// The local leaderboard, when the game keeps its scores itself.
engine::LocalLeaderboard* Leaderboard() {
    if (!engine::Engine::HasCurrent()) return nullptr;
    // The cast gives null for any other kind of service, and its leaderboard is then left out.
    auto* local =
        dynamic_cast<engine::LocalGameServices*>(&engine::GameServicesSystem::Current().GameServices());
    return local ? &local->leaderboard() : nullptr;
}

}  // namespace

std::string SaveNotice::Words() {
    std::string reason = engine::PlayerPrefs::SaveProblem();
    if (reason.empty()) {
        if (engine::LocalLeaderboard* board = Leaderboard()) reason = board->SaveProblem();
    }
    return reason.empty() ? std::string() : "Progress is not being saved: " + reason;
}

void SaveNotice::OnEnable() {
    _sinceRetry = 0.0f;
    engine::PlayerPrefs::Retry();
    Show();
}

void SaveNotice::Update() {
    _sinceRetry += engine::Time::unscaledDeltaTime();
    if (_sinceRetry < retrySeconds) return;
    _sinceRetry = 0.0f;
    engine::PlayerPrefs::Retry();
    if (engine::LocalLeaderboard* board = Leaderboard()) board->Retry();
    Show();
}

void SaveNotice::Show() {
    const std::string words = Words();
    // Empty words leave the old text in the label; switching the plate off is what takes the line
    // away.
    if (label && !words.empty()) label->text = words;
    if (plate) plate->SetActive(!words.empty());
}

}  // namespace Vantor

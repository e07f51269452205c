/*
 * Builds the full-screen leaderboard view and tells its opener when it is dismissed. Open creates
 * the object, stores the data, turns it into text through Lines and wires the button to Close,
 * which runs the callback and then destroys the object.
 */
#include "platform/gameservices/LeaderboardOverlay.h"

#include <utility>

#include "platform/ads/OverlayUi.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace engine {

LeaderboardOverlay* LeaderboardOverlay::Open(const std::string& title,
                                             std::vector<LocalLeaderboard::Entry> rows,
                                             std::function<void()> onClosed) {
    GameObject* object = GameObject::Create("Leaderboard Overlay");
    DontDestroyOnLoad(*object);
    auto* overlay = object->AddComponent<LeaderboardOverlay>();
    overlay->_title = title;
    overlay->_rows = std::move(rows);
    overlay->_onClosed = std::move(onClosed);
    std::string rowsText;
    // Lines reads _rows, so they must be stored before this. The line break goes in front of each
    // line but the first, so the text does not end with one.
    for (const std::string& line : overlay->Lines()) rowsText += (rowsText.empty() ? "" : "\n") + line;
    // A full-screen view, as a store's own leaderboard is: nothing of the game's screen beneath
    // shows through, where its words would run into the rows.
    OverlayUi::MakeScreen(*object, 1.0f);
    OverlayUi::AddCard(*object, "Leaderboard Card", Vector2(0.15f, 0.18f), Vector2(0.85f, 0.97f));
    OverlayUi::AddLabel(*object, "Leaderboard Title", title, 40, Vector2(0.1f, 0.82f), Vector2(0.9f, 0.95f));
    OverlayUi::AddLabel(*object, "Leaderboard Rows", rowsText, 28, Vector2(0.2f, 0.2f), Vector2(0.8f, 0.8f))
        .alignment = TextAnchor::UpperCenter;  // read from the top, as a table is
    Button& close = OverlayUi::AddButton(*object, "Leaderboard Close", "Done", Vector2(0.4f, 0.05f),
                                         Vector2(0.6f, 0.15f));
    close.onClick.AddListener(overlay, [overlay] { overlay->Close(); });
    return overlay;
}

std::vector<std::string> LeaderboardOverlay::Lines() const {
    if (_rows.empty()) return {"No scores yet"};
    std::vector<std::string> lines;
    // The rank is the row's place in the list, which is not sorted here; two equal scores still
    // get different numbers.
    for (std::size_t i = 0; i < _rows.size(); ++i) {
        lines.push_back(std::to_string(i + 1) + ". " + _rows[i].player + "  " +
                        std::to_string(_rows[i].score));
    }
    return lines;
}

void LeaderboardOverlay::Close() {
    if (_closed) return;
    // Set before the callback, so a callback that calls Close again returns at once and onClosed
    // runs at most once.
    _closed = true;
    if (_onClosed) _onClosed();
    Destroy(&gameObject());
}

}  // namespace engine

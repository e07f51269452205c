#include "content/GameData.h"

#include "platform/core/DataFile.h"
#include "platform/core/Log.h"

namespace content {
namespace {

// The whole file, or nothing with `error` saying why.
std::optional<std::string> ReadFile(const std::filesystem::path& path, std::string& error) {
    engine::FileText file = engine::ReadRegularFile(path.string());
    if (file.status == engine::FileStatus::Ok) return std::move(file.text);
    error = path.string() + ": " + file.problem;
    return std::nullopt;
}

std::optional<engine::InputConfig> ReadBindings(const std::filesystem::path& path, std::string& error) {
    auto text = ReadFile(path, error);
    if (!text) return std::nullopt;
    std::vector<std::string> errors;
    auto config = engine::InputConfig::Parse(*text, path.string(), errors);
    if (!config) {
        error.clear();
        for (const std::string& line : errors) error += (error.empty() ? "" : "; ") + line;
    }
    return config;
}

}  // namespace

GameData GameData::Load(const ContentRoot& root) {
    GameData data;
    data.root = root;
    for (int i = 0; i < kLevelCount; ++i) {
        const std::filesystem::path file = root.LevelFile(i);
        std::string error;
        std::optional<LevelLayout> layout;
        // The browser build ships each level packed (see ParsePackedLevelLayout) instead.
        std::filesystem::path packed = file;
        packed.replace_extension(".cbor");
        if (engine::FileText bytes = engine::ReadRegularFile(packed.string());
            bytes.status == engine::FileStatus::Ok) {
            const auto* data = reinterpret_cast<const uint8_t*>(bytes.text.data());
            layout = ParsePackedLevelLayout({data, bytes.text.size()}, file.filename().string(), error);
        } else if (auto text = ReadFile(file, error)) {
            layout = ParseLevelLayout(*text, file.filename().string(), error);
        }
        if (layout) {
            data.levels[i] = std::move(*layout);
        } else {
            data.problems.push_back(error + "; level " + std::to_string(i + 1) +
                                    " uses a simple stand-in layout");
            data.levels[i] = FallbackLayout(i);
        }
    }

    std::string error;
    if (auto shipped = ReadBindings(root.BindingsFile(), error)) {
        data.bindings = std::move(*shipped);
    } else {
        data.problems.push_back(error + "; using the built-in input bindings");
    }
    if (const auto own = ContentRoot::PlayerBindingsFile(); !own.empty()) {
        std::error_code status;
        if (std::filesystem::exists(own, status)) {
            if (auto players = ReadBindings(own, error)) {
                data.bindings = std::move(*players);
                engine::Log::Info("input bindings: " + own.string());
            } else {
                // The player's own edit, not shipped data: it never stops the game.
                engine::Log::Error(error + "; using the shipped input bindings");
            }
        }
    }

    const std::filesystem::path ads = root.AdsSettingsFile();
    if (auto text = ReadFile(ads, error); !text) {
        data.problems.push_back(error + "; using the house ads settings");
    } else if (std::string problem; !data.ads.Parse(*text, problem)) {
        data.problems.push_back(ads.string() + ": " + problem + "; using the house ads settings");
    }
    return data;
}

}  // namespace content

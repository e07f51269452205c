#include "content/GameData.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstring>

#include "platform/core/DataFile.h"
#include "platform/core/Log.h"
#include "platform/core/PrintableText.h"

namespace content {
namespace {

// The whole file, or nothing with `error` saying why.
std::optional<std::string> ReadFile(const std::filesystem::path& path, std::string& error) {
    engine::FileText file = engine::ReadRegularFile(path.string());
    if (file.status == engine::FileStatus::Ok) return std::move(file.text);
    error = path.string() + ": " + file.problem;
    return std::nullopt;
}

// An unreadable file leaves ReadFile's single reason in `error`. A file that fails to parse has
// its list of errors joined into one line instead, so errors a and b come out as "a; b".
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
    const int count = root.LevelCount();
    if (count == 0) {
        data.problems.push_back((root.folder() / "levels").string() +
                                ": no level_NN.json file; using a simple stand-in level");
        data.levels.push_back(FallbackLayout(0));
    }
    for (int i = 0; i < count; ++i) {
        const std::filesystem::path file = root.LevelFile(i);
        std::string error;
        std::optional<LevelLayout> layout;
        // The browser build ships each level packed (see ParsePackedLevelLayout) instead. Messages
        // name the whole path: a player or a packager may have more than one copy of the content.
        std::filesystem::path packed = file;
        packed.replace_extension(".cbor");
        if (engine::FileText bytes = engine::ReadRegularFile(packed.string());
            bytes.status == engine::FileStatus::Ok) {
            const auto* data = reinterpret_cast<const uint8_t*>(bytes.text.data());
            layout = ParsePackedLevelLayout({data, bytes.text.size()}, packed.string(), error);
        } else if (auto text = ReadFile(file, error)) {
            layout = ParseLevelLayout(*text, file.string(), error);
        }
        if (layout) {
            data.levels.push_back(std::move(*layout));
        } else {
            // The reader quotes the file's bytes in its messages; a damaged file's are escaped.
            data.problems.push_back(engine::PrintableText(error) + "; level " + std::to_string(i + 1) +
                                    " uses a simple stand-in layout");
            data.levels.push_back(FallbackLayout(i));
        }
    }

    std::string error;
    if (auto shipped = ReadBindings(root.BindingsFile(), error)) {
        data.bindings = std::move(*shipped);
    } else {
        data.problems.push_back(engine::PrintableText(error) + "; using the built-in input bindings");
    }
    if (const auto own = ContentRoot::PlayerBindingsFile(); !own.empty()) {
        std::error_code status;
        const bool link = std::filesystem::is_symlink(std::filesystem::symlink_status(own, status));
        struct stat target {};
        if (link && ::stat(own.c_str(), &target) != 0) {
            // A link to a file the player moved, or a loop of links: their edit is not lost in silence.
            engine::Log::Error(engine::PrintableText(own.string()) +
                               ": a symbolic link that leads to no file (" + std::strerror(errno) +
                               "); using the shipped input bindings");
        } else if (std::filesystem::exists(own, status)) {
            if (auto players = ReadBindings(own, error)) {
                data.bindings = std::move(*players);
                engine::Log::Info("input bindings: " + own.string());
            } else {
                // The player's own edit, not shipped data: it never stops the game.
                engine::Log::Error(engine::PrintableText(error) + "; using the shipped input bindings");
            }
        }
    }

    const std::filesystem::path ads = root.AdsSettingsFile();
    if (auto text = ReadFile(ads, error); !text) {
        data.problems.push_back(error + "; using the house ads settings");
    } else if (std::string problem; !data.ads.Parse(*text, problem)) {
        data.problems.push_back(engine::PrintableText(ads.string() + ": " + problem) +
                                "; using the house ads settings");
    }
    return data;
}

}  // namespace content

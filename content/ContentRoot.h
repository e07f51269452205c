#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace content {

// The one folder every data file is found in. Chosen once at start-up, in this
// order: the --content option, $SKYPARCEL_CONTENT, the folder installed beside the program
// (<bin>/../share/skyparcel), the source tree's content/ (developer builds).
class ContentRoot {
public:
    struct Choices {
        std::string option;                 // --content DIR; empty when not given
        std::filesystem::path programFile;  // the running program; empty when unknown
    };

    // Nothing when no candidate holds the game's data; `error` then names every folder tried.
    static std::optional<ContentRoot> Resolve(const Choices& choices, std::string& error);
    // The running program's own file, for the installed-folder candidate.
    static std::filesystem::path RunningProgram();

    explicit ContentRoot(std::filesystem::path folder) : _folder(std::move(folder)) {}

    const std::filesystem::path& folder() const { return _folder; }
    std::filesystem::path LevelFile(int levelIndex) const;
    // How many levels the game has: the highest NN of the levels/level_NN.json files, so a new
    // level is its data file and nothing else. A gap in the numbering is not skipped: the
    // missing file is reported as any broken level is. At most kMaxLevels.
    int LevelCount() const;
    static constexpr int kMaxLevels = 99;
    std::filesystem::path BindingsFile() const { return _folder / "input" / "InputConfig.json"; }
    std::filesystem::path AdsSettingsFile() const { return _folder / "services" / "ads.json"; }

    // Where a player's own bindings live: $XDG_CONFIG_HOME/skyparcel/InputConfig.json, else
    // ~/.config/skyparcel/InputConfig.json. Empty when neither variable is an absolute path.
    static std::filesystem::path PlayerBindingsFile();

private:
    std::filesystem::path _folder;
};

}  // namespace content

/*
 * Finds the folder that holds the game's data and names the files inside it. Resolve tries the
 * candidates in order and accepts one only if it has a levels folder; a refusal leaves its reason
 * in the error text. Level indices count from 0 while file names count from 1, and LevelCount
 * relies on LevelFile for the exact spelling of a name.
 */
#include "content/ContentRoot.h"

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace content {
namespace {

// A folder counts as the game's content when it holds the level files' folder.
bool HoldsContent(const std::filesystem::path& folder) {
    // With an error code given, a missing or unreadable folder simply counts as no content instead
    // of throwing.
    std::error_code ignored;
    return std::filesystem::is_directory(folder / "levels", ignored);
}

// An unset, empty or relative value gives null, so a player's file never depends on the folder the
// game was started from.
const char* AbsoluteEnv(const char* name) {
    const char* value = std::getenv(name);
    return value && value[0] == '/' ? value : nullptr;
}

}  // namespace

std::optional<ContentRoot> ContentRoot::Resolve(const Choices& choices, std::string& error) {
    // An explicit choice is taken or refused; it never falls through to another folder,
    // or a typo would quietly run the game on other data.
    auto explicitChoice = [&error](const std::filesystem::path& folder,
                                   const std::string& what) -> std::optional<ContentRoot> {
        if (HoldsContent(folder)) return ContentRoot(folder);
        error = what + " " + folder.string() + " holds no game content (no levels/ folder)";
        return std::nullopt;
    };
    if (!choices.option.empty()) return explicitChoice(choices.option, "--content");
    // A variable that is set but empty counts as not given.
    if (const char* env = std::getenv("SKYPARCEL_CONTENT"); env && *env)
        return explicitChoice(env, "SKYPARCEL_CONTENT");

    std::vector<std::filesystem::path> tried;
    if (!choices.programFile.empty()) {
        // A program at /usr/bin/game gives /usr/share/skyparcel. The path is tidied as text only,
        // without asking the file system.
        const auto installed =
            (choices.programFile.parent_path() / ".." / "share" / "skyparcel").lexically_normal();
        if (HoldsContent(installed)) return ContentRoot(installed);
        tried.push_back(installed);
    }
#ifdef SKYPARCEL_SOURCE_CONTENT_DIR
    const std::filesystem::path source = SKYPARCEL_SOURCE_CONTENT_DIR;
    if (HoldsContent(source)) return ContentRoot(source);
    tried.push_back(source);
#endif
    error = "no game content found; tried";
    for (const auto& folder : tried) error += " " + folder.string();
    error += " (give the folder with --content DIR or SKYPARCEL_CONTENT)";
    return std::nullopt;
}

std::filesystem::path ContentRoot::RunningProgram() {
    std::error_code error;
    // On Linux this link points to the running executable. If it cannot be read the path is empty,
    // and Resolve then leaves out the installed folder.
    auto self = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::filesystem::path() : self;
}

std::filesystem::path ContentRoot::LevelFile(int levelIndex) const {
    char name[32];
    // Index 6 gives level_07.json.
    std::snprintf(name, sizeof name, "level_%02d.json", levelIndex + 1);
    return _folder / "levels" / name;
}

int ContentRoot::LevelCount() const {
    int highest = 0;
    std::error_code status;
    // A folder that cannot be opened gives an empty walk, and so a count of 0.
    for (const auto& entry : std::filesystem::directory_iterator(_folder / "levels", status)) {
        const std::string name = entry.path().filename().string();
        int number = 0;
        // Only the name the game itself would give that level: "level_07.json", or the browser
        // build's packed "level_07.cbor", not "level_7.json" or "level_07.json.orig".
        if (std::sscanf(name.c_str(), "level_%3d", &number) != 1 || number < 1) continue;
        std::filesystem::path expected = LevelFile(number - 1).filename();
        // Compared before the next line, because replace_extension changes the expected name in
        // place.
        const bool asText = name == expected.string();
        const bool packed = name == expected.replace_extension(".cbor").string();
        if (!asText && !packed) continue;
        // The highest number counts, not how many files there are: levels 1, 2 and 5 give 5. A
        // level_100.json passes the name check but is ignored here.
        if (number <= kMaxLevels) highest = std::max(highest, number);
    }
    return highest;
}

std::filesystem::path ContentRoot::PlayerBindingsFile() {
    if (const char* config = AbsoluteEnv("XDG_CONFIG_HOME"))
        return std::filesystem::path(config) / "skyparcel" / "InputConfig.json";
    if (const char* home = AbsoluteEnv("HOME"))
        return std::filesystem::path(home) / ".config" / "skyparcel" / "InputConfig.json";
    return {};
}

}  // namespace content

#include "platform/prefs/PlayerPrefs.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <vector>

#include "platform/core/Log.h"

namespace engine {
namespace {

std::unique_ptr<PreferenceStore>& Current() {
    // Never destroyed, so the exit handler below can still reach it whatever the
    // order in which static objects are torn down.
    static auto* current = new std::unique_ptr<PreferenceStore>();
    return *current;
}

void SaveAtExit() {
    PlayerPrefs::Close();
}

void RegisterExitFlush() {
    static const bool registered = [] {
        // The exit flush may log. Handlers and static destructors run in reverse order of
        // registration, so the log's state is created first to outlive this handler.
        Log::SetSink(Log::SetSink({}));
        std::atexit(SaveAtExit);
        return true;
    }();
    (void)registered;
}

// Only an absolute folder counts: the XDG rules say a relative XDG_DATA_HOME is invalid,
// and a relative HOME would put the file wherever the game happens to be started.
const char* AbsoluteEnv(const char* name) {
    const char* value = std::getenv(name);
    return value && value[0] == '/' ? value : nullptr;
}

}  // namespace

// The user's home folder as the system's user database has it, or empty.
std::string HomeOfUser() {
    std::vector<char> buffer(16384);
    passwd entry{};
    passwd* found = nullptr;
    if (::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &found) != 0 || !found ||
        !found->pw_dir)
        return {};
    const std::string home = found->pw_dir;
    return home.starts_with('/') && home != "/" ? home : std::string();
}

std::string PlayerPrefs::DefaultPath() {
    if (const char* data = AbsoluteEnv("XDG_DATA_HOME")) return std::string(data) + "/skyparcel/prefs.txt";
    if (const char* home = AbsoluteEnv("HOME"))
        return std::string(home) + "/.local/share/skyparcel/prefs.txt";
    // Without HOME (a service, a bare container) the save still goes to a place of the user's
    // own, and the log says where, rather than silently into whatever folder the game started in.
    if (const std::string home = HomeOfUser(); !home.empty()) {
        std::string path = home + "/.local/share/skyparcel/prefs.txt";
        Log::Warning("HOME is not set; progress is saved to '" + path + "'");
        return path;
    }
    std::error_code ec;
    const std::filesystem::path here = std::filesystem::current_path(ec);
    std::string path = (ec ? std::filesystem::path(".") : here) / "skyparcel-prefs.txt";
    Log::Warning("HOME is not set and the user has no home folder; progress is saved to '" + path + "'");
    return path;
}

void PlayerPrefs::Open(const std::string& path) {
    RegisterExitFlush();
    auto& current = Current();
    if (current) current->Save();
    current.reset();
    current = std::make_unique<PreferenceStore>(path);
}

void PlayerPrefs::Close() {
    auto& current = Current();
    if (!current) return;
    current->Save();
    current.reset();
}

bool PlayerPrefs::IsOpen() {
    return Current() != nullptr;
}

PreferenceStore& PlayerPrefs::Store() {
    if (!Current()) Open(DefaultPath());
    return *Current();
}

int PlayerPrefs::GetInt(const std::string& key, int defaultValue) {
    return Store().GetInt(key, defaultValue);
}

void PlayerPrefs::SetInt(const std::string& key, int value) {
    Store().SetInt(key, value);
}

bool PlayerPrefs::HasKey(const std::string& key) {
    return Store().HasKey(key);
}

void PlayerPrefs::Save() {
    Store().Save();
}

std::string PlayerPrefs::SaveProblem() {
    return Store().SaveProblem();
}

void PlayerPrefs::Retry() {
    Store().Retry();
}

}  // namespace engine

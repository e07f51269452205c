#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Log.h"

namespace prefstest {

namespace fs = std::filesystem;

// A fresh folder per test, removed afterwards, and a capture of the log lines.
class TempDirTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "skyparcel-prefs-XXXXXX").string();
        // mkdtemp replaces the X's inside pattern itself, so the string holds the real folder name
        // afterwards. On failure the assertion leaves SetUp before dir is set.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir = pattern;
    }
    void TearDown() override {
        std::error_code ec;
        // A test may have taken permissions away from the folder, which would make the removal
        // fail, so the owner's are added back first. Errors go into ec instead of being thrown.
        fs::permissions(dir, fs::perms::owner_all, fs::perm_options::add, ec);
        fs::remove_all(dir, ec);
    }

    std::string PathIn(const std::string& name) const { return (dir / name).string(); }
    // Files in the folder whose names start with prefix.
    std::vector<fs::path> FilesStartingWith(const std::string& prefix) const {
        std::vector<fs::path> found;
        for (const auto& entry : fs::directory_iterator(dir)) {
            if (entry.path().filename().string().rfind(prefix, 0) == 0) found.push_back(entry.path());
        }
        return found;
    }
    bool ErrorLogged(std::string_view part1, std::string_view part2 = {}) const {
        for (const auto& line : log.Lines()) {
            if (line.level != engine::LogLevel::Error) continue;
            // Both parts must occur in the same line, in either order.
            if (line.text.find(part1) != std::string::npos && line.text.find(part2) != std::string::npos) {
                return true;
            }
        }
        return false;
    }

    fs::path dir;
    engine::LogCapture log;
};

inline std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline void WriteFile(const std::string& path, std::string_view content) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(content.data(), static_cast<std::streamsize>(content.size()));
}

// Bit-by-bit CRC-32, written independently of the store's table-driven one.
inline std::uint32_t Crc32(std::string_view data) {
    std::uint32_t crc = 0xFFFFFFFFu;
    for (unsigned char byte : data) {
        crc ^= byte;
        // The subtraction gives all ones when the lowest bit is 1 and zero otherwise, so the
        // polynomial is mixed in just for a 1 shifted out.
        for (int i = 0; i < 8; ++i) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

// A file with a correct checksum over body, for crafting content that passes the check.
inline std::string FileWithChecksum(int version, std::string_view body) {
    char header[64];
    std::snprintf(header, sizeof header, "skyparcel-prefs %d %08x\n", version,
                  static_cast<unsigned>(Crc32(body)));
    return std::string(header) + std::string(body);
}

// Runs check in a child process that cannot override file permissions: as root (CI runs its
// tests as root) the child becomes the unprivileged user "nobody", so a folder or file closed
// by its mode stops it as it stops a player. The folders the check uses must let that user in.
// True when the check returned true.
template <class Check>
bool RunUnprivileged(Check check) {
    const pid_t child = ::fork();
    if (child == 0) {
        if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) ::_exit(3);
        ::_exit(check() ? 0 : 1);
    }
    int status = 0;
    return child > 0 && ::waitpid(child, &status, 0) == child && WIFEXITED(status) &&
           WEXITSTATUS(status) == 0;
}

}  // namespace prefstest

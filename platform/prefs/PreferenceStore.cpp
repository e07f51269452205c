#include "platform/prefs/PreferenceStore.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#if defined(__EMSCRIPTEN__)
#include <emscripten.h>
#endif

#include <array>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <string_view>
#include <system_error>
#include <utility>

#include "platform/core/Log.h"

#if defined(__EMSCRIPTEN__)
// The browser keeps the data folder in memory; only an explicit sync copies it to IndexedDB
// (the web shell mounts the folder as IDBFS). The sync runs in the background; flushes that
// come while one runs are folded into a single sync after it.
// clang-format off
EM_JS(void, skyparcel_sync_browser_storage, (), {
    if (typeof FS === 'undefined' || !FS.syncfs) return;
    var sync = Module.skyparcelStorageSync || (Module.skyparcelStorageSync = {running: false, again: false});
    if (sync.running) {
        sync.again = true;
        return;
    }
    sync.running = true;
    var run = function() {
        FS.syncfs(false, function(error) {
            if (error) console.warn('skyparcel: saving preferences to IndexedDB failed: ' + error);
            if (sync.again) {
                sync.again = false;
                run();
            } else {
                sync.running = false;
            }
        });
    };
    run();
});
// clang-format on
#endif

namespace engine {
namespace {

static_assert(sizeof(int) == sizeof(std::int32_t), "values are stored as 32-bit integers");

constexpr std::string_view kMagic = "skyparcel-prefs";
constexpr int kVersion = 1;

// The common CRC-32 (as in zip and PNG), so a file can be checked with ordinary tools.
constexpr std::array<std::uint32_t, 256> MakeCrcTable() {
    std::array<std::uint32_t, 256> table{};
    for (std::uint32_t i = 0; i < 256; ++i) {
        std::uint32_t c = i;
        for (int bit = 0; bit < 8; ++bit) c = (c & 1u) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
        table[i] = c;
    }
    return table;
}

std::uint32_t Crc32(std::string_view data) {
    static constexpr std::array<std::uint32_t, 256> table = MakeCrcTable();
    std::uint32_t crc = 0xFFFFFFFFu;
    for (unsigned char byte : data) crc = table[(crc ^ byte) & 0xFFu] ^ (crc >> 8);
    return crc ^ 0xFFFFFFFFu;
}

std::string ErrnoText(int error) {
    return std::strerror(error);
}

// '=' separates key from value and '\n' ends an entry, so both (and the escape
// character itself, and every other control byte) are written as escapes. Other
// bytes, UTF-8 included, stay as they are so the file remains readable.
std::string EscapeKey(const std::string& key) {
    static constexpr char hex[] = "0123456789abcdef";
    std::string out;
    out.reserve(key.size());
    for (unsigned char c : key) {
        if (c == '\\') {
            out += "\\\\";
        } else if (c == '=' || c < 0x20 || c == 0x7F) {
            out += "\\x";
            out += hex[c >> 4];
            out += hex[c & 0x0F];
        } else {
            out += static_cast<char>(c);
        }
    }
    return out;
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

bool UnescapeKey(std::string_view text, std::string& key) {
    key.clear();
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\\') {
            key += text[i];
            continue;
        }
        if (i + 1 < text.size() && text[i + 1] == '\\') {
            key += '\\';
            i += 1;
        } else if (i + 3 < text.size() && text[i + 1] == 'x' && HexDigit(text[i + 2]) >= 0 &&
                   HexDigit(text[i + 3]) >= 0) {
            key += static_cast<char>(HexDigit(text[i + 2]) * 16 + HexDigit(text[i + 3]));
            i += 3;
        } else {
            return false;
        }
    }
    return true;
}

// Strict decimal: an optional '-', digits, nothing else, within 32 bits.
bool ParseInt(std::string_view text, std::int32_t& value) {
    if (text.empty()) return false;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    return ec == std::errc() && ptr == end;
}

bool WriteAll(int fd, std::string_view data) {
    while (!data.empty()) {
        ssize_t n = ::write(fd, data.data(), data.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        data.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

enum class ReadResult { Ok, Missing, Failed };

ReadResult ReadWholeFile(const std::string& path, std::string& text, int& error) {
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        error = errno;
        // A parent that is not a folder means no file can be there either.
        return error == ENOENT || error == ENOTDIR ? ReadResult::Missing : ReadResult::Failed;
    }
    text.clear();
    char buffer[4096];
    for (;;) {
        ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0) {
            if (errno == EINTR) continue;
            error = errno;
            ::close(fd);
            return ReadResult::Failed;
        }
        if (n == 0) break;
        text.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(fd);
    return ReadResult::Ok;
}

std::string ParentDirectory(const std::string& path) {
    std::filesystem::path parent = std::filesystem::path(path).parent_path();
    return parent.empty() ? std::string(".") : parent.string();
}

}  // namespace

PreferenceStore::PreferenceStore(std::string path) : _path(std::move(path)) {
    Load();
}

int PreferenceStore::GetInt(const std::string& key, int defaultValue) const {
    auto it = _entries.find(key);
    return it == _entries.end() ? defaultValue : it->second;
}

void PreferenceStore::SetInt(const std::string& key, int value) {
    auto [it, inserted] = _entries.try_emplace(key, value);
    if (!inserted) {
        if (it->second == value) return;
        it->second = value;
    }
    _dirty = true;
}

bool PreferenceStore::HasKey(const std::string& key) const {
    return _entries.count(key) != 0;
}

void PreferenceStore::Load() {
    _entries.clear();
    _dirty = false;

    // A temporary file can only be left by a flush that never reached its rename;
    // the real file still holds the last complete state, so the leftover is dropped.
    std::error_code ignored;
    std::filesystem::remove(TemporaryPath(), ignored);

    std::string text;
    int error = 0;
    switch (ReadWholeFile(_path, text, error)) {
        case ReadResult::Missing:
            return;
        case ReadResult::Failed:
            MoveAside("cannot be read (" + ErrnoText(error) + ")");
            return;
        case ReadResult::Ok:
            break;
    }
    std::string problem;
    if (!Parse(text, problem)) {
        _entries.clear();
        MoveAside(problem);
    }
}

bool PreferenceStore::Parse(const std::string& text, std::string& problem) {
    std::size_t headerEnd = text.find('\n');
    if (headerEnd == std::string::npos) {
        problem = "has no header line";
        return false;
    }
    std::string_view header(text.data(), headerEnd);
    std::string_view body(text.data() + headerEnd + 1, text.size() - headerEnd - 1);

    // Header: "<magic> <version> <crc32 of the body, 8 lowercase hex digits>".
    if (header.substr(0, kMagic.size()) != kMagic || header.size() <= kMagic.size() ||
        header[kMagic.size()] != ' ') {
        problem = "is not a preferences file (unrecognised header)";
        return false;
    }
    header.remove_prefix(kMagic.size() + 1);
    std::size_t space = header.find(' ');
    std::int32_t version = 0;
    if (space == std::string_view::npos || !ParseInt(header.substr(0, space), version)) {
        problem = "has a malformed header";
        return false;
    }
    // The version is checked first: a later format may check its content differently.
    if (version != kVersion) {
        problem = "has unknown format version " + std::to_string(version);
        return false;
    }
    std::string_view crcText = header.substr(space + 1);
    std::uint32_t expected = 0;
    auto [ptr, ec] = std::from_chars(crcText.data(), crcText.data() + crcText.size(), expected, 16);
    if (crcText.size() != 8 || ec != std::errc() || ptr != crcText.data() + crcText.size()) {
        problem = "has a malformed checksum";
        return false;
    }
    if (Crc32(body) != expected) {
        problem = "fails its checksum";
        return false;
    }

    int lineNumber = 1;
    std::string key;
    while (!body.empty()) {
        ++lineNumber;
        std::size_t end = body.find('\n');
        if (end == std::string_view::npos) {
            problem = "ends in an unterminated line " + std::to_string(lineNumber);
            return false;
        }
        std::string_view line = body.substr(0, end);
        body.remove_prefix(end + 1);
        std::size_t equals = line.find('=');
        std::int32_t value = 0;
        if (equals == std::string_view::npos || !UnescapeKey(line.substr(0, equals), key) ||
            !ParseInt(line.substr(equals + 1), value)) {
            problem = "does not parse at line " + std::to_string(lineNumber);
            return false;
        }
        if (!_entries.emplace(key, value).second) {
            problem = "repeats a key at line " + std::to_string(lineNumber);
            return false;
        }
    }
    return true;
}

void PreferenceStore::MoveAside(const std::string& problem) {
    // Seconds since the epoch keep the names in order; a counter separates two in the same second.
    std::string base = _path + ".corrupt-" + std::to_string(static_cast<long long>(std::time(nullptr)));
    std::string aside = base;
    std::error_code ec;
    for (int n = 1; std::filesystem::exists(std::filesystem::symlink_status(aside, ec)); ++n) {
        aside = base + "-" + std::to_string(n);
    }
    if (std::rename(_path.c_str(), aside.c_str()) == 0) {
        Log::Error("Preferences file '" + _path + "' " + problem + "; moved it to '" + aside +
                   "' and started from defaults");
    } else {
        int error = errno;
        Log::Error("Preferences file '" + _path + "' " + problem + "; could not move it aside (" +
                   ErrnoText(error) + "), started from defaults");
    }
}

std::string PreferenceStore::Serialize() const {
    // std::map iterates in key order, which makes the file the same for the same entries.
    std::string body;
    for (const auto& [key, value] : _entries) {
        body += EscapeKey(key);
        body += '=';
        body += std::to_string(value);
        body += '\n';
    }
    char header[64];
    std::snprintf(header, sizeof header, "%.*s %d %08x\n", static_cast<int>(kMagic.size()), kMagic.data(),
                  kVersion, static_cast<unsigned>(Crc32(body)));
    return header + body;
}

void PreferenceStore::Save() {
    if (!_dirty) return;
    if (!WriteTemporaryFile()) return;
    if (!ReplaceFileWithTemporary()) return;
    _dirty = false;
    AfterFlush();
}

bool PreferenceStore::WriteTemporaryFile() {
    std::string parent = ParentDirectory(_path);
    std::error_code ec;
    std::filesystem::create_directories(parent, ec);
    if (ec) {
        Log::Error("Could not save preferences to '" + _path + "': cannot create folder '" + parent + "' (" +
                   ec.message() + ")");
        return false;
    }

    const std::string tmp = TemporaryPath();
    const std::string content = Serialize();
    int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        int error = errno;
        Log::Error("Could not save preferences to '" + _path + "': cannot create '" + tmp + "' (" +
                   ErrnoText(error) + ")");
        return false;
    }
    bool ok = WriteAll(fd, content) && ::fsync(fd) == 0;
    int error = ok ? 0 : errno;
    // Some file systems report a failed write only at close.
    if (::close(fd) != 0 && ok) {
        ok = false;
        error = errno;
    }
    if (!ok) {
        Log::Error("Could not save preferences to '" + _path + "': writing '" + tmp + "' failed (" +
                   ErrnoText(error) + ")");
        ::unlink(tmp.c_str());
        return false;
    }
    return true;
}

bool PreferenceStore::ReplaceFileWithTemporary() {
    const std::string tmp = TemporaryPath();
    if (std::rename(tmp.c_str(), _path.c_str()) != 0) {
        int error = errno;
        Log::Error("Could not save preferences to '" + _path + "': cannot rename '" + tmp + "' over it (" +
                   ErrnoText(error) + ")");
        ::unlink(tmp.c_str());
        return false;
    }
    // The rename lives in the directory; until the directory is synced a power cut can undo it.
    std::string parent = ParentDirectory(_path);
    int dir = ::open(parent.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir < 0) {
        int error = errno;
        Log::Error("Could not save preferences to '" + _path + "': cannot open folder '" + parent +
                   "' to sync it (" + ErrnoText(error) + ")");
        return false;
    }
    bool ok = ::fsync(dir) == 0;
    int error = ok ? 0 : errno;
    ::close(dir);
    // A few file systems cannot sync a directory at all; the content is in place regardless.
    if (!ok && error != EINVAL && error != ENOTSUP) {
        Log::Error("Could not save preferences to '" + _path + "': syncing folder '" + parent + "' failed (" +
                   ErrnoText(error) + ")");
        return false;
    }
    return true;
}

#if defined(__EMSCRIPTEN__)
void PreferenceStore::AfterFlush() {
    skyparcel_sync_browser_storage();
}
#endif

}  // namespace engine

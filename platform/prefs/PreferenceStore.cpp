#include "platform/prefs/PreferenceStore.h"

#if defined(__EMSCRIPTEN__)
#include <emscripten.h>
#endif

#include <array>
#include <charconv>
#include <cstdio>
#include <string_view>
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

}  // namespace

PreferenceStore::PreferenceStore(std::string path) : _path(std::move(path)), _file(_path) {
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
    _savingOff = false;
    if (!_file.writable()) {
        _savingOff = true;
        Log::Error("Preferences file '" + _path + "' is in use by another running game; saving is off");
    }

    FileText read = _file.Read();
    switch (read.status) {
        case FileStatus::Missing:
            return;
        case FileStatus::NotRegular:
            // Not ours to move or replace: whatever is there stays as it is.
            _savingOff = true;
            Log::Error("Preferences file '" + _path + "' " + read.problem +
                       "; started from defaults, saving is off");
            return;
        case FileStatus::Failed:
        case FileStatus::TooLarge:
            MoveAside(read.problem);
            return;
        case FileStatus::Ok:
            break;
    }
    std::string problem;
    if (!Parse(read.text, _entries, problem)) MoveAside(problem);
}

bool PreferenceStore::Parse(std::string_view text, Entries& entries, std::string& problem) {
    Entries read;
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
        if (!read.emplace(key, value).second) {
            problem = "repeats a key at line " + std::to_string(lineNumber);
            return false;
        }
    }
    entries = std::move(read);
    return true;
}

void PreferenceStore::MoveAside(const std::string& problem) {
    // A second game must not rename the file the first one is using.
    if (_savingOff) {
        Log::Error("Preferences file '" + _path + "' " + problem + "; started from defaults");
        return;
    }
    std::string aside, failure;
    if (_file.MoveAside("corrupt", aside, failure)) {
        Log::Error("Preferences file '" + _path + "' " + problem + "; moved it to '" + aside +
                   "' and started from defaults");
    } else {
        Log::Error("Preferences file '" + _path + "' " + problem + "; could not move it aside (" + failure +
                   "), started from defaults");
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
    if (!_dirty || _savingOff) return;
    std::string problem;
    if (!_file.Write(Serialize(), problem)) return SaveFailed(problem);
    _dirty = false;
    AfterFlush();
}

bool PreferenceStore::WriteTemporaryFileForTest() {
    std::string temporary, problem;
    if (_file.WriteTemporary(Serialize(), temporary, problem)) return true;
    SaveFailed(problem);
    return false;
}

void PreferenceStore::SaveFailed(const std::string& problem) const {
    Log::Error("Could not save preferences to '" + _path + "': " + problem);
}

#if defined(__EMSCRIPTEN__)
void PreferenceStore::AfterFlush() {
    skyparcel_sync_browser_storage();
}
#endif

}  // namespace engine

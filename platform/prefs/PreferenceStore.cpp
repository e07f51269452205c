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
#include "platform/core/PrintableText.h"

#if defined(__EMSCRIPTEN__)
// The browser keeps the data folder in memory; only an explicit sync copies it to IndexedDB
// (WebStorage mounts the folder as IDBFS, and says in Module.skyparcelStorage whether that
// worked). The sync runs in the background; flushes that come while one runs are folded into
// a single sync after it. A failed sync is remembered (1: the storage is full, 2: any other
// failure, 3: no answer) until one succeeds.
// clang-format off
EM_JS(void, skyparcel_sync_browser_storage, (), {
    var storage = Module.skyparcelStorage;
    if (typeof FS === 'undefined' || !FS.syncfs || !storage || storage.state !== 'ok') return;
    var sync = Module.skyparcelStorageSync || (Module.skyparcelStorageSync = {running: false, again: false});
    if (sync.running) {
        sync.again = true;
        return;
    }
    sync.running = true;
    var run = function() {
        var over = false;
        var watchdog = 0;
        var finished = function(error, failure) {
            if (over) return;  // the first answer counts: a late one after the watchdog or an abort is dropped
            over = true;
            clearTimeout(watchdog);
            sync.onAbort = null;
            if (error) {
                var full = error.name === 'QuotaExceededError' || /quota/i.test(String(error.message || error));
                if (!sync.failure) console.warn('skyparcel: saving preferences to IndexedDB failed: ' + (error.name || '') + ' ' + (error.message || error));
                sync.failure = failure || (full ? 1 : 2);
            } else {
                if (sync.failure) console.log('skyparcel: preferences reached IndexedDB again');
                sync.failure = 0;
            }
            if (sync.again) {
                sync.again = false;
                run();
            } else {
                sync.running = false;
            }
        };
        // A transaction the browser aborts (a full quota) never reaches the file system's own
        // callback; its abort still reaches the database, and ends this sync with its reason.
        var db = typeof IDBFS !== 'undefined' ? IDBFS.dbs[storage.path] : null;
        if (db && !db.skyparcelWatched) {
            db.skyparcelWatched = true;
            db.addEventListener('abort', function(event) {
                if (sync.onAbort) sync.onAbort(event.target && event.target.error);
            });
        }
        sync.onAbort = function(error) { finished(error || {name: 'AbortError', message: 'the write was aborted'}); };
        // 3: no answer at all.
        watchdog = setTimeout(function() { finished({name: 'TimeoutError', message: 'no answer in 10 s'}, 3); }, 10000);
        try {
            FS.syncfs(false, function(error) { finished(error); });
        } catch (error) {
            finished(error);
        }
    };
    run();
});

EM_JS(int, skyparcel_browser_storage_state, (), {
    var states = {ok: 0, none: 1, failed: 2, timeout: 3, full: 4};
    var storage = Module.skyparcelStorage;
    return storage ? (states[storage.state] || 0) : 0;
});

EM_JS(int, skyparcel_browser_sync_failure, (), {
    var sync = Module.skyparcelStorageSync;
    return sync && sync.failure ? sync.failure : 0;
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

#if defined(__EMSCRIPTEN__)
// What keeps the browser from holding the folder at all, in the player's words; empty when it does.
std::string BrowserStorageMissing() {
    switch (skyparcel_browser_storage_state()) {
        case 1:
            return "this browser keeps no saved data for the game";
        case 2:
            return "the browser's storage could not be opened";
        case 3:
            return "the browser's storage did not answer";
        case 4:
            return "the browser's storage is full";
        default:
            return {};
    }
}

std::string BrowserSyncProblem() {
    switch (skyparcel_browser_sync_failure()) {
        case 1:
            return "the browser's storage is full";
        case 2:
            return "the browser could not store the save";
        case 3:
            return "the browser's storage did not answer";
        default:
            return {};
    }
}

void RetryBrowserSync() {
    if (skyparcel_browser_sync_failure() != 0) skyparcel_sync_browser_storage();
}
#endif

// The format version a file's header names, or 0 when it has no header of this store.
int FormatVersion(std::string_view text) {
    const std::string_view header = text.substr(0, text.find('\n'));
    if (header.size() <= kMagic.size() || header.substr(0, kMagic.size()) != kMagic ||
        header[kMagic.size()] != ' ')
        return 0;
    const std::string_view rest = header.substr(kMagic.size() + 1);
    std::int32_t version = 0;
    return ParseInt(rest.substr(0, rest.find(' ')), version) ? version : 0;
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
    _changed.insert(key);
    _dirty = true;
}

bool PreferenceStore::HasKey(const std::string& key) const {
    return _entries.count(key) != 0;
}

void PreferenceStore::Load() {
    _entries.clear();
    _changed.clear();
    _dirty = false;
    _off = Off::No;
    _offReason.clear();
    _writeProblem.clear();
#if defined(__EMSCRIPTEN__)
    // Without lasting storage the file lives in the page's memory only: the game plays on, and
    // says its progress goes with the page.
    if (const std::string none = BrowserStorageMissing(); !none.empty()) {
        TurnOff(Off::ForTheRun, none);
        Log::Error("Preferences file '" + _path + "' cannot be kept: " + none + "; saving is off");
    }
#endif
    if (_file.lock() == SaveFile::Lock::InUse) {
        TurnOff(Off::Locked, "another copy of the game is using the save");
        Log::Error("Preferences file '" + _path + "' is in use by another running game; saving is off");
    } else if (_file.lock() == SaveFile::Lock::Blocked) {
        TurnOff(Off::Locked, "the save's lock is not a file");
        Log::Error("Preferences file '" + _path + "' cannot be locked: '" + _file.lockPath() +
                   "' is not a file; saving is off");
    }

    FileText read = _file.Read();
    switch (read.status) {
        case FileStatus::Missing:
            return;
        case FileStatus::NotRegular:
            // Not ours to move or replace: whatever is there stays as it is.
            TurnOff(Off::ForTheRun, "the save is not a regular file");
            Log::Error("Preferences file '" + _path + "' " + read.problem +
                       "; started from defaults, saving is off");
            return;
        case FileStatus::Failed:
            if (_file.readDenied()) {
                // Not damaged, only closed to us: it is kept as it is until the player lets the
                // game read it, and nothing is written over it meanwhile.
                TurnOff(Off::ForTheRun, "the save cannot be read (no permission)");
                Log::Error("Preferences file '" + _path + "' " + read.problem +
                           "; left as it is, started from defaults, saving is off");
                return;
            }
            return Damaged(read.problem);
        case FileStatus::TooLarge:
            return Damaged(read.problem);
        case FileStatus::Ok:
            break;
    }
    if (const int version = FormatVersion(read.text); version > kVersion) {
        // A later version's file is no damage: its player may come back to that version.
        TurnOff(Off::ForTheRun, "the save was made by a newer version of the game");
        Log::Error("Preferences file '" + _path + "' was made by a newer version of the game (format " +
                   std::to_string(version) + "); left as it is, started from defaults, saving is off");
        return;
    }
    std::string problem;
    if (!Parse(read.text, _entries, problem)) return Damaged(problem);
    _file.KnownGood(std::move(read.text));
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

void PreferenceStore::Damaged(const std::string& problem) {
    MoveAside(problem);
    // The generation the last write replaced is the newest good one there is.
    FileText previous = _file.ReadPrevious();
    if (previous.status != FileStatus::Ok) return;
    Entries restored;
    std::string ignored;
    if (FormatVersion(previous.text) != kVersion || !Parse(previous.text, restored, ignored)) return;
    _entries = std::move(restored);
    Log::Error("Preferences file '" + _path + "': restored the previous save from '" + _file.previousPath() +
               "'");
    _file.KnownGood(std::move(previous.text));
    for (const auto& entry : _entries) _changed.insert(entry.first);
    _dirty = true;
    Save();
}

void PreferenceStore::MoveAside(const std::string& problem) {
    const std::string shown = PrintableText(problem);
    // A second game must not rename the file the first one is using.
    if (_off != Off::No) {
        Log::Error("Preferences file '" + _path + "' " + shown + "; started from defaults");
        return;
    }
    std::string aside, failure;
    if (_file.MoveAside("corrupt", aside, failure)) {
        Log::Error("Preferences file '" + _path + "' " + shown + "; moved it to '" + aside +
                   "' and started from defaults");
    } else {
        Log::Error("Preferences file '" + _path + "' " + shown + "; could not move it aside (" + failure +
                   "), started from defaults");
    }
}

void PreferenceStore::TurnOff(Off off, std::string reason) {
    // The reason that lasts the whole run is the one to tell.
    if (_off == Off::ForTheRun) return;
    _off = off;
    _offReason = std::move(reason);
}

std::string PreferenceStore::SaveProblem() const {
    if (_off != Off::No) return _offReason;
    if (!_writeProblem.empty()) return _writeProblem;
#if defined(__EMSCRIPTEN__)
    return BrowserSyncProblem();
#else
    return {};
#endif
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

void PreferenceStore::RegainLock() {
    if (_off != Off::Locked || !_file.TryLockAgain()) return;
    // What the other game saved is the base; this run's own changes go on top of it.
    FileText read = _file.Read();
    Entries saved;
    std::string problem;
    if (read.status == FileStatus::Ok && FormatVersion(read.text) > kVersion) {
        _off = Off::No;
        TurnOff(Off::ForTheRun, "the save was made by a newer version of the game");
        return;
    }
    if (read.status == FileStatus::Ok && Parse(read.text, saved, problem)) {
        for (const std::string& key : _changed) saved[key] = _entries[key];
        _entries = std::move(saved);
        _file.KnownGood(std::move(read.text));
    }
    _off = Off::No;
    _offReason.clear();
    Log::Info("Preferences file '" + _path + "' is free again; saving is on");
}

void PreferenceStore::Save() {
    RegainLock();
    if (!_dirty || _off != Off::No) return;
    std::string problem;
    if (!_file.Write(Serialize(), problem)) return SaveFailed(problem);
    if (!_writeProblem.empty()) Log::Info("Preferences saved to '" + _path + "' again");
    _dirty = false;
    _changed.clear();
    _writeProblem.clear();
    AfterFlush();
}

void PreferenceStore::Retry() {
    Save();
#if defined(__EMSCRIPTEN__)
    RetryBrowserSync();
#endif
}

bool PreferenceStore::WriteTemporaryFileForTest() {
    std::string temporary, problem;
    if (_file.WriteTemporary(Serialize(), temporary, problem)) return true;
    SaveFailed(problem);
    return false;
}

void PreferenceStore::SaveFailed(const std::string& problem) {
    const std::string reason = _file.FailureReason();
    // The same failure again at every retry would flood the log; a new one is told.
    if (reason != _writeProblem) Log::Error("Could not save preferences to '" + _path + "': " + problem);
    _writeProblem = reason;
    if (_file.lastFailure() == SaveFile::Failure::InUse) {
        // The folder was deleted under this game and another one took the new lock.
        _writeProblem.clear();
        TurnOff(Off::Locked, reason);
    }
}

#if defined(__EMSCRIPTEN__)
void PreferenceStore::AfterFlush() {
    skyparcel_sync_browser_storage();
}
#endif

}  // namespace engine

#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>

#include "platform/prefs/SaveFile.h"

namespace engine {

// Integer values under arbitrary text keys, kept in one file. The file is only ever
// replaced whole (see SaveFile), so a crash leaves either the old or the new content, never
// a mix. Problems are logged, never thrown: a damaged file is moved aside and the store
// starts empty; a path that is no regular file, or a file another running game holds, is
// read (if it can be) but never written: saving is off.
class PreferenceStore {
public:
    // Loads the file at once; a missing file is an empty store.
    explicit PreferenceStore(std::string path);
    PreferenceStore(const PreferenceStore&) = delete;
    PreferenceStore& operator=(const PreferenceStore&) = delete;

    // An absent key yields the default and stays absent.
    int GetInt(const std::string& key, int defaultValue = 0) const;
    void SetInt(const std::string& key, int value);
    bool HasKey(const std::string& key) const;

    // Writes every entry to the file if anything changed since the last successful
    // write. A failure is logged and leaves the store dirty, so the next Save retries.
    void Save();
    // Drops the entries in memory and reads the file again.
    void Load();

    using Entries = std::map<std::string, std::int32_t>;
    // The entries of a file's text; false (entries untouched) with the reason when it is none.
    static bool Parse(std::string_view text, Entries& entries, std::string& problem);

    bool IsDirty() const { return _dirty; }
    // False when the path is no regular file or another running game holds the store.
    bool SavingEnabled() const { return !_savingOff; }
    const std::string& Path() const { return _path; }

    // The first half of Save on its own: the temporary file is written and synced but
    // never renamed over the real one, exactly what a crash at that point leaves behind.
    bool WriteTemporaryFileForTest();
    static constexpr int kKeptBackupsForTest = SaveFile::kKeptBackups;

private:
    // The web build persists its file system only on request; on Linux the rename and
    // directory sync already made the file durable.
#if defined(__EMSCRIPTEN__)
    void AfterFlush();
#else
    void AfterFlush() {}
#endif

    std::string Serialize() const;
    void MoveAside(const std::string& problem);
    void SaveFailed(const std::string& problem) const;

    std::string _path;
    SaveFile _file;
    bool _savingOff = false;
    Entries _entries;
    bool _dirty = false;
};

}  // namespace engine

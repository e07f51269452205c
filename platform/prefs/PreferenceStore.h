#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <string_view>

#include "platform/prefs/SaveFile.h"

namespace engine {

// Integer values under arbitrary text keys, kept in one file. The file is only ever
// replaced whole (see SaveFile), so a crash leaves either the old or the new content, never
// a mix. Problems are logged, never thrown, and whatever keeps progress from being saved is
// also said in the player's words (SaveProblem) for the screen to show:
//  - a damaged file is moved aside and the generation before it is restored, else the store
//    starts empty;
//  - a file made by a newer version of the game, a file the game may not read and a path
//    that is no regular file are left exactly as they are: saving is off for the run;
//  - a file another running game holds is read but not written until that game has quit;
//  - a failed write (a full disk, a read-only folder) leaves the store dirty, and every Save
//    or Retry tries again.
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
    // False when the file may not be written at all (see above), for now or for the run.
    bool SavingEnabled() const { return _off == Off::No; }
    // Why progress is not being kept, for the player ("the disk is full"); empty while every
    // change reaches the disk.
    std::string SaveProblem() const;
    // Tries again what failed: takes the lock another game has let go (reading what it saved
    // and keeping this run's changes on top), and writes what is pending.
    void Retry();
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

    // Why the file is not written: not yet (another game holds it, or its lock), or not in
    // this run (it is not ours to replace).
    enum class Off { No, Locked, ForTheRun };

    std::string Serialize() const;
    void Damaged(const std::string& problem);
    void MoveAside(const std::string& problem);
    void SaveFailed(const std::string& problem);
    void TurnOff(Off off, std::string reason);
    void RegainLock();

    std::string _path;
    SaveFile _file;
    Off _off = Off::No;
    std::string _offReason;
    std::string _writeProblem;  // the last failed write's, until a write succeeds
    Entries _entries;
    // Keys changed since the file last took them: what a store that could not write keeps on
    // top of what another game saved meanwhile.
    std::set<std::string> _changed;
    bool _dirty = false;
};

}  // namespace engine

#pragma once

#include <string>
#include <string_view>

#include "platform/core/DataFile.h"

namespace engine {

// One file of the player's saved state on disk, and everything that keeps it whole:
//  - a symbolic link (saves kept in a synced folder) is followed, and the link's target is
//    what gets read and replaced;
//  - anything that is not a regular file (a folder, a pipe, a device) is never read, renamed
//    or written;
//  - a write goes to a temporary file of a name no other writer uses, is synced, renamed over
//    the file and the folder synced, so a crash leaves the old or the new content;
//  - an advisory lock (<file>.lock, held while this object lives) keeps a second running game
//    from writing the same file; that game reads the file but never writes it;
//  - temporaries left by a crash are removed when the lock is taken;
//  - a damaged file is moved aside under a dated name, and only the newest few are kept;
//  - a file-size limit makes the write fail with EFBIG instead of killing the process.
class SaveFile {
public:
    enum class Lock { Held, InUse, Unavailable };
    // Larger than this is no save of this game; it is treated as damaged.
    static constexpr std::size_t kMaxBytes = 16u << 20;
    // Damaged copies kept beside the file.
    static constexpr int kKeptBackups = 3;

    explicit SaveFile(std::string path);
    ~SaveFile();
    SaveFile(const SaveFile&) = delete;
    SaveFile& operator=(const SaveFile&) = delete;

    const std::string& path() const { return _path; }
    // The file the path leads to once every symbolic link is followed.
    const std::string& target() const { return _target; }
    Lock lock() const { return _lock; }
    // False when another running game holds the lock: this one must not write.
    bool writable() const { return _lock != Lock::InUse; }

    FileText Read() const;
    // Replaces the file with content. False with the reason when anything failed; the old
    // content is then still in place.
    bool Write(std::string_view content, std::string& problem);
    // The first half of Write: the temporary file is written and synced, never renamed.
    bool WriteTemporary(std::string_view content, std::string& temporary, std::string& problem);
    // Renames the damaged file to <target>.<tag>-<seconds since the epoch>[-n] and removes all
    // but the newest kKeptBackups of them. False (with the reason) when it could not be moved.
    bool MoveAside(const std::string& tag, std::string& aside, std::string& problem);

private:
    void TakeLock(bool createFolder);
    void RemoveStaleTemporaries() const;
    bool ReplaceWith(const std::string& temporary, std::string& problem);

    std::string _path;
    std::string _target;
    std::string _resolveProblem;  // a link that leads nowhere usable
    int _lockFd = -1;
    Lock _lock = Lock::Unavailable;
};

}  // namespace engine

#pragma once

#include <sys/types.h>
#include <string>
#include <string_view>

#include "platform/core/DataFile.h"

namespace engine {

// One file of the player's saved state on disk, and everything that keeps it whole:
//  - a symbolic link (saves kept in a synced folder) is followed, and the link's target is
//    what gets read and replaced;
//  - anything that is not a regular file (a folder, a pipe, a device) is never read, renamed
//    or written, also when it takes the file's place while the game runs;
//  - a write goes to a temporary file of a name no other writer uses, is synced, renamed over
//    the file and the folder synced, so a crash leaves the old or the new content; folders it
//    has to make are synced into their parents as well;
//  - the content replaced by a write is kept beside the file as <file>.previous, so a file
//    damaged outside the game can be brought back from the generation before it;
//  - an advisory lock (<file>.lock, held while this object lives) keeps a second running game
//    from writing the same file; that game reads the file but never writes it. The lock is
//    checked before every write, so a lock path that is no file, or a lock lost with a deleted
//    folder, never lets two games write at once;
//  - temporaries left by a crash are removed when the lock is taken;
//  - a damaged file is moved aside under a dated name, and only the newest few are kept;
//  - the names beside the file fit the file system's 255 bytes even for a save whose own name
//    is that long: the file's name is shortened in them, never the file's own;
//  - a file-size limit makes the write fail with EFBIG instead of killing the process.
class SaveFile {
public:
    // Blocked: the lock's path is taken by something that is no lock file (a folder, a link).
    enum class Lock { Held, InUse, Blocked, Unavailable };
    // Larger than this is no save of this game; it is treated as damaged.
    static constexpr std::size_t kMaxBytes = 16u << 20;
    // Damaged copies kept beside the file.
    static constexpr int kKeptBackups = 3;
    // The longest name a folder entry may have on the file systems the game runs on.
    static constexpr std::size_t kMaxNameBytes = 255;

    explicit SaveFile(std::string path);
    ~SaveFile();
    SaveFile(const SaveFile&) = delete;
    SaveFile& operator=(const SaveFile&) = delete;

    const std::string& path() const { return _path; }
    // The file the path leads to once every symbolic link is followed.
    const std::string& target() const { return _target; }
    // Where the generation before the current content is kept.
    std::string previousPath() const;
    std::string lockPath() const;
    Lock lock() const { return _lock; }
    // False when another running game holds the lock, or the lock cannot be a lock: this one
    // must not write.
    bool writable() const { return _lock != Lock::InUse && _lock != Lock::Blocked; }
    // Takes the lock if it is free now (the other game has quit): true when it is held after.
    bool TryLockAgain();

    FileText Read() const;
    // Whether the last Read failed for want of permission (the file is there, not damaged).
    bool readDenied() const { return _readDenied; }
    // The generation kept by the last write, Missing when there is none.
    FileText ReadPrevious() const;
    // The content the file holds now, as far as this object knows (what was read and found
    // good, or last written): what the next write keeps as the previous generation.
    void KnownGood(std::string content) { _known = std::move(content); }

    // Replaces the file with content. False with the reason when anything failed; the old
    // content is then still in place, and lastError() tells the cause (an errno value, or 0).
    bool Write(std::string_view content, std::string& problem);
    // The first half of Write: the temporary file is written and synced, never renamed.
    bool WriteTemporary(std::string_view content, std::string& temporary, std::string& problem);
    // Renames the damaged file to <target>.<tag>-<seconds since the epoch>[-n] and removes all
    // but the newest kKeptBackups of them. False (with the reason) when it could not be moved.
    bool MoveAside(const std::string& tag, std::string& aside, std::string& problem);

    // Why the last failed write failed.
    enum class Failure { None, Errno, InUse, Blocked, Swapped, Unresolved };
    Failure lastFailure() const { return _failure; }
    int lastError() const { return _errno; }
    // The last failure in the player's words: "the disk is full", "the save folder is read-only".
    std::string FailureReason() const;

    // `name` with `suffix`, shortened where needed (keeping a hash of the whole name) so the
    // result fits kMaxNameBytes; the same name and suffix always give the same result.
    static std::string SideName(const std::string& name, std::string_view suffix);

private:
    void TakeLock(bool createFolder);
    // Lets go of a held lock that is no longer the one at lockPath(), to be taken again.
    void RecheckLock();
    void RemoveStaleTemporaries() const;
    bool ReplaceWith(const std::string& temporary, const std::string& destination, std::string& problem);
    bool WriteFileAt(const std::string& destination, std::string_view content, std::string& problem);
    bool Fail(Failure failure, int error, std::string& problem, std::string text);

    std::string _path;
    std::string _target;
    std::string _resolveProblem;  // a link that leads nowhere usable
    int _lockFd = -1;
    dev_t _lockDevice = 0;
    ino_t _lockInode = 0;
    Lock _lock = Lock::Unavailable;
    mutable bool _readDenied = false;
    std::string _known;
    Failure _failure = Failure::None;
    int _errno = 0;
};

}  // namespace engine

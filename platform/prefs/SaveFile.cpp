#include "platform/prefs/SaveFile.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <random>
#include <utility>
#include <vector>

#include "platform/core/FileSizeSignal.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// Room kept after the file's name for the longest suffix a file beside it gets:
// ".tmp-<pid>-<16 hex digits>", ".corrupt-<seconds>-<n>" and their like.
constexpr std::size_t kSuffixRoom = 48;

std::string ErrnoText(int error) {
    return std::strerror(error);
}

std::string ParentOf(const std::string& path) {
    const fs::path parent = fs::path(path).parent_path();
    return parent.empty() ? std::string(".") : parent.string();
}

std::string NameOf(const std::string& path) {
    return fs::path(path).filename().string();
}

// `path`'s folder with `name` in it.
std::string Beside(const std::string& path, const std::string& name) {
    const fs::path parent = fs::path(path).parent_path();
    return parent.empty() ? name : (parent / name).string();
}

// The name a file beside the save starts with: the save's own, shortened where a suffix would
// push it past the limit.
std::string SideBase(const std::string& name) {
    if (name.size() + kSuffixRoom <= SaveFile::kMaxNameBytes) return name;
    // FNV-1a over the whole name, so two long names that share their start still differ.
    std::uint32_t hash = 2166136261u;
    for (unsigned char c : name) hash = (hash ^ c) * 16777619u;
    char tail[16];
    std::snprintf(tail, sizeof tail, "~%08x", static_cast<unsigned>(hash));
    return name.substr(0, SaveFile::kMaxNameBytes - kSuffixRoom - 9) + tail;
}

std::string KindOf(mode_t mode) {
    if (S_ISLNK(mode)) return "a symbolic link";
    if (S_ISDIR(mode)) return "a folder";
    if (S_ISFIFO(mode)) return "a pipe";
    if (S_ISSOCK(mode)) return "a socket";
    if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
    return "something other than a file";
}

// Follows the links of the last component; links in the folders above are the kernel's business.
bool FollowLinks(const std::string& path, std::string& target, std::string& problem) {
    std::string current = path;
    for (int hops = 0; hops < 40; ++hops) {
        struct stat info {};
        if (::lstat(current.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) {
            target = current;
            return true;
        }
        std::vector<char> buffer(4096);
        const ssize_t n = ::readlink(current.c_str(), buffer.data(), buffer.size());
        if (n <= 0 || static_cast<std::size_t>(n) == buffer.size()) {
            problem = "is a symbolic link that cannot be followed";
            return false;
        }
        std::string next(buffer.data(), static_cast<std::size_t>(n));
        if (next.front() != '/') next = (fs::path(ParentOf(current)) / next).string();
        current = std::move(next);
    }
    problem = "leads through too many symbolic links";
    return false;
}

bool WriteAll(int fd, std::string_view data) {
    while (!data.empty()) {
        const ssize_t n = ::write(fd, data.data(), data.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        data.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

// Syncs a folder, so the names made or renamed in it survive a power cut. A few file systems
// cannot sync a folder at all; that is no failure.
int SyncFolder(const std::string& folder) {
    const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir < 0) return errno;
    const int error = ::fsync(dir) == 0 ? 0 : errno;
    ::close(dir);
    return error == EINVAL || error == ENOTSUP ? 0 : error;
}

// Makes every missing folder of `folder`, syncing each new one into its parent. Returns 0 or
// the errno of what failed, with `failed` the folder it failed on.
int MakeFolders(const std::string& folder, std::string& failed) {
    struct stat info {};
    if (::stat(folder.c_str(), &info) == 0) {
        failed = folder;
        return S_ISDIR(info.st_mode) ? 0 : ENOTDIR;
    }
    const std::string parent = ParentOf(folder);
    if (parent != folder && fs::path(folder).has_parent_path()) {
        if (const int error = MakeFolders(parent, failed)) return error;
    }
    if (::mkdir(folder.c_str(), 0755) != 0 && errno != EEXIST) {
        failed = folder;
        return errno;
    }
    return SyncFolder(parent);
}

// "<seconds>" or "<seconds>-<n>", the dated part of a backup's name, in the order they were made.
bool BackupOrder(std::string_view text, std::pair<long long, long long>& order) {
    const std::size_t dash = text.find('-');
    const std::string_view seconds = text.substr(0, dash);
    auto parse = [](std::string_view digits, long long& out) {
        if (digits.empty()) return false;
        auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), out);
        return ec == std::errc() && end == digits.data() + digits.size() && out >= 0;
    };
    order.second = 0;
    if (!parse(seconds, order.first)) return false;
    return dash == std::string_view::npos || parse(text.substr(dash + 1), order.second);
}

}  // namespace

std::string SaveFile::SideName(const std::string& name, std::string_view suffix) {
    return SideBase(name) + std::string(suffix);
}

SaveFile::SaveFile(std::string path) : _path(std::move(path)) {
    IgnoreFileSizeSignal();
    if (!FollowLinks(_path, _target, _resolveProblem)) _target = _path;
    TakeLock(false);
}

SaveFile::~SaveFile() {
    if (_lockFd >= 0) ::close(_lockFd);  // closing releases the lock
}

std::string SaveFile::previousPath() const {
    return Beside(_target, SideName(NameOf(_target), ".previous"));
}

std::string SaveFile::lockPath() const {
    return Beside(_target, SideName(NameOf(_target), ".lock"));
}

void SaveFile::TakeLock(bool createFolder) {
    if (_lock == Lock::Held || _lock == Lock::InUse || !_resolveProblem.empty()) return;
    // Beside something that is no file of ours, nothing is created at all.
    struct stat info {};
    if (::lstat(_target.c_str(), &info) == 0 && !S_ISREG(info.st_mode)) return;
    if (createFolder) {
        std::string failed;
        MakeFolders(ParentOf(_target), failed);
    }
    const std::string lock = lockPath();
    // A folder or a link where the lock goes cannot be locked: writing regardless would let a
    // second game write beside this one.
    if (::lstat(lock.c_str(), &info) == 0 && !S_ISREG(info.st_mode)) {
        _lock = Lock::Blocked;
        return;
    }
    _lock = Lock::Unavailable;
    const int fd = ::open(lock.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0644);
    if (fd < 0) return;  // no folder yet, or a read-only one: tried again at the next write
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
        struct stat held {};
        ::fstat(fd, &held);
        _lockFd = fd;
        _lockDevice = held.st_dev;
        _lockInode = held.st_ino;
        _lock = Lock::Held;
        RemoveStaleTemporaries();
        return;
    }
    const int error = errno;
    ::close(fd);
    // A file system without locks (some network mounts) still saves, as before there were locks.
    if (error == EWOULDBLOCK) _lock = Lock::InUse;
}

bool SaveFile::TryLockAgain() {
    if (_lock == Lock::InUse || _lock == Lock::Blocked) _lock = Lock::Unavailable;
    TakeLock(false);
    return _lock == Lock::Held;
}

void SaveFile::RecheckLock() {
    if (_lock != Lock::Held) return;
    struct stat now {};
    if (::lstat(lockPath().c_str(), &now) == 0 && now.st_dev == _lockDevice && now.st_ino == _lockInode)
        return;
    // The lock file went (its folder was deleted, or someone removed it): a game started since
    // may hold a new one, and only the holder of the one at the path may write.
    ::close(_lockFd);
    _lockFd = -1;
    _lock = Lock::Unavailable;
}

void SaveFile::RemoveStaleTemporaries() const {
    // Only the lock holder writes temporaries, so with the lock held every one is a crash's leftover.
    const std::string stale = SideName(NameOf(_target), ".tmp");
    std::error_code ec;
    for (fs::directory_iterator it(ParentOf(_target), ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (name != stale && !name.starts_with(stale + "-")) continue;
        std::error_code ignored;
        if (fs::symlink_status(it->path(), ignored).type() == fs::file_type::regular)
            fs::remove(it->path(), ignored);
    }
}

FileText SaveFile::Read() const {
    _readDenied = false;
    if (!_resolveProblem.empty()) {
        FileText refused;
        refused.status = FileStatus::NotRegular;
        refused.problem = _resolveProblem;
        return refused;
    }
    // A file the game may not open is not damaged: told apart here, before the reader calls
    // every failure a failed read.
    struct stat info {};
    int error = 0;
    if (::lstat(_target.c_str(), &info) != 0) {
        error = errno;
    } else if (S_ISREG(info.st_mode)) {
        const int fd = ::open(_target.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0) error = errno;
        if (fd >= 0) ::close(fd);
    }
    if (error == EACCES || error == EPERM) {
        _readDenied = true;
        FileText denied;
        denied.status = FileStatus::Failed;
        denied.problem = "cannot be read (" + ErrnoText(error) + ")";
        return denied;
    }
    // The links are followed already; whatever the target is must itself be a file.
    return ReadRegularFile(_target, kMaxBytes, false);
}

FileText SaveFile::ReadPrevious() const {
    return ReadRegularFile(previousPath(), kMaxBytes, false);
}

bool SaveFile::Fail(Failure failure, int error, std::string& problem, std::string text) {
    _failure = failure;
    _errno = error;
    problem = std::move(text);
    return false;
}

std::string SaveFile::FailureReason() const {
    switch (_failure) {
        case Failure::None:
            return {};
        case Failure::InUse:
            return "another copy of the game is using the save";
        case Failure::Blocked:
            return "the save's lock is not a file";
        case Failure::Swapped:
            return "the save was replaced by something that is not a file";
        case Failure::Unresolved:
            return "the save is a link that leads nowhere";
        case Failure::Errno:
            break;
    }
    switch (_errno) {
        case ENOSPC:
#if defined(EDQUOT)
        case EDQUOT:
#endif
            return "the disk is full";
        case EROFS:
            return "the save folder is read-only";
        case EACCES:
        case EPERM:
            return "the save folder cannot be written (no permission)";
        case EFBIG:
            return "the save is larger than this system lets a file grow";
        case ENOTDIR:
        case EEXIST:
            return "a file stands where the save folder should be";
        case EIO:
            return "the disk reports an error";
        default:
            return "the save could not be written (" + ErrnoText(_errno) + ")";
    }
}

bool SaveFile::Write(std::string_view content, std::string& problem) {
    _failure = Failure::None;
    _errno = 0;
    // The generation this write replaces is kept first; a crash in between leaves the old
    // file in place and its copy beside it.
    if (!_known.empty() && _known != content) {
        struct stat info {};
        if (::lstat(_target.c_str(), &info) == 0 && S_ISREG(info.st_mode) &&
            !WriteFileAt(previousPath(), _known, problem))
            return false;
    }
    if (!WriteFileAt(_target, content, problem)) return false;
    _known = std::string(content);
    return true;
}

bool SaveFile::WriteFileAt(const std::string& destination, std::string_view content, std::string& problem) {
    std::string temporary;
    return WriteTemporary(content, temporary, problem) && ReplaceWith(temporary, destination, problem);
}

bool SaveFile::WriteTemporary(std::string_view content, std::string& temporary, std::string& problem) {
    _failure = Failure::None;
    _errno = 0;
    if (!_resolveProblem.empty()) return Fail(Failure::Unresolved, 0, problem, "the path " + _resolveProblem);
    // A file that was there and is now a link, a pipe or a folder was put there by someone else
    // while the game ran: it is not replaced.
    struct stat info {};
    if (::lstat(_target.c_str(), &info) == 0 && !S_ISREG(info.st_mode)) {
        return Fail(Failure::Swapped, 0, problem,
                    "'" + _target + "' is now " + KindOf(info.st_mode) + ", not a file; it is left as it is");
    }
    const std::string parent = ParentOf(_target);
    std::string failed;
    if (const int error = MakeFolders(parent, failed)) {
        return Fail(Failure::Errno, error, problem,
                    "cannot create folder '" + failed + "' (" + ErrnoText(error) + ")");
    }
    RecheckLock();
    TakeLock(true);
    if (_lock == Lock::InUse)
        return Fail(Failure::InUse, 0, problem, "the file is in use by another running game");
    if (_lock == Lock::Blocked) {
        return Fail(Failure::Blocked, 0, problem,
                    "its lock '" + lockPath() + "' is not a file, so no lock keeps a second game out");
    }

    // A name of this write's own: two writers never truncate each other's temporary.
    std::random_device random;
    int fd = -1;
    const std::string base = Beside(_target, SideName(NameOf(_target), ".tmp"));
    for (int attempt = 0; attempt < 8 && fd < 0; ++attempt) {
        char suffix[40];
        std::snprintf(suffix, sizeof suffix, "-%ld-%08x%08x", static_cast<long>(::getpid()), random(),
                      random());
        temporary = base + suffix;
        fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
        if (fd < 0 && errno != EEXIST) break;
    }
    if (fd < 0) {
        const int error = errno;
        return Fail(Failure::Errno, error, problem,
                    "cannot create '" + temporary + "' (" + ErrnoText(error) + ")");
    }
    bool ok = WriteAll(fd, content) && ::fsync(fd) == 0;
    int error = ok ? 0 : errno;
    // Some file systems report a failed write only at close.
    if (::close(fd) != 0 && ok) {
        ok = false;
        error = errno;
    }
    if (!ok) {
        ::unlink(temporary.c_str());
        return Fail(Failure::Errno, error, problem,
                    "writing '" + temporary + "' failed (" + ErrnoText(error) + ")");
    }
    return true;
}

bool SaveFile::ReplaceWith(const std::string& temporary, const std::string& destination,
                           std::string& problem) {
    // The last look before the rename: what stands at the destination must still be a file.
    struct stat info {};
    if (::lstat(destination.c_str(), &info) == 0 && !S_ISREG(info.st_mode)) {
        ::unlink(temporary.c_str());
        return Fail(
            Failure::Swapped, 0, problem,
            "'" + destination + "' is now " + KindOf(info.st_mode) + ", not a file; it is left as it is");
    }
    if (std::rename(temporary.c_str(), destination.c_str()) != 0) {
        const int error = errno;
        ::unlink(temporary.c_str());
        return Fail(Failure::Errno, error, problem,
                    "cannot rename '" + temporary + "' over it (" + ErrnoText(error) + ")");
    }
    // The rename lives in the folder; until the folder is synced a power cut can undo it.
    const std::string parent = ParentOf(destination);
    if (const int error = SyncFolder(parent)) {
        return Fail(Failure::Errno, error, problem,
                    "syncing folder '" + parent + "' failed (" + ErrnoText(error) + ")");
    }
    return true;
}

bool SaveFile::MoveAside(const std::string& tag, std::string& aside, std::string& problem) {
    const std::string prefix = SideName(NameOf(_target), "." + tag + "-");
    std::vector<std::pair<std::pair<long long, long long>, fs::path>> backups;
    std::error_code ec;
    for (fs::directory_iterator it(ParentOf(_target), ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        std::pair<long long, long long> order;
        if (name.starts_with(prefix) && BackupOrder(std::string_view(name).substr(prefix.size()), order))
            backups.emplace_back(order, it->path());
    }
    std::sort(backups.begin(), backups.end());

    // Named after the second, with a counter past the newest of the same second, so the names
    // sort in the order the copies were made even after older ones are dropped.
    std::pair<long long, long long> order{static_cast<long long>(std::time(nullptr)), 0};
    if (!backups.empty() && backups.back().first >= order)
        order = {backups.back().first.first, backups.back().first.second + 1};
    aside = Beside(_target, prefix + std::to_string(order.first) +
                                (order.second > 0 ? "-" + std::to_string(order.second) : std::string()));
    while (fs::exists(fs::symlink_status(aside, ec))) aside += "-x";  // not ours: never replaced
    if (std::rename(_target.c_str(), aside.c_str()) != 0) {
        const int error = errno;
        problem = ErrnoText(error);
        return false;
    }
    const std::size_t excess =
        backups.size() >= static_cast<std::size_t>(kKeptBackups) ? backups.size() + 1 - kKeptBackups : 0;
    for (std::size_t i = 0; i < excess; ++i) {
        std::error_code ignored;
        if (fs::symlink_status(backups[i].second, ignored).type() == fs::file_type::regular)
            fs::remove(backups[i].second, ignored);
    }
    return true;
}

}  // namespace engine

#include "platform/prefs/SaveFile.h"

#include <fcntl.h>
#include <signal.h>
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

namespace engine {
namespace {

namespace fs = std::filesystem;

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

// A write past RLIMIT_FSIZE raises SIGXFSZ, whose default is to kill the process; ignored, the
// write fails with EFBIG and is reported like any other failed save. A handler someone else
// installed is left alone.
void IgnoreFileSizeSignal() {
#if defined(SIGXFSZ)
    struct sigaction current {};
    if (::sigaction(SIGXFSZ, nullptr, &current) == 0 && current.sa_handler == SIG_DFL) {
        struct sigaction ignore {};
        ignore.sa_handler = SIG_IGN;
        sigemptyset(&ignore.sa_mask);
        ::sigaction(SIGXFSZ, &ignore, nullptr);
    }
#endif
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

SaveFile::SaveFile(std::string path) : _path(std::move(path)) {
    IgnoreFileSizeSignal();
    if (!FollowLinks(_path, _target, _resolveProblem)) _target = _path;
    TakeLock(false);
}

SaveFile::~SaveFile() {
    if (_lockFd >= 0) ::close(_lockFd);  // closing releases the lock
}

void SaveFile::TakeLock(bool createFolder) {
    if (_lock != Lock::Unavailable || !_resolveProblem.empty()) return;
    // Beside something that is no file of ours, nothing is created at all.
    struct stat info {};
    if (::lstat(_target.c_str(), &info) == 0 && !S_ISREG(info.st_mode)) return;
    if (createFolder) {
        std::error_code ignored;
        fs::create_directories(ParentOf(_target), ignored);
    }
    const std::string lockPath = _target + ".lock";
    const int fd = ::open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0644);
    if (fd < 0) return;  // no folder yet, or a read-only one: tried again at the next write
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
        _lockFd = fd;
        _lock = Lock::Held;
        RemoveStaleTemporaries();
        return;
    }
    const int error = errno;
    ::close(fd);
    // A file system without locks (some network mounts) still saves, as before there were locks.
    if (error == EWOULDBLOCK) _lock = Lock::InUse;
}

void SaveFile::RemoveStaleTemporaries() const {
    // Only the lock holder writes temporaries, so with the lock held every one is a crash's leftover.
    const std::string stale = NameOf(_target) + ".tmp";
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
    if (!_resolveProblem.empty()) {
        FileText refused;
        refused.status = FileStatus::NotRegular;
        refused.problem = _resolveProblem;
        return refused;
    }
    // The links are followed already; whatever the target is must itself be a file.
    return ReadRegularFile(_target, kMaxBytes, false);
}

bool SaveFile::Write(std::string_view content, std::string& problem) {
    std::string temporary;
    return WriteTemporary(content, temporary, problem) && ReplaceWith(temporary, problem);
}

bool SaveFile::WriteTemporary(std::string_view content, std::string& temporary, std::string& problem) {
    if (!_resolveProblem.empty()) {
        problem = "the path " + _resolveProblem;
        return false;
    }
    const std::string parent = ParentOf(_target);
    std::error_code ec;
    fs::create_directories(parent, ec);
    if (ec) {
        problem = "cannot create folder '" + parent + "' (" + ec.message() + ")";
        return false;
    }
    TakeLock(true);
    if (_lock == Lock::InUse) {
        problem = "the file is in use by another running game";
        return false;
    }

    // A name of this write's own: two writers never truncate each other's temporary.
    std::random_device random;
    int fd = -1;
    for (int attempt = 0; attempt < 8 && fd < 0; ++attempt) {
        char suffix[40];
        std::snprintf(suffix, sizeof suffix, ".tmp-%ld-%08x%08x", static_cast<long>(::getpid()), random(),
                      random());
        temporary = _target + suffix;
        fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
        if (fd < 0 && errno != EEXIST) break;
    }
    if (fd < 0) {
        const int error = errno;
        problem = "cannot create '" + temporary + "' (" + ErrnoText(error) + ")";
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
        problem = "writing '" + temporary + "' failed (" + ErrnoText(error) + ")";
        ::unlink(temporary.c_str());
        return false;
    }
    return true;
}

bool SaveFile::ReplaceWith(const std::string& temporary, std::string& problem) {
    if (std::rename(temporary.c_str(), _target.c_str()) != 0) {
        const int error = errno;
        problem = "cannot rename '" + temporary + "' over it (" + ErrnoText(error) + ")";
        ::unlink(temporary.c_str());
        return false;
    }
    // The rename lives in the folder; until the folder is synced a power cut can undo it.
    const std::string parent = ParentOf(_target);
    const int dir = ::open(parent.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir < 0) {
        const int error = errno;
        problem = "cannot open folder '" + parent + "' to sync it (" + ErrnoText(error) + ")";
        return false;
    }
    const bool ok = ::fsync(dir) == 0;
    const int error = ok ? 0 : errno;
    ::close(dir);
    // A few file systems cannot sync a folder at all; the content is in place regardless.
    if (!ok && error != EINVAL && error != ENOTSUP) {
        problem = "syncing folder '" + parent + "' failed (" + ErrnoText(error) + ")";
        return false;
    }
    return true;
}

bool SaveFile::MoveAside(const std::string& tag, std::string& aside, std::string& problem) {
    const std::string prefix = NameOf(_target) + "." + tag + "-";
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
    aside = _target + "." + tag + "-" + std::to_string(order.first) +
            (order.second > 0 ? "-" + std::to_string(order.second) : std::string());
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

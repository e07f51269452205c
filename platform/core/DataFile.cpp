#include "platform/core/DataFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <set>
#include <vector>

namespace engine {
namespace {

const char* KindOf(mode_t mode) {
    if (S_ISDIR(mode)) return "is a folder";
    if (S_ISFIFO(mode)) return "is a pipe";
    if (S_ISSOCK(mode)) return "is a socket";
    if (S_ISCHR(mode) || S_ISBLK(mode)) return "is a device";
    if (S_ISLNK(mode)) return "is a symbolic link";
    return "is of an unknown kind";
}

FileText Failure(FileStatus status, std::string problem) {
    FileText result;
    result.status = status;
    result.problem = std::move(problem);
    return result;
}

FileText NotRegular(mode_t mode) {
    return Failure(FileStatus::NotRegular, std::string(KindOf(mode)) + ", not a regular file");
}

FileText CannotRead(int error) {
    return Failure(FileStatus::Failed, std::string("cannot be read (") + std::strerror(error) + ")");
}

struct Refused {
    std::string problem;
};

// The library's messages lead with their own tag ("[json.exception.parse_error.101] "); a
// player needs what follows.
std::string WithoutTag(const std::string& message) {
    const auto tagEnd = message.find("] ");
    if (message.starts_with("[json.exception") && tagEnd != std::string::npos)
        return message.substr(tagEnd + 2);
    return message;
}

}  // namespace

FileText ReadRegularFile(const std::string& path, std::size_t maxBytes, bool followLinks) {
    struct stat info {};
    if ((followLinks ? ::stat(path.c_str(), &info) : ::lstat(path.c_str(), &info)) != 0) {
        const int error = errno;
        // A parent that is not a folder means no file can be there either.
        if (error == ENOENT || error == ENOTDIR) return Failure(FileStatus::Missing, "not found");
        return CannotRead(error);
    }
    if (!S_ISREG(info.st_mode)) return NotRegular(info.st_mode);
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | (followLinks ? 0 : O_NOFOLLOW));
    if (fd < 0) return CannotRead(errno);
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        return NotRegular(info.st_mode);
    }
    FileText result;
    std::vector<char> buffer(65536);
    for (;;) {
        const ssize_t n = ::read(fd, buffer.data(), buffer.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            const int error = errno;
            ::close(fd);
            return CannotRead(error);
        }
        if (n == 0) break;
        if (result.text.size() + static_cast<std::size_t>(n) > maxBytes) {
            ::close(fd);
            return Failure(FileStatus::TooLarge, "is larger than " + std::to_string(maxBytes) + " bytes");
        }
        result.text.append(buffer.data(), static_cast<std::size_t>(n));
    }
    ::close(fd);
    result.status = FileStatus::Ok;
    return result;
}

std::optional<nlohmann::json> ParseJson(std::string_view text, std::string& problem) {
    using nlohmann::json;
    // The keys seen so far in each object that is open; arrays hold an empty set.
    std::vector<std::set<std::string>> open;
    const json::parser_callback_t check = [&open](int depth, json::parse_event_t event, json& parsed) {
        switch (event) {
            case json::parse_event_t::object_start:
            case json::parse_event_t::array_start:
                if (depth >= kMaxJsonDepth)
                    throw Refused{"nested deeper than " + std::to_string(kMaxJsonDepth) + " levels"};
                open.emplace_back();
                break;
            case json::parse_event_t::object_end:
            case json::parse_event_t::array_end:
                if (!open.empty()) open.pop_back();
                break;
            case json::parse_event_t::key:
                if (!open.empty() && !open.back().insert(parsed.get<std::string>()).second)
                    throw Refused{"the key \"" + parsed.get<std::string>() +
                                  "\" appears twice in one object"};
                break;
            case json::parse_event_t::value:
                break;
        }
        return true;
    };
    try {
        return json::parse(text.begin(), text.end(), check);
    } catch (const Refused& refused) {
        problem = refused.problem;
    } catch (const json::exception& error) {
        problem = WithoutTag(error.what());
    }
    return std::nullopt;
}

}  // namespace engine

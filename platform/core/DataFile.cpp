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

// The wording is completed by NotRegular, giving "is a folder, not a regular file". The link case
// can come up only after an lstat, since stat has already followed the link.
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

// The library's messages lead with their own tag ("[json.exception.parse_error.101] "); a
// player needs what follows.
std::string WithoutTag(const std::string& message) {
    const auto tagEnd = message.find("] ");
    if (message.starts_with("[json.exception") && tagEnd != std::string::npos)
        return message.substr(tagEnd + 2);
    return message;
}

// Builds the document from the parser's events, refusing a repeated key and deep nesting. (The
// library's own callback parser does the same checks in time that grows with the square of a
// list's length.)
// (clang-tidy sees a throw inside the JSON library's own noexcept move of `root`, which
// nothing here can reach: the builder is never moved.)
class StrictJsonBuilder {  // NOLINT(bugprone-exception-escape)
public:
    using json = nlohmann::json;

    json root;
    std::string problem;

    bool null() { return Add(nullptr) != nullptr; }
    bool boolean(bool value) { return Add(value) != nullptr; }
    bool number_integer(json::number_integer_t value) { return Add(value) != nullptr; }
    bool number_unsigned(json::number_unsigned_t value) { return Add(value) != nullptr; }
    bool number_float(json::number_float_t value, const json::string_t&) { return Add(value) != nullptr; }
    bool string(json::string_t& value) { return Add(std::move(value)) != nullptr; }
    bool binary(json::binary_t& value) { return Add(json::binary(std::move(value))) != nullptr; }
    bool start_object(std::size_t) { return Open(json::object()); }
    bool start_array(std::size_t) { return Open(json::array()); }
    bool key(json::string_t& name) {
        if (!_keys.back().insert(name).second) {
            problem = "the key \"" + name + "\" appears twice in one object";
            return false;
        }
        _key = name;
        return true;
    }
    bool end_object() { return Close(); }
    bool end_array() { return Close(); }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& error) {
        problem = "not valid JSON: " + WithoutTag(error.what());
        return false;
    }

private:
    // Only the innermost open container changes, so pointers to the outer ones stay valid.
    template <class V>
    json* Add(V&& value) {
        if (_open.empty()) {
            root = json(std::forward<V>(value));
            return &root;
        }
        json& parent = *_open.back();
        if (parent.is_array()) {
            parent.emplace_back(std::forward<V>(value));
            return &parent.back();
        }
        json& slot = parent[_key];
        slot = json(std::forward<V>(value));
        return &slot;
    }
    bool Open(json container) {
        if (_open.size() >= static_cast<std::size_t>(kMaxJsonDepth)) {
            problem = "nested deeper than " + std::to_string(kMaxJsonDepth) + " levels";
            return false;
        }
        _keys.emplace_back();
        _open.push_back(Add(std::move(container)));
        return true;
    }
    bool Close() {
        _open.pop_back();
        _keys.pop_back();
        return true;
    }

    std::vector<json*> _open;
    std::vector<std::set<std::string>> _keys;  // per open container; arrays keep theirs empty
    std::string _key;
};

}  // namespace

FileText ReadRegularFile(const std::string& path, std::size_t maxBytes, bool followLinks) {
    struct stat info {};
    if ((followLinks ? ::stat(path.c_str(), &info) : ::lstat(path.c_str(), &info)) != 0) {
        // Saved at once, as later library calls may overwrite errno.
        const int error = errno;
        // A parent that is not a folder means no file can be there either.
        if (error == ENOENT || error == ENOTDIR) return Failure(FileStatus::Missing, "not found");
        return CannotRead(error);
    }
    if (!S_ISREG(info.st_mode)) return NotRegular(info.st_mode);
    // With followLinks off, a link put in place after the lstat makes the open itself fail, which
    // is reported as Failed rather than NotRegular.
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
        // Counts the bytes really read, so a file that grows meanwhile is still bounded. A file of
        // exactly maxBytes passes; one byte more is refused before it is appended.
        if (result.text.size() + static_cast<std::size_t>(n) > maxBytes) {
            ::close(fd);
            return Failure(FileStatus::TooLarge, "is larger than " + std::to_string(maxBytes) + " bytes");
        }
        result.text.append(buffer.data(), static_cast<std::size_t>(n));
    }
    ::close(fd);
    // A fresh FileText says Missing, so Ok has to be set, and only once the end of the file was
    // reached.
    result.status = FileStatus::Ok;
    return result;
}

std::optional<nlohmann::json> ParseJson(std::string_view text, std::string& problem) {
    StrictJsonBuilder builder;
    try {
        // A false result means an event refused the text or the parser met an error, and the
        // builder then holds the reason. On success `problem` is left as the caller passed it.
        if (nlohmann::json::sax_parse(text.begin(), text.end(), &builder)) return std::move(builder.root);
        problem = builder.problem;
    } catch (const nlohmann::json::exception& error) {
        problem = "not valid JSON: " + WithoutTag(error.what());
    }
    return std::nullopt;
}

}  // namespace engine

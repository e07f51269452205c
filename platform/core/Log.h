#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info, Warning, Error };

const char* ToString(LogLevel level);

// Plain-text log lines with a level. Lines go to stderr unless a file or a sink is set;
// tests install a capturing sink to assert exact lines.
class Log {
public:
    using Sink = std::function<void(LogLevel, const std::string&)>;

    static void Info(std::string_view message) { Write(LogLevel::Info, message); }
    static void Warning(std::string_view message) { Write(LogLevel::Warning, message); }
    static void Error(std::string_view message) { Write(LogLevel::Error, message); }
    static void Write(LogLevel level, std::string_view message);

    // Lines below this level are dropped (the default keeps everything).
    static void SetMinimumLevel(LogLevel level);
    // Appends lines to a file instead of stderr; an empty path returns to stderr.
    static bool SetFile(const std::string& path);
    // Replaces the output; an empty sink returns to the file or stderr. Returns the previous sink.
    static Sink SetSink(Sink sink);
};

// A float as the game's log lines print it: up to 7 significant digits, no trailing zeros
// ("1", "0.35", "123.4568").
std::string FloatText(float value);

struct LogLine {
    LogLevel level;
    std::string text;
};

// Records every line written while it lives, and passes them on to the previous output.
class LogCapture {
public:
    explicit LogCapture(bool echo = false);
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<LogLine>& Lines() const { return _lines; }
    std::vector<std::string> Texts() const;
    // How many lines carry exactly this text.
    int Count(std::string_view text) const;
    bool Contains(std::string_view text) const { return Count(text) > 0; }
    void Clear() { _lines.clear(); }

private:
    std::vector<LogLine> _lines;
    Log::Sink _previous;
    bool _echo;
};

}  // namespace engine

/*
 * Filters log lines by level and sends each one that passes to a single output: the installed
 * sink, else the open file, else stderr. The settings sit in one process-wide state that the
 * setters change and every write reads. A capture installs itself as the sink and puts the earlier
 * one back when it dies, so overlapping captures must end in reverse order of their start.
 */
#include "platform/core/Log.h"

#include <cstdio>
#include <memory>
#include <sstream>

#include "platform/core/FileSizeSignal.h"

namespace engine {
namespace {

struct LogState {
    LogLevel minimum = LogLevel::Info;
    Log::Sink sink;
    std::FILE* file = nullptr;
};

LogState& State() {
    // Built on first use, so a line written during another file's static initialisation already
    // finds it.
    static LogState state;
    return state;
}

void WriteDefault(LogLevel level, const std::string& message) {
    std::FILE* out = State().file ? State().file : stderr;
    std::fprintf(out, "[%s] %s\n", ToString(level), message.c_str());
    std::fflush(out);
}

}  // namespace

std::string FloatText(float value) {
    std::ostringstream out;
    // Seven digits also decide where exponents begin: 1234567 prints whole, 10000000 as 1e+07.
    out.precision(7);
    out << value;
    return out.str();
}

const char* ToString(LogLevel level) {
    switch (level) {
        case LogLevel::Info:
            return "info";
        case LogLevel::Warning:
            return "warning";
        case LogLevel::Error:
            return "error";
    }
    return "?";
}

void Log::Write(LogLevel level, std::string_view message) {
    LogState& state = State();
    if (static_cast<int>(level) < static_cast<int>(state.minimum)) return;
    std::string text(message);
    if (state.sink) {
        state.sink(level, text);
    } else {
        WriteDefault(level, text);
    }
}

void Log::SetMinimumLevel(LogLevel level) {
    State().minimum = level;
}

bool Log::SetFile(const std::string& path) {
    LogState& state = State();
    // Cleared before the open below, so a failed open leaves the output on stderr.
    if (state.file) {
        std::fclose(state.file);
        state.file = nullptr;
    }
    if (path.empty()) return true;
    // A log that outgrows a file-size limit must fail its writes, not kill the game.
    IgnoreFileSizeSignal();
    state.file = std::fopen(path.c_str(), "a");
    return state.file != nullptr;
}

Log::Sink Log::SetSink(Sink sink) {
    Sink previous = std::move(State().sink);
    State().sink = std::move(sink);
    return previous;
}

LogCapture::LogCapture(bool echo) : _echo(echo) {
    // Echo calls the earlier sink or WriteDefault directly, since Log::Write would enter this sink
    // again without end.
    _previous = Log::SetSink([this](LogLevel level, const std::string& text) {
        _lines.push_back({level, text});
        if (!_echo) return;
        if (_previous) {
            _previous(level, text);
        } else {
            WriteDefault(level, text);
        }
    });
}

LogCapture::~LogCapture() {
    Log::SetSink(std::move(_previous));
}

std::vector<std::string> LogCapture::Texts() const {
    std::vector<std::string> texts;
    texts.reserve(_lines.size());
    for (const auto& line : _lines) texts.push_back(line.text);
    return texts;
}

int LogCapture::Count(std::string_view text) const {
    int n = 0;
    for (const auto& line : _lines) n += line.text == text ? 1 : 0;
    return n;
}

}  // namespace engine

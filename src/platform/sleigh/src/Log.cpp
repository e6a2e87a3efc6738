#include "sleigh/Log.h"

#include <cstdio>
#include <mutex>
#include <utility>

namespace sleigh {

namespace {

// The log exists before the stage does (the app logs while it parses its
// arguments), so its sinks are the one piece of engine state kept here rather
// than on the stage. Everything lives in this one struct.
struct LogState {
    std::mutex mutex;
    LogSink logSink;
    LogSink diagnosticSink;
    bool logEnabled = true;
};

LogState& state() {
    static LogState instance;
    return instance;
}

// The game log on standard output is what tests and replays compare against,
// so every line is flushed at once: a killed process must not lose lines.
void writeStdout(std::string_view line) {
    std::fwrite(line.data(), 1, line.size(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

void writeStderr(std::string_view line) {
    std::fputs("sleigh: ", stderr);
    std::fwrite(line.data(), 1, line.size(), stderr);
    std::fputc('\n', stderr);
    std::fflush(stderr);
}

// The sink is copied out under the lock and called outside it, so that a sink
// which itself logs (or swaps sinks) cannot deadlock.
void emit(LogSink LogState::*which, void (*fallback)(std::string_view), const std::string& line,
          bool isGameLog) {
    LogSink sink;
    {
        LogState& s = state();
        std::lock_guard lock(s.mutex);
        if (isGameLog && !s.logEnabled) return;
        sink = s.*which;
    }
    if (sink) {
        sink(line);
    } else {
        fallback(line);
    }
}

} // namespace

std::string vformat(const char* fmt, va_list args) {
    if (fmt == nullptr) return {};
    va_list measure;
    va_copy(measure, args);
    const int needed = std::vsnprintf(nullptr, 0, fmt, measure);
    va_end(measure);
    if (needed <= 0) return {};
    std::string out(static_cast<std::size_t>(needed) + 1, '\0');
    std::vsnprintf(out.data(), out.size(), fmt, args);
    out.resize(static_cast<std::size_t>(needed));
    return out;
}

std::string format(const char* fmt, ...) {
    va_list args;
    va_start(args, fmt);
    std::string out = vformat(fmt, args);
    va_end(args);
    return out;
}

void log(const char* fmt, ...) {
    va_list args;
    va_start(args, fmt);
    std::string line = vformat(fmt, args);
    va_end(args);
    emit(&LogState::logSink, &writeStdout, line, true);
}

void diagnostic(const char* fmt, ...) {
    va_list args;
    va_start(args, fmt);
    std::string line = vformat(fmt, args);
    va_end(args);
    emit(&LogState::diagnosticSink, &writeStderr, line, false);
}

LogSink setLogSink(LogSink sink) {
    LogState& s = state();
    std::lock_guard lock(s.mutex);
    return std::exchange(s.logSink, std::move(sink));
}

LogSink setDiagnosticSink(LogSink sink) {
    LogState& s = state();
    std::lock_guard lock(s.mutex);
    return std::exchange(s.diagnosticSink, std::move(sink));
}

void setLogEnabled(bool enabled) {
    LogState& s = state();
    std::lock_guard lock(s.mutex);
    s.logEnabled = enabled;
}

} // namespace sleigh

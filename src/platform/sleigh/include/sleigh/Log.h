#pragma once
/// The game log (debug lines, standard output by default) and engine diagnostics (standard error).

#include <cstdarg>
#include <functional>
#include <string>
#include <string_view>

namespace sleigh {

/// Writes one printf-style debug line to the game log, exactly as formatted, plus a newline.
void log(const char* format, ...) __attribute__((format(printf, 1, 2)));

/// printf-style formatting into a std::string.
std::string format(const char* format, ...) __attribute__((format(printf, 1, 2)));
std::string vformat(const char* format, va_list args) __attribute__((format(printf, 1, 0)));

/// Writes one engine diagnostic line ("sleigh: ..." on standard error by default).
void diagnostic(const char* format, ...) __attribute__((format(printf, 1, 2)));

/// Receives one finished line without its newline. The view is transient: copy what you keep.
using LogSink = std::function<void(std::string_view line)>;

/// Replaces where game log lines go; an empty sink restores standard output.
/// Returns the previous sink so that a test can restore it.
LogSink setLogSink(LogSink sink);
/// Replaces where diagnostics go; an empty sink restores standard error.
LogSink setDiagnosticSink(LogSink sink);
/// Turns the game log off (--quiet) or on; diagnostics are not affected.
void setLogEnabled(bool enabled);

} // namespace sleigh

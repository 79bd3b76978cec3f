#pragma once
// Plain-text diagnostics. Failures are quiet to the player and loud here:
// every line names what failed and why. Lines carry no behaviour.
#include <cstdarg>

namespace engine {

enum class LogLevel { Info, Warning, Error };

/// Writes one line to the log (stderr, or the capture set for tests).
void LogLine(LogLevel level, const char* fmt, ...) __attribute__((format(printf, 2, 3)));

/// Test hook: every line also goes to `sink` until cleared with nullptr.
using LogSink = void (*)(LogLevel level, const char* line, void* user);
void SetLogSink(LogSink sink, void* user);

/// Silences the plain stderr output (the sink still receives lines).
void SetLogQuiet(bool quiet);

}  // namespace engine

#define LOG_INFO(...) ::engine::LogLine(::engine::LogLevel::Info, __VA_ARGS__)
#define LOG_WARN(...) ::engine::LogLine(::engine::LogLevel::Warning, __VA_ARGS__)
#define LOG_ERROR(...) ::engine::LogLine(::engine::LogLevel::Error, __VA_ARGS__)

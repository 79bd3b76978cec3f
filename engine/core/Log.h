#pragma once
// Plain-text diagnostics. Failures are quiet to the player and loud here:
// every line names what failed and why. Lines carry no behaviour.
// Each line goes to stderr as "[leapstone] LEVEL: text" when its level is at
// least the threshold (info by default; --verbose shows debug lines too,
// --quiet only errors).
#include <cstdarg>
#include <string>

namespace engine {

enum class LogLevel { Info, Warning, Error, Debug };

/// Writes one line to the log (stderr, or the capture set for tests).
void LogLine(LogLevel level, const char* fmt, ...) __attribute__((format(printf, 2, 3)));

/// Test hook: every line also goes to `sink` until cleared with nullptr.
using LogSink = void (*)(LogLevel level, const char* line, void* user);
void SetLogSink(LogSink sink, void* user);

/// Silences the plain stderr output (the sink still receives lines).
void SetLogQuiet(bool quiet);

/// How much reaches stderr: every line (verbose), info and up (normal), or
/// errors only (quiet). The sink still receives every line.
enum class LogVerbosity { Verbose, Normal, Quiet };
void SetLogVerbosity(LogVerbosity verbosity);
/// True when a line of `level` reaches stderr.
bool LogShows(LogLevel level);
/// Text of the last error line, "" before the first.
std::string LastLoggedError();
/// The level's word as it is printed ("debug", "info", "warning", "error").
const char* LogLevelName(LogLevel level);

}  // namespace engine

#define LOG_DEBUG(...) ::engine::LogLine(::engine::LogLevel::Debug, __VA_ARGS__)
#define LOG_INFO(...) ::engine::LogLine(::engine::LogLevel::Info, __VA_ARGS__)
#define LOG_WARN(...) ::engine::LogLine(::engine::LogLevel::Warning, __VA_ARGS__)
#define LOG_ERROR(...) ::engine::LogLine(::engine::LogLevel::Error, __VA_ARGS__)

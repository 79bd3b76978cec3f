/*
 * Formats each line once, then hands it to the last-error text, stderr and the sink. LogShows
 * gates stderr alone, so quiet settings hide nothing from the sink or from LastLoggedError. The
 * mutex guards only the last-error text; the sink and verbosity are plain globals, so set them
 * before other threads start logging.
 */
#include "engine/core/Log.h"

#include <cstdio>
#include <mutex>

namespace engine {
namespace {
LogSink gSink = nullptr;
void* gSinkUser = nullptr;
bool gQuiet = false;
LogVerbosity gVerbosity = LogVerbosity::Normal;
std::mutex gLastErrorMutex;  // the save writer logs from its own thread
std::string gLastError;
}  // namespace

void SetLogSink(LogSink sink, void* user) {
  gSink = sink;
  gSinkUser = user;
}

void SetLogQuiet(bool quiet) { gQuiet = quiet; }

void SetLogVerbosity(LogVerbosity verbosity) { gVerbosity = verbosity; }

bool LogShows(LogLevel level) {
  if (gQuiet) return false;
  switch (gVerbosity) {
    case LogVerbosity::Verbose:
      return true;
    case LogVerbosity::Normal:
      return level != LogLevel::Debug;
    case LogVerbosity::Quiet:
      return level == LogLevel::Error;
  }
  return true;
}

const char* LogLevelName(LogLevel level) {
  switch (level) {
    case LogLevel::Debug:
      return "debug";
    case LogLevel::Info:
      return "info";
    case LogLevel::Warning:
      return "warning";
    case LogLevel::Error:
      return "error";
  }
  return "info";
}

// Returns a copy made under the lock, so a later error cannot change the text the caller holds.
std::string LastLoggedError() {
  std::lock_guard<std::mutex> lock(gLastErrorMutex);
  return gLastError;
}

void LogLine(LogLevel level, const char* fmt, ...) {
  // Text beyond 2047 characters is cut, as vsnprintf keeps the last byte for the terminator.
  char buffer[2048];
  va_list args;
  va_start(args, fmt);
  std::vsnprintf(buffer, sizeof buffer, fmt, args);
  va_end(args);
  if (level == LogLevel::Error) {
    std::lock_guard<std::mutex> lock(gLastErrorMutex);
    gLastError = buffer;
  }
  if (LogShows(level)) std::fprintf(stderr, "[leapstone] %s: %s\n", LogLevelName(level), buffer);
  if (gSink) gSink(level, buffer, gSinkUser);
}

}  // namespace engine

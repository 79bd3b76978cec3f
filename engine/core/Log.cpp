#include "engine/core/Log.h"

#include <cstdio>

namespace engine {
namespace {
LogSink gSink = nullptr;
void* gSinkUser = nullptr;
bool gQuiet = false;
}  // namespace

void SetLogSink(LogSink sink, void* user) {
  gSink = sink;
  gSinkUser = user;
}

void SetLogQuiet(bool quiet) { gQuiet = quiet; }

void LogLine(LogLevel level, const char* fmt, ...) {
  char buffer[2048];
  va_list args;
  va_start(args, fmt);
  std::vsnprintf(buffer, sizeof buffer, fmt, args);
  va_end(args);
  const char* prefix = level == LogLevel::Error ? "error" : level == LogLevel::Warning ? "warning" : "info";
  if (!gQuiet) std::fprintf(stderr, "[leapstone] %s: %s\n", prefix, buffer);
  if (gSink) gSink(level, buffer, gSinkUser);
}

}  // namespace engine

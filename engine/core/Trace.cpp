#include "engine/core/Trace.h"

#include <chrono>
#include <cmath>
#include <cstring>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace engine {

namespace {
// Taken before main runs: the trace's "ms" counts from the start of the process.
const std::chrono::steady_clock::time_point kStart = std::chrono::steady_clock::now();
}  // namespace

double Trace::MillisecondsSinceStart() {
  const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - kStart).count();
  return std::round(ms * 100.0) / 100.0;
}

bool Trace::Open(const std::string& path, bool append) {
  Close();
  std::lock_guard<std::mutex> lock(mutex_);
  if (path == "-") {
    out_ = stdout;
    ownsFile_ = false;
    return true;
  }
  out_ = std::fopen(path.c_str(), append ? "a" : "w");
  if (!out_) {
    LOG_ERROR("trace file '%s' cannot be opened for writing", path.c_str());
    return false;
  }
  ownsFile_ = true;
  return true;
}

void Trace::Close() {
  std::lock_guard<std::mutex> lock(mutex_);
  if (out_ && ownsFile_)
    std::fclose(out_);
  else if (out_)
    std::fflush(out_);
  out_ = nullptr;
  ownsFile_ = false;
}

void Trace::Emit(const char* event, nlohmann::ordered_json fields) {
  if (!enabled()) return;
  auto* e = Engine::TryGet();
  EmitAt(e ? e->time().frameCount : 0, event, std::move(fields));
}

void Trace::EmitAt(uint64_t frame, const char* event, nlohmann::ordered_json fields) {
  std::lock_guard<std::mutex> lock(mutex_);
  if (!enabled()) return;
  nlohmann::ordered_json line;
  line["f"] = frame;
  line["ev"] = event;
  line["ms"] = MillisecondsSinceStart();
  if (fields.is_object())
    for (auto& [k, v] : fields.items()) line[k] = v;
  if (out_) {
    std::string text = line.dump();
    std::fprintf(out_, "%s\n", text.c_str());
    // Scene changes reach the file at once, so whoever watches it (a start-up
    // measurement, someone reading after a crash) sees them as they happen.
    if (std::strncmp(event, "scene.", 6) == 0) std::fflush(out_);
  }
  if (listener_) listener_(line);
}

}  // namespace engine

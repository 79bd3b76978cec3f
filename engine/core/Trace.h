#pragma once
// The trace: one JSON object a line, each with "f" (frame), "ev" and "ms"
// (wall milliseconds since the process started, to a hundredth, so a start-up
// can be timed from its trace), for tests and tools (--trace). Costs nothing
// when no sink is open. Lines may come from the save writer's thread too:
// writing a line is serialised.
#include <cstdint>
#include <cstdio>
#include <functional>
#include <mutex>
#include <string>

#include <nlohmann/json.hpp>

namespace engine {

class Trace {
 public:
  /// Opens a file ("-" is stdout). Returns false with a log line on failure.
  bool Open(const std::string& path, bool append = false);
  void Close();
  bool enabled() const { return out_ != nullptr || listener_ != nullptr; }
  /// Writes {"f": frame, "ev": event, "ms": since start, ...fields}.
  void Emit(const char* event, nlohmann::ordered_json fields = nlohmann::ordered_json::object());
  /// The same with the frame given, for lines written off the frame thread
  /// (the frame is that of the request the line reports on).
  void EmitAt(uint64_t frame, const char* event, nlohmann::ordered_json fields = nlohmann::ordered_json::object());
  /// Test hook: every emitted line is also handed to `listener`.
  void SetListener(std::function<void(const nlohmann::ordered_json&)> listener) { listener_ = std::move(listener); }
  ~Trace() { Close(); }
  static double MillisecondsSinceStart();

 private:
  std::mutex mutex_;
  FILE* out_ = nullptr;
  bool ownsFile_ = false;
  std::function<void(const nlohmann::ordered_json&)> listener_;
};

}  // namespace engine

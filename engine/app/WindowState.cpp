/*
 * Keeps the window's place in a small JSON file. Load reads the text and hands it to Parse, which
 * gives either a state whose numbers were range-checked or a reason for Load to log. Save goes the
 * other way through ToJson. Both find the file through SaveFolder, so they agree on where it is.
 */
#include "engine/app/WindowState.h"

#include <SDL.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"

namespace engine {

namespace fs = std::filesystem;

namespace {
// A window smaller than this cannot show the canvas usefully; larger is no screen.
constexpr int kMinSide = 160;
constexpr int kMaxSide = 16384;
// Used with both signs: a screen left of or above the main one has negative desktop coordinates.
constexpr int kMaxCoordinate = 65536;
}  // namespace

std::string SaveFolder(const std::string& saveDir) {
  if (!saveDir.empty()) return saveDir;
  char* path = SDL_GetPrefPath("Leapstone", "Leapstone");
  if (!path) return "";
  std::string dir = path;
  SDL_free(path);
  return dir;
}

std::optional<WindowState> WindowState::Parse(const std::string& text, std::string& why) {
  // With exceptions off, bad syntax yields a discarded value, which is no object either, so one
  // test catches both.
  nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
  if (!j.is_object()) {
    why = "not a JSON object";
    return std::nullopt;
  }
  WindowState s;
  auto integer = [&](const char* key, int lo, int hi, int& out) {
    auto it = j.find(key);
    if (it == j.end() || !it->is_number_integer()) {
      why = std::string("'") + key + "' is missing or not a whole number";
      return false;
    }
    // Narrowed only after the range test: 4294967696 is refused instead of wrapping to a width of
    // 400.
    long long v = it->get<long long>();
    if (v < lo || v > hi) {
      why = std::string("'") + key + "' is out of range (" + std::to_string(v) + ")";
      return false;
    }
    out = int(v);
    return true;
  };
  // The first failing key ends the chain, so `why` names that one.
  if (!integer("width", kMinSide, kMaxSide, s.width) || !integer("height", kMinSide, kMaxSide, s.height) ||
      !integer("x", -kMaxCoordinate, kMaxCoordinate, s.x) || !integer("y", -kMaxCoordinate, kMaxCoordinate, s.y))
    return std::nullopt;
  // Optional, unlike the numbers: a missing or non-boolean value counts as false.
  auto full = j.find("fullscreen");
  s.fullscreen = full != j.end() && full->is_boolean() && full->get<bool>();
  return s;
}

std::string WindowState::ToJson() const {
  nlohmann::ordered_json j;
  j["x"] = x;
  j["y"] = y;
  j["width"] = width;
  j["height"] = height;
  j["fullscreen"] = fullscreen;
  return j.dump(2) + "\n";
}

std::optional<WindowState> WindowState::Load(const std::string& saveDir) {
  const fs::path file = fs::path(SaveFolder(saveDir)) / kFileName;
  std::ifstream in(file);
  if (!in) return std::nullopt;
  std::stringstream ss;
  ss << in.rdbuf();
  std::string why;
  std::optional<WindowState> s = Parse(ss.str(), why);
  if (!s)
    LOG_WARN("window state '%s' is not used: %s; the window opens at its default place", file.c_str(), why.c_str());
  return s;
}

bool WindowState::Save(const std::string& saveDir) const {
  const std::string folder = SaveFolder(saveDir);
  if (folder.empty()) return false;
  std::error_code ec;
  // `ec` is not looked at here: a folder that cannot be made shows up below as a temporary file
  // that does not open.
  fs::create_directories(folder, ec);
  const fs::path file = fs::path(folder) / kFileName;
  const fs::path tmp = fs::path(folder) / (std::string(kFileName) + ".tmp");
  {
    // The block closes the stream before the rename moves the file.
    std::ofstream out(tmp, std::ios::trunc);
    out << ToJson();
    if (!out) {
      LOG_WARN("window state '%s' cannot be written", tmp.c_str());
      return false;
    }
  }
  fs::rename(tmp, file, ec);
  if (ec) {
    LOG_WARN("window state '%s' cannot be written: %s", file.c_str(), ec.message().c_str());
    return false;
  }
  return true;
}

}  // namespace engine

#include "engine/io/PreferenceStore.h"

#include <SDL.h>
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

std::string DefaultSaveDir() {
  char* path = SDL_GetPrefPath("Leapstone", "Leapstone");
  if (!path) {
    LOG_ERROR("save folder: the per-user data folder is not available (%s)", SDL_GetError());
    return "";
  }
  std::string dir = path;
  SDL_free(path);
  return dir;
}

// Writes all of `text` to `path` and flushes it to the disk.
bool WriteDurably(const std::string& path, const std::string& text) {
  FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) {
    LOG_ERROR("save file '%s' cannot be opened for writing: %s", path.c_str(), std::strerror(errno));
    return false;
  }
  bool ok = std::fwrite(text.data(), 1, text.size(), f) == text.size();
  ok = std::fflush(f) == 0 && ok;
  ok = ::fsync(fileno(f)) == 0 && ok;
  int err = errno;
  ok = std::fclose(f) == 0 && ok;
  if (!ok) LOG_ERROR("save file '%s' could not be written to the disk: %s", path.c_str(), std::strerror(err));
  return ok;
}

// Makes a rename inside `dir` durable.
void SyncFolder(const std::string& dir) {
  int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

}  // namespace

bool PreferenceStore::Open(const std::string& saveDir) {
  values_.clear();
  file_.clear();
  corruptKeptAs_.clear();
  dir_ = saveDir.empty() ? DefaultSaveDir() : saveDir;
  if (dir_.empty()) return false;
  std::error_code ec;
  fs::create_directories(dir_, ec);
  if (!fs::is_directory(dir_, ec)) {
    LOG_ERROR("save folder '%s' cannot be made or is not a folder", dir_.c_str());
    return false;
  }
  file_ = (fs::path(dir_) / kFileName).string();
  if (!fs::exists(file_, ec)) return true;  // a first start: nothing saved yet

  std::ifstream in(file_, std::ios::binary);
  if (!in) {
    LOG_ERROR("save file '%s' cannot be read; starting from defaults and leaving it in place", file_.c_str());
    return true;
  }
  std::stringstream ss;
  ss << in.rdbuf();
  in.close();
  nlohmann::json doc = nlohmann::json::parse(ss.str(), nullptr, false);
  if (doc.is_discarded()) {
    KeepAside("it is not valid JSON");
    return true;
  }
  if (!doc.is_object()) {
    KeepAside("it does not hold a JSON object of keys");
    return true;
  }
  for (auto& [key, value] : doc.items()) {
    if (value.is_string()) values_[key] = value.get<std::string>();
    else LOG_WARN("save file '%s': key '%s' does not hold a string; it is left out", file_.c_str(), key.c_str());
  }
  return true;
}

void PreferenceStore::KeepAside(const std::string& why) {
  std::error_code ec;
  std::string target = file_ + ".corrupt";
  for (int n = 1; fs::exists(target, ec); ++n) target = file_ + ".corrupt." + std::to_string(n);
  fs::rename(file_, target, ec);
  if (ec) {
    LOG_ERROR("save file '%s' cannot be read (%s) and cannot be kept aside (%s); starting from defaults",
              file_.c_str(), why.c_str(), ec.message().c_str());
    return;
  }
  corruptKeptAs_ = target;
  LOG_ERROR("save file '%s' cannot be read (%s); kept aside as '%s', starting from defaults", file_.c_str(),
            why.c_str(), target.c_str());
}

std::string PreferenceStore::GetString(const std::string& key, const std::string& defaultValue) const {
  auto it = values_.find(key);
  return it == values_.end() ? defaultValue : it->second;
}

void PreferenceStore::SetString(const std::string& key, const std::string& value) { values_[key] = value; }

void PreferenceStore::DeleteKey(const std::string& key) { values_.erase(key); }

std::vector<std::string> PreferenceStore::Keys() const {
  std::vector<std::string> keys;
  for (auto& [k, v] : values_) keys.push_back(k);
  return keys;
}

bool PreferenceStore::Save() {
  if (file_.empty()) {
    LOG_ERROR("save: the preference store was not opened; nothing is written");
    return false;
  }
  nlohmann::json doc = nlohmann::json::object();
  for (auto& [k, v] : values_) doc[k] = v;
  std::string temp = file_ + ".tmp";
  if (!WriteDurably(temp, doc.dump(1, '\t', false, nlohmann::json::error_handler_t::replace))) return false;
  if (stopBeforeRename_) return false;
  if (std::rename(temp.c_str(), file_.c_str()) != 0) {
    LOG_ERROR("save file '%s' cannot replace '%s': %s", temp.c_str(), file_.c_str(), std::strerror(errno));
    return false;
  }
  SyncFolder(dir_);
  return true;
}

}  // namespace engine

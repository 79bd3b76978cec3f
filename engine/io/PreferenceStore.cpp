/*
 * Keeps string values in a map in memory and mirrors them to one JSON file. Open must come first:
 * it picks the folder, reads the file into the map, and moves or copies a bad file aside. Both
 * kinds of save turn the map into text on the calling thread and end in WriteFile, either directly
 * or through a writer created at the first background save. If a bad file could not be put aside,
 * refuseSaves_ blocks both kinds until the next Open.
 */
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

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/io/DurableFile.h"
#include "engine/io/SaveWriter.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

std::string DefaultSaveDir() {
  char* path = SDL_GetPrefPath("Leapstone", "Leapstone");
  if (!path) {
    LOG_ERROR("save folder: the per-user data folder is not available (%s)", SDL_GetError());
    return "";
  }
  // SDL allocated the path, so it is copied before SDL_free releases it.
  std::string dir = path;
  SDL_free(path);
  return dir;
}

// Reads the whole file; false with errno's reason in `err`.
bool ReadWhole(const std::string& path, std::string& text, int& err) {
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    err = errno;
    return false;
  }
  text.clear();
  char buf[16384];
  for (;;) {
    ssize_t n = ::read(fd, buf, sizeof buf);
    // A signal can interrupt the read before any data arrives; that is no fault of the file, so
    // the read is tried again.
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      // errno is stored before close, which may overwrite it.
      err = errno;
      ::close(fd);
      return false;
    }
    if (n == 0) break;
    text.append(buf, size_t(n));
  }
  ::close(fd);
  return true;
}

}  // namespace

bool PreferenceStore::Open(const std::string& saveDir) {
  // The writer's callback uses file_ and dir_, so the writer has to be gone before either changes.
  writer_.reset();  // what was saved before goes to the old file first
  values_.clear();
  file_.clear();
  corruptKeptAs_.clear();
  refuseSaves_ = false;
  dir_ = saveDir.empty() ? DefaultSaveDir() : saveDir;
  if (dir_.empty()) return false;
  std::error_code ec;
  fs::create_directories(dir_, ec);
  if (!fs::is_directory(dir_, ec)) {
    LOG_ERROR("save folder '%s' cannot be made or is not a folder", dir_.c_str());
    return false;
  }
  file_ = (fs::path(dir_) / kFileName).string();
  // symlink_status looks at the link itself, so a link to a missing target still counts as an
  // existing file and is not taken for a first start.
  bool exists = fs::exists(fs::symlink_status(file_, ec));
  // A missing file may also be reported through ec, and that is the normal first start. Other
  // errors leave it unknown whether saved data exists, so saving is blocked.
  if (ec && ec != std::errc::no_such_file_or_directory) {
    refuseSaves_ = true;
    LOG_ERROR(
        "save file '%s' cannot be looked at (%s); starting from defaults, and nothing is saved in this run "
        "so that it is never overwritten",
        file_.c_str(), ec.message().c_str());
    return true;
  }
  if (!exists) return true;  // a first start: nothing saved yet

  std::string text;
  if (int err = 0; !ReadWhole(file_, text, err)) {
    KeepAside(std::string("it cannot be read: ") + std::strerror(err));
    return true;
  }
  // With exceptions switched off, bad text gives a discarded value instead of a throw.
  nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
  if (doc.is_discarded()) {
    KeepAside("it is not valid JSON");
    return true;
  }
  if (!doc.is_object()) {
    KeepAside("it does not hold a JSON object of keys");
    return true;
  }
  std::string odd;
  for (auto& [key, value] : doc.items()) {
    if (value.is_string())
      values_[key] = value.get<std::string>();
    else
      odd += (odd.empty() ? "'" : ", '") + key + "'";
  }
  // Keys without text never enter values_, so the next save would drop them from the file; the
  // copy preserves them. With keys a and b holding numbers, the reason reads "keys 'a', 'b' do not
  // hold text".
  if (!odd.empty()) {
    bool one = odd.find(',') == std::string::npos;
    CopyAside(std::string(one ? "key " : "keys ") + odd + (one ? " does" : " do") + " not hold text");
  }
  return true;
}

// Tries ".corrupt", then ".corrupt.1", ".corrupt.2" and so on until a name is free, so files kept
// from earlier runs stay. A dangling link counts as taken.
std::string PreferenceStore::AsideName() const {
  std::error_code ec;
  std::string target = file_ + ".corrupt";
  for (int n = 1; fs::exists(fs::symlink_status(target, ec)); ++n) target = file_ + ".corrupt." + std::to_string(n);
  return target;
}

// Copies rather than renames, because the file is still good for its other keys and stays in use
// until the next save replaces it.
void PreferenceStore::CopyAside(const std::string& why) {
  std::error_code ec;
  std::string target = AsideName();
  fs::copy_file(file_, target, ec);
  if (ec) {
    refuseSaves_ = true;
    LOG_ERROR(
        "save file '%s': %s, and a copy cannot be kept aside (%s); nothing is saved in this run so that it "
        "is never overwritten",
        file_.c_str(), why.c_str(), ec.message().c_str());
    return;
  }
  corruptKeptAs_ = target;
  LOG_ERROR("save file '%s': %s; a copy is kept as '%s' and the other keys are read", file_.c_str(), why.c_str(),
            target.c_str());
}

// Renames the file within its own folder, so file_ no longer exists and the next save creates it
// afresh. If the rename fails, the old file is still in place and refuseSaves_ protects it.
void PreferenceStore::KeepAside(const std::string& why) {
  std::error_code ec;
  std::string target = AsideName();
  fs::rename(file_, target, ec);
  if (ec) {
    refuseSaves_ = true;
    LOG_ERROR(
        "save file '%s' cannot be read (%s) and cannot be kept aside (%s); starting from defaults, and "
        "nothing is saved in this run so that it is never overwritten",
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

// Erasing a missing key does nothing. The file keeps a deleted key until the next save.
void PreferenceStore::DeleteKey(const std::string& key) { values_.erase(key); }

std::vector<std::string> PreferenceStore::Keys() const {
  std::vector<std::string> keys;
  for (auto& [k, v] : values_) keys.push_back(k);
  return keys;
}

// The constructors and destructor are defined here because the header only declares SaveWriter,
// and unique_ptr needs the full type to delete it.
PreferenceStore::PreferenceStore() = default;
PreferenceStore::PreferenceStore(const std::string& saveDir) { Open(saveDir); }
PreferenceStore::~PreferenceStore() = default;  // the writer flushes as it goes

std::string PreferenceStore::Text() const {
  nlohmann::json doc = nlohmann::json::object();
  for (auto& [k, v] : values_) doc[k] = v;
  // Indents by one tab and leaves non-ASCII text unescaped. Bytes that are not valid UTF-8 become
  // the replacement character; the default handler would throw and the save would be lost.
  return doc.dump(1, '\t', false, nlohmann::json::error_handler_t::replace);
}

bool PreferenceStore::Save() {
  if (file_.empty()) {
    LOG_ERROR("save: the preference store was not opened; nothing is written");
    return false;
  }
  if (refuseSaves_) return false;  // Open said why, once
  if (writer_) writer_->Flush();   // an older background text must not land after this one
  return WriteFile(Text());
}

bool PreferenceStore::SaveInBackground(const std::string& key) {
  if (file_.empty()) {
    LOG_ERROR("save: the preference store was not opened; nothing is written");
    return false;
  }
  if (refuseSaves_) return false;
  Engine* e = Engine::TryGet();
  // Without a running engine the save still goes ahead, with frame 0 and no trace.
  const uint64_t frame = e ? e->time().frameCount : 0;
  Trace* trace = e ? &e->trace() : nullptr;
  if (writeInline_) {
    bool ok = WriteFile(Text());
    // The counter is raised first, so the first inline write is reported as number 1.
    if (trace) SaveWriter::Report(*trace, frame, key, ++inlineWrites_, ok);
    return ok;
  }
  if (!writer_) writer_ = std::make_unique<SaveWriter>([this](const std::string& text) { return WriteFile(text); });
  // Text() copies the values now, so later SetString calls neither change this save nor race with
  // the writer. True means the text was handed over, not that it has been written.
  writer_->Post(Text(), key, frame, trace);
  return true;
}

void PreferenceStore::Flush() {
  if (writer_) writer_->Flush();
}

// Runs on the calling thread or on the writer's; touches no member but the
// paths (set at Open, which waits for the writer first) and the test hook.
bool PreferenceStore::WriteFile(const std::string& text) {
  // The temporary file sits beside the real one because rename replaces a file in one step only
  // within one file system.
  std::string temp = file_ + ".tmp";
  if (!WriteDurably(temp, text)) return false;
  if (stopBeforeRename_) return false;
  if (std::rename(temp.c_str(), file_.c_str()) != 0) {
    LOG_ERROR("save file '%s' cannot replace '%s': %s", temp.c_str(), file_.c_str(), std::strerror(errno));
    return false;
  }
  SyncFolder(dir_);
  return true;
}

}  // namespace engine

#include "engine/io/DurableFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include "engine/core/Log.h"

namespace engine {

// Writes all of `text` to `path` and flushes it to the disk. The reason
// given is that of the first step that failed (a full disk fails the write,
// not the sync after it).
bool WriteDurably(const std::string& path, const std::string& text) {
  int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) {
    LOG_ERROR("save file '%s' cannot be opened for writing: %s", path.c_str(), std::strerror(errno));
    return false;
  }
  int err = 0;
  const char* what = "";
  for (size_t done = 0; done < text.size() && !err;) {
    ssize_t n = ::write(fd, text.data() + done, text.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      err = n < 0 ? errno : EIO;
      what = "written";
    } else {
      done += size_t(n);
    }
  }
  if (!err && ::fsync(fd) != 0) {
    err = errno;
    what = "flushed to the disk";
  }
  if (::close(fd) != 0 && !err) {
    err = errno;
    what = "closed";
  }
  if (err) LOG_ERROR("save file '%s' could not be %s: %s", path.c_str(), what, std::strerror(err));
  return err == 0;
}

// Makes a rename inside `dir` durable.
void SyncFolder(const std::string& dir) {
  int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

bool ReplaceFileDurably(const std::string& file, const std::string& text) {
  const std::string temp = file + ".tmp";
  if (!WriteDurably(temp, text)) return false;
  if (std::rename(temp.c_str(), file.c_str()) != 0) {
    LOG_ERROR("file '%s' cannot replace '%s': %s", temp.c_str(), file.c_str(), std::strerror(errno));
    return false;
  }
  SyncFolder(std::filesystem::path(file).parent_path().string());
  return true;
}

}  // namespace engine

#pragma once
// Files written so that a crash at any moment leaves the old file or the new
// one, never a torn one: the text goes to "<file>.tmp", is flushed to the
// disk and renamed over the file, and the rename is made durable. The
// preference store and the recorded clears write this way.
#include <string>

namespace engine {

/// Writes all of `text` to `path` and flushes it to the disk; false with a
/// log line naming the step that failed.
bool WriteDurably(const std::string& path, const std::string& text);
/// Makes a rename inside the folder `dir` durable.
void SyncFolder(const std::string& dir);
/// Replaces `file` by `text` through "<file>.tmp"; false with a log line.
bool ReplaceFileDurably(const std::string& file, const std::string& text);

}  // namespace engine

#pragma once
// PreferenceStore: the game's saved data, key -> string, all keys in one JSON
// object file "prefs.json" in the per-user data folder (or --save-dir).
// Save writes "prefs.json.tmp", flushes it to the disk and renames it over
// the old file, so a crash leaves either the old file or the new one, never
// a torn one. A file that cannot be read is kept aside as
// "prefs.json.corrupt" (then ".corrupt.1", ".corrupt.2", ...) and the store
// starts empty: nothing is lost silently. When the file can be neither read
// nor kept aside, the store refuses every save of the run (Open says so in
// one line), so the player's progress is never replaced by defaults. A file
// holding a key whose value is not text is copied aside the same way, and
// its other keys are read.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class SaveWriter;

class PreferenceStore {
 public:
  /// The file name inside the save folder.
  static constexpr const char* kFileName = "prefs.json";

  /// A store that is not open yet: every key is missing and Save fails.
  PreferenceStore();
  /// Opens the store in `saveDir` ("" is the per-user data folder).
  explicit PreferenceStore(const std::string& saveDir);
  /// Waits for the background writer (everything saved reaches the disk).
  ~PreferenceStore();
  PreferenceStore(const PreferenceStore&) = delete;
  PreferenceStore& operator=(const PreferenceStore&) = delete;

  /// Reads "prefs.json" from `saveDir` (made when missing; "" is the folder
  /// SDL_GetPrefPath gives). False with a log line when the folder cannot be
  /// used; the store is then empty and Save fails.
  bool Open(const std::string& saveDir = "");
  bool isOpen() const { return !file_.empty(); }

  bool HasKey(const std::string& key) const { return values_.count(key) != 0; }
  /// The value of `key`, or `defaultValue` when it is not stored.
  std::string GetString(const std::string& key, const std::string& defaultValue = "") const;
  /// Sets a value in memory; Save writes it to the disk.
  void SetString(const std::string& key, const std::string& value);
  void DeleteKey(const std::string& key);
  /// Every stored key, sorted.
  std::vector<std::string> Keys() const;

  /// Writes all keys to the disk (temporary file, flush, rename). False with a
  /// log line when it could not, or when the store refuses saves (above); the
  /// values in memory stay as they are.
  bool Save();
  /// Saves without waiting: the whole file as it is now goes to the store's
  /// background writer (SaveWriter), which writes it with the same steps.
  /// `key` names the record that asked, for the trace's "save" line. False
  /// (with a log line) only when the store cannot save at all.
  bool SaveInBackground(const std::string& key);
  /// Returns once every background save asked for so far is on the disk.
  void Flush();

  /// The store's file, "" before Open.
  const std::string& filePath() const { return file_; }
  /// Where the last unreadable file was put aside at Open, or "".
  const std::string& corruptFileKeptAs() const { return corruptKeptAs_; }
  /// True when the file could be neither read nor kept aside: Save refuses.
  bool refusesSaves() const { return refuseSaves_; }

  /// Test hook: makes Save stop right after the temporary file is written
  /// and flushed, as if the process died before the rename.
  void SetStopBeforeRenameForTest(bool stop) { stopBeforeRename_ = stop; }
  /// Test hook for tests that follow saves frame by frame in one process:
  /// SaveInBackground writes at once on the calling thread (same steps, same
  /// trace line) instead of handing the text to the writer thread.
  static void SetWriteOnCallingThreadForTest(bool inline_) { writeInline_ = inline_; }

 private:
  std::string Text() const;
  bool WriteFile(const std::string& text);
  void KeepAside(const std::string& why);
  void CopyAside(const std::string& why);
  std::string AsideName() const;

  std::string dir_;
  std::string file_;
  std::string corruptKeptAs_;
  std::map<std::string, std::string> values_;
  bool stopBeforeRename_ = false;
  bool refuseSaves_ = false;
  uint64_t inlineWrites_ = 0;
  static inline bool writeInline_ = false;
  std::unique_ptr<SaveWriter> writer_;  // last: it stops before the rest goes
};

}  // namespace engine

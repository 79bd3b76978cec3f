// The preference store on a real folder: saving, the crash between the
// temporary file and the rename, and unreadable files kept aside.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <functional>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "TestHarness.h"
#include "engine/io/PreferenceStore.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

// Runs PreferenceStore against a real directory and judges it by what it reports and by the bytes
// it leaves on disk. A fixture gives a test its own folder; the test plants a file there or lets a
// store write one, then checks through another store, captured log lines or the file read back
// whole. Planted files must exist before the store is constructed, and a LogCapture must come
// first when messages about loading are counted. The permission test runs its store in a forked
// child, so only an exit status and the files come back.
std::string ReadAll(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

struct StoreFixture : ::testing::Test {
  fs::path dir;
  void SetUp() override {
    auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    // The process id keeps parallel runs apart and the test name keeps tests apart, so no two
    // share a folder.
    dir = fs::temp_directory_path() / ("leapstone_prefs_" + std::to_string(::getpid()) + "_" + info->name());
    // Clears leftovers but does not create the folder: a test that opens a store straight away
    // relies on the store to make it, while one that plants a file creates it first.
    fs::remove_all(dir);
  }
  void TearDown() override { fs::remove_all(dir); }
  fs::path file() const { return dir / PreferenceStore::kFileName; }
};

}  // namespace

TEST_F(StoreFixture, SavedValuesAreThereAfterReopening) {
  {
    PreferenceStore store(dir.string());
    ASSERT_TRUE(store.isOpen());
    EXPECT_FALSE(store.HasKey("SetupSaveData"));
    EXPECT_EQ(store.GetString("SetupSaveData", "{}"), "{}");
    store.SetString("SetupSaveData", R"({"isSound":true})");
    store.SetString("UserDungeonSaveData", "던전 ダンジョン");
    // Set and deleted before the save, so the key must not turn up after reopening.
    store.SetString("gone", "x");
    store.DeleteKey("gone");
    ASSERT_TRUE(store.Save());
  }
  PreferenceStore again(dir.string());
  EXPECT_EQ(again.GetString("SetupSaveData"), R"({"isSound":true})");
  EXPECT_EQ(again.GetString("UserDungeonSaveData"), "던전 ダンジョン");
  EXPECT_FALSE(again.HasKey("gone"));
  // The comparison covers order as well as content; these names were set in alphabetical order.
  EXPECT_EQ(again.Keys(), (std::vector<std::string>{"SetupSaveData", "UserDungeonSaveData"}));
  EXPECT_FALSE(fs::exists(file().string() + ".tmp"));
}

TEST_F(StoreFixture, CrashBetweenTemporaryFileAndRenameKeepsTheOldValue) {
  {
    PreferenceStore store(dir.string());
    store.SetString("UserTimeSaveData", "old");
    ASSERT_TRUE(store.Save());
    store.SetString("UserTimeSaveData", "new");
    // Makes Save stop once the temporary file is written and return false, leaving prefs.json with
    // "old".
    store.SetStopBeforeRenameForTest(true);
    EXPECT_FALSE(store.Save());
  }  // the process "dies" here
  // The new data reached the temporary file only.
  EXPECT_NE(ReadAll(file().string() + ".tmp").find("new"), std::string::npos);
  PreferenceStore reopened(dir.string());
  EXPECT_EQ(reopened.GetString("UserTimeSaveData"), "old");
  // A leftover temporary file is not damage, so nothing may be set aside for it.
  EXPECT_TRUE(reopened.corruptFileKeptAs().empty());
  // The next save goes through over the leftover.
  reopened.SetString("UserTimeSaveData", "newer");
  ASSERT_TRUE(reopened.Save());
  // A fresh store has to read the value from disk, so memory held by the earlier one cannot
  // satisfy this check.
  EXPECT_EQ(PreferenceStore(dir.string()).GetString("UserTimeSaveData"), "newer");
}

TEST_F(StoreFixture, UnreadableFileIsKeptAsideAndReported) {
  // Among these are JSON cut off inside a string, a well-formed array where an object is needed,
  // and bytes that are not valid UTF-8.
  const char* contents[] = {"{\"SetupSaveData\": \"{\\\"isSou", "", "[1, 2, 3]", "\xff\xfe garbage"};
  std::vector<std::string> keptAs;
  for (const char* text : contents) {
    fs::create_directories(dir);
    std::ofstream(file(), std::ios::binary) << text;
    // Made anew on each pass, so the count of one below covers this store's message alone.
    test::LogCapture log;
    PreferenceStore store(dir.string());
    EXPECT_TRUE(store.isOpen());
    EXPECT_TRUE(store.Keys().empty()) << text;
    EXPECT_EQ(store.GetString("SetupSaveData", "default"), "default");
    ASSERT_EQ(log.lines.size(), 1u) << text;
    EXPECT_NE(log.lines[0].find("prefs.json"), std::string::npos);
    ASSERT_FALSE(store.corruptFileKeptAs().empty());
    EXPECT_NE(log.lines[0].find(store.corruptFileKeptAs()), std::string::npos);
    EXPECT_EQ(ReadAll(store.corruptFileKeptAs()), text);  // nothing lost
    // The file is moved, not copied, which leaves the name free for the next pass to plant its
    // own.
    EXPECT_FALSE(fs::exists(file()));
    keptAs.push_back(store.corruptFileKeptAs());
  }
  // Earlier copies are never overwritten.
  EXPECT_EQ(keptAs[0], file().string() + ".corrupt");
  // The copies pile up over the passes: the first takes .corrupt, the second .corrupt.1 and the
  // fourth .corrupt.3.
  EXPECT_EQ(keptAs[1], file().string() + ".corrupt.1");
  EXPECT_EQ(keptAs[3], file().string() + ".corrupt.3");
  EXPECT_EQ(ReadAll(keptAs[2]), "[1, 2, 3]");
}

TEST_F(StoreFixture, ValueThatIsNotTextIsKeptAsideBeforeTheNextSaveDropsIt) {
  fs::create_directories(dir);
  // The file parses, so the good entry must stay usable; only the key holding the number 5 counts
  // as absent.
  const std::string original = R"({"MiniMapSaveData": 5, "SetupSaveData": "{}"})";
  std::ofstream(file()) << original;
  test::LogCapture log;
  PreferenceStore store(dir.string());
  EXPECT_FALSE(store.HasKey("MiniMapSaveData"));
  EXPECT_EQ(store.GetString("SetupSaveData"), "{}");
  ASSERT_EQ(log.lines.size(), 1u);
  EXPECT_NE(log.lines[0].find("key 'MiniMapSaveData' does not hold text"), std::string::npos) << log.lines[0];
  ASSERT_EQ(store.corruptFileKeptAs(), file().string() + ".corrupt");
  EXPECT_NE(log.lines[0].find(store.corruptFileKeptAs()), std::string::npos);
  ASSERT_TRUE(store.Save());
  EXPECT_EQ(ReadAll(store.corruptFileKeptAs()), original);  // the odd value survives the save
}

namespace {

// Runs `body` in a child process as a user that is not the owner of the
// test's files (as root: "nobody"; otherwise the same user, whose own files
// the test has made unreadable), and returns its exit status.
int InAChildThatCannotReadRootFiles(const std::function<int()>& body) {
  // The child gets a copy of the parent's memory, so what the body captured is usable, but its
  // changes and any test failures stay there. Results therefore travel as exit codes, and _exit
  // skips the destructors and exit handlers inherited from the parent.
  pid_t pid = ::fork();
  if (pid == 0) {
    // The group is dropped first, because a process that has given up root may no longer change
    // it. Code 90 lies outside the body's 0 to 4, so a failed drop is told apart from a failed
    // check.
    if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) ::_exit(90);
    ::_exit(body());
  }
  int status = 0;
  ::waitpid(pid, &status, 0);
  // A child killed by a signal has no exit code; -1 makes the caller's comparison with 0 fail.
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace

// The store never replaces progress it could not read with defaults: it keeps
// the file aside first, or, when it cannot, refuses to save at all.
TEST_F(StoreFixture, AFileThatCannotBeReadIsNeverOverwritten) {
  const std::string progress = R"({"UserDungeonSaveData": "{\"stages\": 42}"})";
  struct Case {
    const char* name;
    fs::perms folder;
    bool keptAside;
  };
  // Renaming a file needs write access to its folder, not to the file. A child that is not the
  // owner can thus move the unreadable file out of the open folder, but not out of the closed one.
  for (const Case& c : {Case{"folder open", fs::perms::all, true},
                        Case{"folder closed",
                             fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                 fs::perms::others_read | fs::perms::others_exec,
                             false}}) {
    SCOPED_TRACE(c.name);
    fs::remove_all(dir);
    fs::create_directories(dir);
    std::ofstream(file()) << progress;
    fs::permissions(file(), fs::perms::none);
    fs::permissions(dir, c.folder);
    int status = InAChildThatCannotReadRootFiles([&] {
      test::LogCapture log;
      PreferenceStore store(dir.string());
      if (!store.isOpen() || !store.Keys().empty() || log.lines.size() != 1) return 1;
      if (log.lines[0].find("prefs.json") == std::string::npos) return 2;
      // The two must be opposites: a store that kept the file aside may save, one that could not
      // must refuse. Equal values are the failure.
      if (store.refusesSaves() == c.keptAside) return 3;
      store.SetString("UserDungeonSaveData", "{}");
      bool saved = store.Save();
      return saved == c.keptAside ? 0 : 4;
    });
    // Opened again so that the checks, the next pass and TearDown can work in the folder.
    fs::permissions(dir, fs::perms::all);
    EXPECT_EQ(status, 0);
    // Root (the parent) can read every file: the progress is all there.
    if (c.keptAside) {
      EXPECT_EQ(ReadAll(file().string() + ".corrupt"), progress);
      EXPECT_EQ(ReadAll(file()), "{\n\t\"UserDungeonSaveData\": \"{}\"\n}");
    } else {
      // The file is still in place with no permission bits; a parent that is not root needs them
      // back to read it.
      fs::permissions(file(), fs::perms::owner_read | fs::perms::owner_write);
      EXPECT_EQ(ReadAll(file()), progress);
      // The refusal comes without leaving a temporary file behind.
      EXPECT_FALSE(fs::exists(file().string() + ".tmp"));
    }
  }
}

TEST_F(StoreFixture, AFullDiskIsReportedAsAFullDisk) {
  fs::create_directories(dir);
  // Writes to /dev/full fail with ENOSPC on Linux, so a save that follows this link meets a full
  // disk at its temporary file.
  fs::create_symlink("/dev/full", file().string() + ".tmp");
  PreferenceStore store(dir.string());
  store.SetString("k", "v");
  test::LogCapture log;
  EXPECT_FALSE(store.Save());
  ASSERT_EQ(log.lines.size(), 1u);
  EXPECT_NE(log.lines[0].find(std::strerror(ENOSPC)), std::string::npos) << log.lines[0];
}

TEST_F(StoreFixture, FolderThatCannotBeUsedFailsSaveWithALogLine) {
  fs::create_directories(dir);
  std::ofstream(dir / "plainfile") << "x";
  test::LogCapture log;
  // A regular file stands where the folder should be, so the store cannot open; setting a value is
  // still allowed and only Save reports failure.
  PreferenceStore store((dir / "plainfile").string());
  EXPECT_FALSE(store.isOpen());
  store.SetString("k", "v");
  EXPECT_FALSE(store.Save());
  EXPECT_FALSE(log.lines.empty());
}

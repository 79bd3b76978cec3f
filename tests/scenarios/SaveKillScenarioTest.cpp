// A run killed with SIGKILL at random moments while it saves: every restart
// reads a whole prefs.json, either the one before or a newer one, and no
// progress goes back (the retry count and the play time only grow).
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <random>
#include <set>
#include <thread>

#include <nlohmann/json.hpp>

#include "RunGame.h"

namespace {

const char* const kRecords[] = {"SetupSaveData", "UserDungeonSaveData", "UserTimeSaveData", "RewardTimeSaveData",
                                "MiniMapSaveData"};

struct Progress {
  int retries = 0;
  double playTime = 0;
  std::set<std::string> records;  // the records the file holds
};

// The records as a restart reads them; fails the test when the file is torn
// or a record is broken.
Progress ReadProgress(const std::filesystem::path& save, int kill) {
  std::ifstream in(save / "prefs.json");
  EXPECT_TRUE(in) << "kill " << kill << ": prefs.json is missing";
  auto doc = nlohmann::json::parse(in, nullptr, false);
  EXPECT_TRUE(doc.is_object()) << "kill " << kill << ": prefs.json is torn";
  if (!doc.is_object()) return {};
  Progress p;
  for (const char* key : kRecords) {
    if (!doc.contains(key)) continue;  // not made yet when the first run died early
    EXPECT_TRUE(doc[key].is_string() && nlohmann::json::parse(doc[key].get<std::string>(), nullptr, false).is_object())
        << "kill " << kill << ": " << key << " is broken";
    p.records.insert(key);
  }
  auto time = nlohmann::json::parse(doc.value("UserTimeSaveData", "{}"), nullptr, false);
  p.retries = time.value("retryCount", 0);
  p.playTime = time.value("totalPlayTimer", 0.0);
  return p;
}

}  // namespace

TEST(SaveKillScenario, KilledDuringSavesARestartReadsTheOldOrTheNewRecords) {
  auto dir = scenario::TempDir("savekill");
  auto save = dir / "save";
  {
    std::ofstream script(dir / "retry.txt");
    for (int f = 40; f < 200000; f += 20) script << f << " click StageScene:StageUICanvas/frame/ui_group/btn_retry\n";
  }
  std::mt19937 random(12345);
  std::uniform_int_distribution<int> killAfterMs(80, 500);
  Progress last;
  const int kills = 12;
  for (int kill = 1; kill <= kills; ++kill) {
    pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      ::setenv("SDL_VIDEODRIVER", "offscreen", 1);
      ::setenv("SDL_AUDIODRIVER", "dummy", 1);
      std::string input = (dir / "retry.txt").string(), saveDir = save.string();
      int devnull = ::open("/dev/null", O_WRONLY);
      ::dup2(devnull, 1);
      ::dup2(devnull, 2);
      ::execl(LEAPSTONE_BIN, LEAPSTONE_BIN, "--headless", "--stage", "0", "0", "--input", input.c_str(), "--save-dir",
              saveDir.c_str(), static_cast<char*>(nullptr));
      ::_exit(127);
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(killAfterMs(random)));
    ::kill(pid, SIGKILL);
    int status = 0;
    ::waitpid(pid, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status)) << "kill " << kill << ": the run ended before it was killed";
    if (!std::filesystem::exists(save / "prefs.json")) continue;  // killed before the first save
    Progress now = ReadProgress(save, kill);
    EXPECT_GE(now.retries, last.retries) << "kill " << kill << ": retries were lost";
    EXPECT_GE(now.playTime, last.playTime) << "kill " << kill << ": play time was lost";
    for (auto& key : last.records) EXPECT_TRUE(now.records.count(key)) << "kill " << kill << ": " << key << " was lost";
    last = now;
  }
  EXPECT_GT(last.retries, 0) << "the runs saved nothing before they were killed";
  EXPECT_TRUE(last.records.count("UserTimeSaveData"));
  for (auto& e : std::filesystem::directory_iterator(save))
    EXPECT_EQ(e.path().filename().string().find(".corrupt"), std::string::npos) << e.path();
  // A last, clean run reads everything the killed ones left and adds to it.
  auto run = scenario::RunGame(
      {"--stage", "0", "0", "--input", (dir / "retry.txt").string(), "--frames", "200", "--save-dir", save.string()},
      dir);
  ASSERT_EQ(run.exitCode, 0) << run.out;
  EXPECT_GT(ReadProgress(save, kills + 1).retries, last.retries);
  std::filesystem::remove_all(dir);
}

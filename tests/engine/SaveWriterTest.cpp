// The background save writer: a burst becomes one write of the newest text,
// a flush waits for the disk, and the trace's save lines come from the writer.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <future>
#include <sstream>
#include <thread>

#include "TestHarness.h"
#include "engine/io/PreferenceStore.h"
#include "engine/io/SaveWriter.h"

using namespace engine;

TEST(SaveWriterTest, ABurstWhileAWriteIsOnItsWayBecomesOneWriteOfTheNewestText) {
  std::promise<void> release;
  std::shared_future<void> released = release.get_future().share();
  std::promise<void> firstStarted;
  std::mutex m;
  std::vector<std::string> written;
  SaveWriter writer([&](const std::string& text) {
    {
      std::lock_guard<std::mutex> lock(m);
      written.push_back(text);
      if (written.size() == 1) firstStarted.set_value();
    }
    if (text == "a") released.wait();
    return true;
  });
  writer.Post("a", "k", 1, nullptr);
  firstStarted.get_future().wait();  // "a" is on its way to the disk
  for (const char* text : {"b", "c", "d"}) writer.Post(text, "k", 2, nullptr);
  release.set_value();
  writer.Flush();
  EXPECT_EQ(written, (std::vector<std::string>{"a", "d"}));
  EXPECT_EQ(writer.writes(), 2u);
}

TEST(SaveWriterTest, TheStoreSavesOffTheCallingThreadAndTheTraceSaysWhenEachSaveIsOnTheDisk) {
  auto dir = std::filesystem::temp_directory_path() / ("leapstone_savewriter_" + std::to_string(::getpid()));
  std::filesystem::remove_all(dir);
  test::Harness h;
  std::mutex m;
  std::vector<nlohmann::ordered_json> saves;
  std::vector<std::thread::id> threads;
  h.engine.trace().SetListener([&](const nlohmann::ordered_json& line) {
    if (line["ev"] != "save") return;
    std::lock_guard<std::mutex> lock(m);
    saves.push_back(line);
    threads.push_back(std::this_thread::get_id());
  });
  {
    PreferenceStore store(dir.string());
    for (int i = 0; i < 50; ++i) {
      store.SetString("Counter", std::to_string(i));
      ASSERT_TRUE(store.SaveInBackground("Counter"));
    }
    store.Flush();
    EXPECT_EQ(PreferenceStore(dir.string()).GetString("Counter"), "49");  // the newest state
    store.SetString("Other", "x");
    ASSERT_TRUE(store.SaveInBackground("Other"));
  }  // the store waits for its writer as it goes
  EXPECT_EQ(PreferenceStore(dir.string()).GetString("Other"), "x");
  h.engine.trace().SetListener(nullptr);
  ASSERT_EQ(saves.size(), 51u);  // one line per save asked for
  for (size_t i = 0; i < saves.size(); ++i) {
    EXPECT_NE(threads[i], std::this_thread::get_id()) << "save line " << i << " came from the frame thread";
    EXPECT_EQ(saves[i]["key"], i < 50 ? "Counter" : "Other");
    if (i > 0) {
      EXPECT_GE(saves[i]["write"].get<int>(), saves[i - 1]["write"].get<int>());
    }
  }
  EXPECT_LE(saves[49]["write"].get<int>(), 50);
  EXPECT_FALSE(std::filesystem::exists(dir / "prefs.json.tmp"));
  std::filesystem::remove_all(dir);
}

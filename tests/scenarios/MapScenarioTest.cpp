// `--map FILE.tmj [--dungeon D]` plays a Tiled map file as a test stage, and
// `--dump-state` lists the stage's objects: the real binary, headless.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "RunGame.h"

using nlohmann::json;
using scenario::RunGame;
using scenario::TempDir;

namespace {

const std::string kMoving = std::string(LEAPSTONE_TEST_DIR) + "/data/moving/";

const json* FindObject(const json& state, const std::string& name) {
  if (!state.contains("objects")) return nullptr;
  for (const json& o : state["objects"])
    if (o.value("name", "") == name) return &o;
  return nullptr;
}

int LinesMentioning(const std::string& text, const std::string& what) {
  std::istringstream in(text);
  int n = 0;
  for (std::string line; std::getline(in, line);) n += line.find(what) != std::string::npos;
  return n;
}

TEST(MapScenarioTest, AMapFilePlaysAsATestStageAndItsObjectsAreDumped) {
  auto dir = TempDir("map_guide");
  auto run = RunGame(
      {"--map", kMoving + "MovingGuide.tmj", "--dungeon", "1", "--frames", "20", "--save-dir", (dir / "save").string()},
      dir);
  ASSERT_EQ(run.exitCode, 0) << run.out;
  EXPECT_EQ(run.state["game"]["currentDungeonID"], 1);
  EXPECT_EQ(run.state["stage"]["loaded"], true);
  const json* guide = FindObject(run.state, "PolylineGuide");
  ASSERT_NE(guide, nullptr) << run.state.dump();
  EXPECT_EQ((*guide)["class"], "MovingGuide");
  EXPECT_DOUBLE_EQ((*guide)["x"].get<double>(), 2.0);
  EXPECT_DOUBLE_EQ((*guide)["y"].get<double>(), 6.0);
  EXPECT_EQ((*guide)["active"], true);
  EXPECT_EQ((*guide)["visible"], true);
  EXPECT_EQ((*guide)["guideType"], "LineRenderer");
  EXPECT_EQ((*guide)["points"], json::parse("[[2.0, 6.0], [8.0, 6.0], [8.0, 3.0]]"));
  // Every stage object is listed, with the same keys first.
  const json* start = FindObject(run.state, "StageStartPosition");
  ASSERT_NE(start, nullptr);
  EXPECT_TRUE((*start)["angle"].is_number());
  EXPECT_EQ((*start)["visible"], false);
}

TEST(MapScenarioTest, AMapOutsideTheAssetFoldersFindsWhatItNamesRelativeToItself) {
  auto dir = TempDir("map_anywhere");
  // The test map copied elsewhere, its tile pictures named relative to the
  // copy: the map's folder on its own is no asset folder.
  std::ifstream in(kMoving + "MovingGuide.tmj");
  std::stringstream text;
  text << in.rdbuf();
  std::string map = text.str();
  // Tiled writes paths relative to the map: from the copy up to the file
  // system's root, then down to the game's pictures.
  std::string up;
  for (const auto& part : dir.relative_path()) (void)part, up += "../";
  const std::string from = "\"../Sprites/";
  const std::string to = "\"" + up + std::filesystem::path(LEAPSTONE_ASSET_DIR).relative_path().string() + "/Sprites/";
  for (size_t at = map.find(from); at != std::string::npos; at = map.find(from, at + to.size()))
    map.replace(at, from.size(), to);
  std::ofstream(dir / "Scratch.tmj") << map;
  auto run =
      RunGame({"--map", (dir / "Scratch.tmj").string(), "--frames", "5", "--save-dir", (dir / "save").string()}, dir);
  ASSERT_EQ(run.exitCode, 0) << run.out;
  EXPECT_NE(FindObject(run.state, "PointGuide"), nullptr) << run.out;
  EXPECT_EQ(run.out.find("not found"), std::string::npos) << run.out;
}

struct BadMap {
  const char* name;
  const char* contents;  // null: no file at all
  const char* reason;
};

class MapErrors : public ::testing::TestWithParam<BadMap> {};

TEST_P(MapErrors, EndTheRunWithOneLineNamingTheMap) {
  auto dir = TempDir(std::string("map_bad_") + GetParam().name);
  const auto file = dir / (std::string(GetParam().name) + ".tmj");
  if (GetParam().contents) std::ofstream(file) << GetParam().contents;
  auto run = RunGame({"--map", file.string(), "--frames", "5", "--save-dir", (dir / "save").string()}, dir, false);
  EXPECT_EQ(run.exitCode, 1) << run.out;
  EXPECT_EQ(LinesMentioning(run.out, file.string()), 1) << run.out;
  EXPECT_EQ(LinesMentioning(run.out, "--map"), 1) << run.out;
  EXPECT_NE(run.out.find(GetParam().reason), std::string::npos) << run.out;
}

INSTANTIATE_TEST_SUITE_P(
    Table, MapErrors,
    ::testing::Values(BadMap{"Missing", nullptr, "is not a file"}, BadMap{"NotJson", "{ this is not", "not JSON"},
                      BadMap{"NoLayers", R"({"width": 4, "height": 4, "tilewidth": 32, "tileheight": 32})", "layers"}),
    [](const ::testing::TestParamInfo<BadMap>& info) { return std::string(info.param.name); });

}  // namespace

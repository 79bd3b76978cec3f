// A stage of 40 x 80 tiles with 100 stage objects (stones, deadly boxes,
// reset areas, the deadly tiles, the start marker and the gate), played in
// the real stage scene with the hero, on an offscreen 720 x 1280 device.
// Reported in microseconds:
//   Rebuild: the retry's work on the stage: remove it, build it again from
//            its map, StageInit and the rest of the set-up, then the frame
//            that drops the old map and lays out the new one's layers
//   PlayFrame/drawn:0: one frame of play on it (physics, the hero) as a
//            headless run has it, nothing drawn
//   PlayFrame/drawn:1: the same frame drawn and presented
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "BenchMain.h"
#include "StageBench.h"

using nlohmann::json;

namespace {

// Generates a stage map as JSON, writes it to a temporary resource folder and times the real stage
// scene playing it. BenchMap assembles the map from small helpers; Point and Box take tile units
// with y upward and write pixels with y downward. BenchStage puts the folder in front of the
// resource roots, plays the map through PlayedStage and restores the roots at the end. Both
// benchmarks check the object count before timing, so a map that loads only in part gives an error
// instead of a figure.
constexpr int kW = 40, kH = 80;

// The map's origin is the top left corner, so y is flipped: (4, 2) becomes x 128 and y (80 - 2) *
// 32 = 2496.
json Point(int id, const std::string& name, const std::string& cls, float x, float y) {
  return {{"id", id},           {"name", name}, {"class", cls}, {"point", true}, {"x", x * 32},
          {"y", (kH - y) * 32}, {"width", 0},   {"height", 0},  {"rotation", 0}, {"visible", true}};
}
// x and y name the lower left corner while the map stores the upper left one, hence the extra h: a
// 1 x 1 box at (8, 20) gets y (80 - 20 - 1) * 32 = 1888.
json Box(int id, const std::string& cls, float x, float y, float w, float h) {
  return {{"id", id},        {"name", cls},      {"class", cls},  {"x", x * 32},    {"y", (kH - y - h) * 32},
          {"width", w * 32}, {"height", h * 32}, {"rotation", 0}, {"visible", true}};
}
json Prop(const std::string& name, const std::string& type, json value) {
  return {{"name", name}, {"type", type}, {"value", std::move(value)}};
}

// The bench stage in the game's map format: floor, side walls, a ledge every
// six rows, deadly tiles at ledge ends, and 100 stage objects in all.
json BenchMap() {
  std::vector<int> base(size_t(kW * kH), 0), death(size_t(kW * kH), 0);
  // Rows are stored from the top down, so y 0 lands in the last one: (0, 0) is index 79 * 40 =
  // 3160. x must stay within 0 to 39 and y within 0 to 79.
  auto set = [](std::vector<int>& layer, int x, int y, int gid) { layer[size_t((kH - 1 - y) * kW + x)] = gid; };
  for (int x = 0; x < kW; ++x) set(base, x, 0, 1), set(base, x, 1, 2);
  for (int y = 2; y < kH; ++y) set(base, 0, y, 1), set(base, kW - 1, y, 1);
  // Twelve ledges, at y 8, 14 and so on up to 74, each 22 tiles long. Even rows cover x 14 to 35
  // and odd rows 4 to 25, so the wide opening changes sides; one spike stands on each right end.
  for (int row = 0, y = 8; y < kH - 4; y += 6, ++row) {
    int from = row % 2 ? 4 : 14;
    for (int x = from; x < from + 22; ++x) set(base, x, y, 2);
    set(death, from + 21, y + 1, 3);
  }
  json objects = json::array();
  int id = 1;
  objects.push_back(Point(id++, "start_pin", "", 0, 0));
  objects.push_back(Point(id++, "end_pin", "", kW, kH));
  json bounds = Point(id++, "CameraBounds", "PolygonCollider2D", 0, kH);
  // This object is a polygon, so the point mark has to go. The vertices are pixels relative to the
  // object's own position, the map's top left corner.
  bounds.erase("point");
  bounds["polygon"] = json::array(
      {{{"x", 0}, {"y", 0}}, {{"x", kW * 32}, {"y", 0}}, {{"x", kW * 32}, {"y", kH * 32}}, {{"x", 0}, {"y", kH * 32}}});
  bounds["properties"] = json::array({Prop("usedAsBounds", "bool", true)});
  const int boundsId = bounds["id"];
  objects.push_back(bounds);
  // Taken before the next Point advances id, so it is the start marker's id, which the map's
  // startPositionGuid property refers to.
  const int startId = id;
  objects.push_back(Point(id++, "StageStartPosition", "StageStartPosition", 4, 2));
  objects.push_back(Point(id++, "StageClearGate", "StageClearGate", 36, 2));
  const char* kinds[] = {"MagicStone", "MagicStoneFire", "MagicStoneSlash", "MagicStoneInvisible"};
  // The total must come to 100 for BenchStage::ok(): 60 stones, 20 deadly boxes, 17 reset areas,
  // the start marker, the gate and the DeathObject layer. The two pins and the camera bounds are
  // not part of it.
  for (int i = 0; i < 60; ++i)
    objects.push_back(Point(id++, "stone", kinds[i % 4], 3.f + float(i % 30), 4.f + float(i / 30) * 30));
  for (int i = 0; i < 20; ++i)
    objects.push_back(Box(id++, "StageDeathObject", 8.f + float(i % 10) * 2.5f, 20.f + float(i / 10) * 24, 1, 1));
  for (int i = 0; i < 17; ++i) objects.push_back(Box(id++, "ObjectResetArea", 2.f + float(i) * 2, 60, 1.5f, 1.5f));

  // Tile ids start at 0 and firstgid is 1, so tile i appears in the layer data as i + 1; 0 there
  // is an empty cell.
  json tiles = json::array();
  const char* images[] = {"Dungeon0/stone_inner", "Dungeon0/stone_top", "Death/spikes_up"};
  for (int i = 0; i < 3; ++i)
    tiles.push_back({{"id", i},
                     {"image", std::string("../Sprites/Tiles/") + images[i] + ".svg"},
                     {"imagewidth", 32},
                     {"imageheight", 32}});
  json tileLayer = {{"type", "tilelayer"}, {"width", kW}, {"height", kH}, {"x", 0}, {"y", 0},
                    {"visible", true},     {"opacity", 1}};
  json baseLayer = tileLayer, deathLayer = tileLayer;
  baseLayer.update(
      {{"id", 2},
       {"name", "Base"},
       {"data", base},
       {"properties",
        json::array({Prop("components", "string", "TilemapCollider2D, CompositeCollider2D, Rigidbody2D"),
                     Prop("Rigidbody2D.bodyType", "string", "Static"), Prop("GameObject.tag", "string", "Flat")})}});
  // The whole layer carries a single StageDeathObject, so it adds one stage object however many
  // spikes it holds.
  deathLayer.update({{"id", 3},
                     {"name", "DeathObject"},
                     {"data", death},
                     {"properties", json::array({Prop("components", "string", "TilemapCollider2D, StageDeathObject"),
                                                 Prop("TilemapCollider2D.isTrigger", "bool", true),
                                                 Prop("GameObject.tag", "string", "DeathObject")})}});
  return {{"type", "map"},
          {"orientation", "orthogonal"},
          {"width", kW},
          {"height", kH},
          {"tilewidth", 32},
          {"tileheight", 32},
          {"infinite", false},
          {"class", "Stage"},
          {"properties", json::array({Prop("name", "string", "BenchStage"), Prop("cameraLimitCol", "object", boundsId),
                                      Prop("startPositionGuid", "object", startId)})},
          {"tilesets", json::array({{{"firstgid", 1},
                                     {"name", "Dungeon0"},
                                     {"tilewidth", 32},
                                     {"tileheight", 32},
                                     {"tilecount", 3},
                                     {"columns", 0},
                                     {"tiles", tiles}}})},
          {"layers", json::array({{{"id", 1},
                                   {"type", "group"},
                                   {"name", "Grid"},
                                   {"visible", true},
                                   {"opacity", 1},
                                   {"layers", json::array({baseLayer, deathLayer})}},
                                  {{"id", 4},
                                   {"type", "objectgroup"},
                                   {"name", "Objects"},
                                   {"visible", true},
                                   {"opacity", 1},
                                   {"objects", objects}}})}};
}

// The bench map in a temporary resource root, played as a stage.
struct BenchStage {
  std::filesystem::path dir;
  std::vector<std::string> savedRoots;
  std::unique_ptr<bench::PlayedStage> played;

  explicit BenchStage(bool draw = false) {
    // The prefix differs from that of PlayedStage's own folder, which also ends in the process id
    // and is deleted separately.
    dir = std::filesystem::temp_directory_path() / ("leapstone_bench_stage_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir / "stages");
    // The temporary stream closes at the end of this statement, so the file is written out before
    // the stage loads it.
    std::ofstream(dir / "stages" / "BenchStage.tmj") << BenchMap().dump();
    savedRoots = engine::Resources::roots();
    std::vector<std::string> roots = savedRoots;
    roots.insert(roots.begin(), dir.string());
    engine::Resources::SetRoots(roots);
    played = std::make_unique<bench::PlayedStage>(bench::StageChoice{0, 0, "stages/BenchStage"}, 720, 1280, draw);
    played->h->Step(30);
  }
  // The stage goes first, while its files and roots are still in place; its destructor also clears
  // the loaded resources before the old roots return.
  ~BenchStage() {
    played.reset();
    engine::Resources::SetRoots(savedRoots);
    std::filesystem::remove_all(dir);
  }
  // played->ok() has to come first: it establishes that scene and currentStage are set before they
  // are followed.
  bool ok() const { return played->ok() && played->scene->currentStage->GetStageObjects().size() == 100; }
};

void BM_StageRebuild(benchmark::State& state) {
  BenchStage s;
  if (!s.ok()) {
    state.SkipWithError("the bench stage did not build with 100 stage objects");
    return;
  }
  // Rebuild ends with a newly built stage and one step, so the next pass again has a stage to
  // remove.
  for (auto _ : state) s.played->Rebuild();
}
BENCHMARK(BM_StageRebuild)->Unit(benchmark::kMicrosecond);

void BM_StagePlayFrame(benchmark::State& state) {
  const bool draw = state.range(0) != 0;
  BenchStage s(draw);
  if (!s.ok()) {
    state.SkipWithError("the bench stage did not build with 100 stage objects");
    return;
  }
  // No script is passed, so the hero gets no scripted input; Frame presents only when drawing is
  // on.
  for (auto _ : state) s.played->Frame();
}
BENCHMARK(BM_StagePlayFrame)->ArgName("drawn")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace

LEAPSTONE_BENCH_MAIN()

// Cost of the physics bridge: 300 dynamic bodies (boxes and circles) piled
// in a tile-walled pit, kept awake. One fixed step through the bridge
// (transform sync, shape checks, the world step, poses written back,
// contact callbacks) against a raw b2World::Step of the same world.
//   BridgeStep / RawStep: microseconds per step of each
//   BridgeOverRaw:        both in turn on one world; counters bridge_us,
//                         raw_us and ratio (bridge / raw)
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <chrono>
#include <memory>

#include "BenchMain.h"
#include "TestHarness.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/CompositeCollider2D.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/physics/TilemapCollider2D.h"
#include "engine/render/Tilemap.h"

using namespace engine;

namespace {

constexpr int kBodies = 300;
constexpr float kDt = 1.f / 60.f;

// Reports every contact, as game objects with handlers would.
class Listener : public Component {
 public:
  int calls = 0;
  void OnCollisionEnter2D(const Collision2D&) override { ++calls; }
  void OnCollisionStay2D(const Collision2D&) override { ++calls; }
};

struct Pit {
  test::Harness h;
  PhysicsSystem* physics = nullptr;

  Pit() {
    SetLogQuiet(true);
    physics = &h.engine.AddSystem(std::make_unique<PhysicsSystem>());
    physics->world().SetAllowSleeping(false);
    GameObject& ground = h.Create("Base");
    auto& map = ground.AddComponent<Tilemap>();
    int tile = map.AddTileAsset(std::make_shared<TileAsset>());
    for (int x = -1; x <= 40; ++x) map.SetTileIndex(x, -1, tile);
    for (int y = 0; y < 30; ++y) {
      map.SetTileIndex(-1, y, tile);
      map.SetTileIndex(40, y, tile);
    }
    for (int x = 8; x < 14; ++x) map.SetTileIndex(x, 6, tile);  // a ledge in the pit
    ground.AddComponent<Rigidbody2D>().SetBodyType(RigidbodyType2D::Static);
    ground.AddComponent<TilemapCollider2D>();
    ground.AddComponent<CompositeCollider2D>();
    for (int i = 0; i < kBodies; ++i) {
      GameObject& go = h.Create("Body");
      go.transform().SetPosition({0.6f + float(i % 30) * 1.3f, 1.f + float(i / 30) * 1.3f, 0});
      go.AddComponent<Rigidbody2D>();
      if (i % 2)
        go.AddComponent<CircleCollider2D>().radius = 0.45f;
      else
        go.AddComponent<BoxCollider2D>().size = {0.9f, 0.7f};
      if (i % 10 == 0) go.AddComponent<Listener>();
    }
    for (int i = 0; i < 120; ++i) physics->FixedStep(kDt);  // fallen into a pile
  }
};

void BridgeStep(benchmark::State& state) {
  Pit pit;
  for (auto _ : state) pit.physics->FixedStep(kDt);
  state.counters["bodies"] = kBodies;
}
BENCHMARK(BridgeStep)->Unit(benchmark::kMicrosecond);

void RawStep(benchmark::State& state) {
  Pit pit;
  b2World& world = pit.physics->world();
  for (auto _ : state) world.Step(kDt, 8, 3);
  state.counters["bodies"] = kBodies;
}
BENCHMARK(RawStep)->Unit(benchmark::kMicrosecond);

void BridgeOverRaw(benchmark::State& state) {
  Pit pit;
  b2World& world = pit.physics->world();
  using Clock = std::chrono::steady_clock;
  double bridge = 0, raw = 0;
  int64_t n = 0;
  for (auto _ : state) {
    auto t0 = Clock::now();
    pit.physics->FixedStep(kDt);
    auto t1 = Clock::now();
    world.Step(kDt, 8, 3);
    auto t2 = Clock::now();
    bridge += std::chrono::duration<double>(t1 - t0).count();
    raw += std::chrono::duration<double>(t2 - t1).count();
    ++n;
  }
  if (n > 0 && raw > 0) {
    state.counters["bridge_us"] = bridge / double(n) * 1e6;
    state.counters["raw_us"] = raw / double(n) * 1e6;
    state.counters["ratio"] = bridge / raw;
  }
}
BENCHMARK(BridgeOverRaw)->Unit(benchmark::kMicrosecond);

}  // namespace

LEAPSTONE_BENCH_MAIN()

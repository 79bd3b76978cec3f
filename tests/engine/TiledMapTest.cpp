// Tiled maps: layers, tilesets, objects from templates with their custom
// properties, object references and polygons, y flipped into the world, and
// broken maps that fail with one log line.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "TempAssetRoot.h"
#include "TestHarness.h"
#include "engine/io/ComponentRegistry.h"
#include "engine/io/Resources.h"
#include "engine/io/TiledMap.h"
#include "engine/render/Tilemap.h"

using namespace engine;

namespace {

// Runs TiledMap::Instantiate on the prepared TestStage map and on small maps written as text, then
// checks what ends up in the harness scene. The component types declared first exist only to be
// filled: between them they have a field of each kind the tests read back, from plain numbers to
// references. The fixture registers them before each test body, because maps name component types
// and fields as strings. Successful maps are inspected by looking objects up by path. Refused maps
// are checked by the returned null and by a log capture that must hold exactly one line.
enum class PlatformMode { Slow, Fast };

// Holds the outline of a polygon object. It is also the target type of TestPlatform::guidePoly, so
// a test can aim a component reference at an object that has no such component.
struct TestPoly : Component {
  std::vector<Vec2> points;
};

// Collects one field of each value kind a custom property can set. The defaults differ from what
// the tests expect for Flat_1, so a field the loader skipped shows up as a failed check.
struct TestPlatform : Component {
  float moveSpeed = 0;
  int hits = 0;
  bool armed = false;
  std::string label, icon;
  Color tint;
  PlatformMode mode = PlatformMode::Slow;
  std::vector<int> steps;
  Vec3 home;
  // Filled from the shape of the map object, in world units: Flat_1 gets 2 x 1, a one-tile picture
  // 1 x 1.
  Vec2 size;
  Ref<GameObject> movingGuide;
  Ref<TestPoly> guidePoly;
  // Records whether both references already resolved when Awake ran. Looking at the references
  // after Instantiate returns could not tell that order, since they would be set by then either
  // way. The flag is not registered as a field, so a map cannot set it.
  bool guideAtAwake = false;
  void Awake() override { guideAtAwake = movingGuide.Get() != nullptr && guidePoly.Get() != nullptr; }
};

// The owner field checks that an object reference also resolves inside a class property, not only
// as a direct property of the object.
struct TestTrigger : Component {
  float radius = 0;
  Ref<GameObject> owner;
};

struct TestDeco : Component {
  bool flipX = false;
  Vec2 size;
};

struct TestStage : Component {
  int dungeon = 0;
  std::string title;
};

struct TestLayerTag : Component {
  int order = 0;
};

// The strings given here are the names that maps must use for types, fields and enum values. A
// field that is left out cannot be reached from a map: a property with that name would be reported
// as unclaimed.
void RegisterTestComponents() {
  ComponentRegistry::RegisterEnum<PlatformMode>({{"Slow", PlatformMode::Slow}, {"Fast", PlatformMode::Fast}});
  ComponentRegistry::Register<TestPoly>("TestPoly").Field("points", &TestPoly::points);
  ComponentRegistry::Register<TestPlatform>("TestPlatform")
      .Field("moveSpeed", &TestPlatform::moveSpeed)
      .Field("hits", &TestPlatform::hits)
      .Field("armed", &TestPlatform::armed)
      .Field("label", &TestPlatform::label)
      .Field("icon", &TestPlatform::icon)
      .Field("tint", &TestPlatform::tint)
      .Field("mode", &TestPlatform::mode)
      .Field("steps", &TestPlatform::steps)
      .Field("home", &TestPlatform::home)
      .Field("size", &TestPlatform::size)
      .Field("movingGuide", &TestPlatform::movingGuide)
      .Field("guidePoly", &TestPlatform::guidePoly);
  ComponentRegistry::Register<TestTrigger>("TestTrigger")
      .Field("radius", &TestTrigger::radius)
      .Field("owner", &TestTrigger::owner);
  ComponentRegistry::Register<TestDeco>("TestDeco").Field("flipX", &TestDeco::flipX).Field("size", &TestDeco::size);
  ComponentRegistry::Register<TestStage>("TestStage")
      .Field("dungeon", &TestStage::dungeon)
      .Field("title", &TestStage::title);
  ComponentRegistry::Register<TestLayerTag>("TestLayerTag").Field("order", &TestLayerTag::order);
}

// Compares x and y only, so the z of a world position is not checked. The tolerance absorbs the
// float error of dividing pixels by the tile size and of turning rotated shapes.
void ExpectVec(Vec3 actual, Vec2 expected) {
  EXPECT_NEAR(actual.x, expected.x, 1e-5);
  EXPECT_NEAR(actual.y, expected.y, 1e-5);
}

class TiledMapTest : public ::testing::Test {
 protected:
  void SetUp() override { RegisterTestComponents(); }
  // Stores the map with its .tmj extension but returns the path without it, which is the form
  // Instantiate takes. Tests that search the log add the extension back.
  std::string Write(const std::string& name, const std::string& text) {
    assets.Write("Maps/" + name + ".tmj", text);
    return "Maps/" + name;
  }
  // Log lines about a file (sprite loading may log on its own without a render device).
  static std::vector<std::string> LinesAbout(const test::LogCapture& log, const std::string& file) {
    std::vector<std::string> out;
    for (auto& l : log.lines)
      if (l.find(file) != std::string::npos) out.push_back(l);
    return out;
  }

  test::Harness h;
  test::TempAssetRoot assets{"tiled_test", true};
};

TEST_F(TiledMapTest, BuildsLayersTilesAndObjects) {
  // Must exist before Instantiate runs, or the lines logged while loading would be missed.
  test::LogCapture log;
  GameObject* root = TiledMap::Instantiate("Maps/TestStage");
  ASSERT_NE(root, nullptr);
  auto about = LinesAbout(log, "TestStage.tmj");
  // The streamed text is evaluated only when the check fails, so front() is not called on the
  // empty list of a passing run.
  EXPECT_TRUE(about.empty()) << about.front();

  // The root: named by the map's "name" property, class and properties applied.
  EXPECT_EQ(root->name(), "Stage_1");
  auto* stage = root->GetComponent<TestStage>();
  ASSERT_NE(stage, nullptr);
  EXPECT_EQ(stage->dungeon, 2);
  EXPECT_EQ(stage->title, "First");

  // The group layer holds the tile layers; its "components" property added a component.
  GameObject* grid = h.scene().Find("Stage_1/Grid");
  ASSERT_NE(grid, nullptr);
  ASSERT_NE(grid->GetComponent<TestLayerTag>(), nullptr);
  EXPECT_EQ(grid->GetComponent<TestLayerTag>()->order, 4);

  GameObject* base = h.scene().Find("Stage_1/Grid/Base");
  ASSERT_NE(base, nullptr);
  auto* tiles = base->GetComponent<Tilemap>();
  ASSERT_NE(tiles, nullptr);
  // The bottom Tiled row is world row 0; the top one is row 3.
  for (int x = 0; x < 5; ++x) {
    ASSERT_NE(tiles->GetTile(x, 0), nullptr) << x;
    EXPECT_EQ(tiles->GetTile(x, 0)->name, "Sprites/Tiles/ground.svg");
    EXPECT_EQ(tiles->GetTile(x, 0)->collider, TileCollider::Grid);
  }
  ASSERT_NE(tiles->GetTile(0, 3), nullptr);
  EXPECT_EQ(tiles->GetTile(0, 3)->name, "Sprites/Tiles/grass.svg");
  EXPECT_EQ(tiles->GetTile(0, 3)->collider, TileCollider::None);
  EXPECT_FALSE(tiles->HasTile(1, 3));
  EXPECT_FALSE(tiles->HasTile(0, 1));
  EXPECT_EQ(tiles->palette().size(), 2u);  // one entry per tile, shared by its cells

  // External tileset, a flipped gid (flip bits stripped), layer opacity as alpha.
  auto* death = h.scene().Find("Stage_1/Grid/DeathObject")->GetComponent<Tilemap>();
  ASSERT_NE(death, nullptr);
  ASSERT_NE(death->GetTile(4, 1), nullptr);
  EXPECT_EQ(death->GetTile(4, 1)->name, "Sprites/Tiles/spike.svg");
  EXPECT_FLOAT_EQ(death->color.a, 0.5f);

  // An object built from its class's template, its rectangle centred.
  GameObject* flat = h.scene().Find("Stage_1/Objects/Flat_1");
  ASSERT_NE(flat, nullptr);
  // A map object has no children of its own in Tiled, so the wheel can only come from the
  // template.
  EXPECT_NE(h.scene().Find("Stage_1/Objects/Flat_1/Wheel"), nullptr);
  // The 2 x 1 rectangle has its top-left corner at world (1, 4). Half the width to the right and
  // half the height down gives the centre (2, 3.5).
  ExpectVec(flat->transform().position(), {2, 3.5f});
  EXPECT_EQ(flat->tag(), "Ground");
  auto* p = flat->GetComponent<TestPlatform>();
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->size, Vec2(2, 1));
  EXPECT_FLOAT_EQ(p->moveSpeed, 2.5f);  // the map's value over the template's
  EXPECT_EQ(p->hits, 3);
  EXPECT_TRUE(p->armed);
  EXPECT_EQ(p->label, "left");
  EXPECT_EQ(p->icon, "Sprites/Tiles/ground.svg");
  EXPECT_FLOAT_EQ(p->tint.r, 1);
  // A colour channel comes in as a byte and is divided by 255, so an alpha of 128 becomes about
  // 0.502, not exactly 0.5.
  EXPECT_NEAR(p->tint.a, 128 / 255.f, 1e-6);
  EXPECT_EQ(p->mode, PlatformMode::Fast);
  EXPECT_EQ(p->steps, (std::vector<int>{5, 6}));
  EXPECT_EQ(p->home, Vec3(1, 2, 0));

  // Object references: to an object, and to a component on another object.
  GameObject* guide = h.scene().Find("Stage_1/Objects/Guide");
  GameObject* bounds = h.scene().Find("Stage_1/Objects/Bounds");
  ASSERT_NE(guide, nullptr);
  ASSERT_NE(bounds, nullptr);
  EXPECT_EQ(p->movingGuide.Get(), guide);
  EXPECT_EQ(p->guidePoly.Get(), bounds->GetComponent<TestPoly>());
  EXPECT_TRUE(p->guideAtAwake);
  // A class property named as a component type sets that component's fields.
  auto* trigger = flat->GetComponent<TestTrigger>();
  ASSERT_NE(trigger, nullptr);
  EXPECT_FLOAT_EQ(trigger->radius, 1.5f);
  EXPECT_EQ(trigger->owner.Get(), bounds);

  // Polygon points: local units from the object's origin, y up.
  ExpectVec(bounds->transform().position(), {2, 2});
  // Only y changes sign: the last point lies one tile right and one tile down from the origin in
  // Tiled, which is (1, -1) here. The points stay relative to the object, so its world position
  // (2, 2) is not added.
  EXPECT_EQ(bounds->GetComponent<TestPoly>()->points, (std::vector<Vec2>{{0, 0}, {1, 0}, {1, -1}}));

  // A tile object is anchored at its bottom-left in Tiled; its origin is its centre.
  GameObject* deco = h.scene().Find("Stage_1/Objects/Deco");
  ASSERT_NE(deco, nullptr);
  // The bottom-left corner is at world (0, 0), so half the 1 x 1 size is added in both directions.
  // A rectangle, anchored at its top-left, has half its height subtracted instead.
  ExpectVec(deco->transform().position(), {0.5f, 0.5f});
  EXPECT_TRUE(deco->GetComponent<TestDeco>()->flipX);
  EXPECT_EQ(deco->GetComponent<TestDeco>()->size, Vec2(1, 1));
  // Every component with a "size" takes the shape, also one the object's properties added.
  ASSERT_NE(deco->GetComponent<TestPlatform>(), nullptr);
  EXPECT_EQ(deco->GetComponent<TestPlatform>()->size, Vec2(1, 1));

  // A rectangle turned 90 degrees clockwise about its top-left corner; hidden.
  GameObject* turned = h.scene().Find("Stage_1/Objects/Turned");
  ASSERT_NE(turned, nullptr);
  // The turn moves the centre as well. Before it, the centre is w/2 right of and h/2 below the
  // corner; after a quarter turn clockwise it is h/2 left of and w/2 below it. The angle is
  // negative because a clockwise turn is positive in Tiled and negative in the world.
  ExpectVec(turned->transform().position(), {2, 2.5f});
  EXPECT_FLOAT_EQ(turned->transform().localRotation(), -90);
  // A hidden object is still built and can still be found by path; it is only inactive.
  EXPECT_FALSE(turned->activeSelf());
}

TEST_F(TiledMapTest, TopLeftOfTheMapIsTheTopOfTheWorld) {
  GameObject* root = TiledMap::Instantiate("Maps/TestStage");
  ASSERT_NE(root, nullptr);
  GameObject* guide = h.scene().Find("Stage_1/Objects/Guide");
  ASSERT_NE(guide, nullptr);
  ExpectVec(guide->transform().position(), {0, 4});  // Tiled (0, 0) on a map 4 tiles high
  EXPECT_EQ(TiledMap::PixelToWorld({64, 128}, 4, 32, 32), Vec2(2, 0));
  EXPECT_EQ(TiledMap::PixelToWorld({0, 32}, 10, 32, 32), Vec2(0, 9));
}

TEST_F(TiledMapTest, MapUnderAParentFollowsIt) {
  GameObject& holder = h.Create("Holder");
  // The guide sits at (0, 4) within the map, so a parent at (100, 50) must put it at world (100,
  // 54). An offset of zero could not show whether the parent was applied.
  holder.transform().SetLocalPosition({100, 50, 0});
  ASSERT_NE(TiledMap::Instantiate("Maps/TestStage", &holder.transform()), nullptr);
  GameObject* guide = h.scene().Find("Holder/Stage_1/Objects/Guide");
  ASSERT_NE(guide, nullptr);
  ExpectVec(guide->transform().position(), {100, 54});
}

// A minimal map around one layer, for the broken-input table.
std::string MapWith(const std::string& layers, const std::string& extra = "") {
  // The extra text is pasted between two members of the JSON object, so it must be empty or end
  // with a comma. Without it the map has no tilesets, and any gid other than 0 is out of range.
  return R"({"type": "map", "orientation": "orthogonal", "width": 2, "height": 2, "tilewidth": 32,
             "tileheight": 32, )" +
         extra + R"("layers": )" + layers + "}";
}

// Separates two kinds of trouble. Faults in the structure, such as a missing size or an unknown
// gid, refuse the whole map. Faults in a single object, such as a dangling reference, an unknown
// class or a property nobody claims, are logged and the map is still built. The builds flag says
// which kind a row is.
TEST_F(TiledMapTest, BrokenMapsGiveOneLineNamingFileAndField) {
  struct Case {
    std::string name, text, expect;
    bool builds;
  };
  // Leaves the object list, the layer and the layer array open, so each row that uses it has to
  // close them after its object.
  const std::string objects = R"([{"type": "objectgroup", "name": "Objects", "objects": [)";
  // Some rows depend on how the loader reads them. ShortData gives 2 gids where 2 x 2 cells need
  // 4. MissingTileset names its file relative to the map's folder, so "../Tilesets" seen from
  // "Maps" becomes "Tilesets" in the message. WrongComponentForReference points object 1 at
  // itself: the object exists, but it carries a TestPlatform and no TestPoly.
  const std::vector<Case> cases = {
      {"NotJson", R"({"width": 2, )", "field '(root)' not JSON", false},
      {"NoLayers", R"({"width": 2, "height": 2, "tilewidth": 32, "tileheight": 32})", "field 'layers' is missing",
       false},
      {"NoWidth", R"({"height": 2, "tilewidth": 32, "tileheight": 32, "layers": []})", "field 'width' is missing",
       false},
      {"Isometric", R"({"orientation": "isometric", "width": 2, "height": 2, "tilewidth": 32, "tileheight": 32,
                        "layers": []})",
       "field 'orientation'", false},
      {"BadGid", MapWith(R"([{"type": "tilelayer", "name": "Base", "width": 2, "height": 2, "data": [0, 0, 99, 0]}])"),
       "field 'layers[0].data[2]' gid 99 is in no tileset", false},
      {"ShortData", MapWith(R"([{"type": "tilelayer", "name": "Base", "width": 2, "height": 2, "data": [0, 0]}])"),
       "field 'layers[0].data' holds 2 gids for 2x2 cells", false},
      {"BadLayerType", MapWith(R"([{"type": "hexes", "name": "X"}])"), "field 'layers[0].type' unknown layer type",
       false},
      {"UnknownPropertyType", MapWith(objects + R"({"id": 1, "x": 0, "y": 0, "properties": [
                 {"name": "speed", "type": "vector", "value": [1, 2]}]}]}])"),
       "field 'layers[0].objects[0].properties['speed'].type' unknown property type 'vector'", false},
      {"BadPropertyValue", MapWith(objects + R"({"id": 1, "x": 0, "y": 0, "properties": [
                 {"name": "speed", "type": "int", "value": "fast"}]}]}])"),
       "field 'layers[0].objects[0].properties['speed'].value' a property of type 'int' must hold an integer", false},
      {"ObjectNoX", MapWith(objects + R"({"id": 1, "y": 0}]}])"), "field 'layers[0].objects[0].x' is missing", false},
      {"MissingTileset", MapWith("[]", R"("tilesets": [{"firstgid": 1, "source": "../Tilesets/Nope.tsj"}], )"),
       "field 'tilesets[0].source' tileset 'Tilesets/Nope.tsj' not found", false},
      {"DanglingReference",
       MapWith(objects + R"({"id": 1, "name": "P", "class": "TestPlatform", "x": 0, "y": 0, "properties": [
                 {"name": "movingGuide", "type": "object", "value": 42}]}]}])"),
       "object 'DanglingReference/Objects/P' field 'TestPlatform.movingGuide': reference to object id 42: no such "
       "object",
       true},
      {"WrongComponentForReference",
       MapWith(objects + R"({"id": 1, "name": "P", "class": "TestPlatform", "x": 0, "y": 0, "properties": [
                 {"name": "guidePoly", "type": "object", "value": 1}]}]}])"),
       "field 'TestPlatform.guidePoly': reference to object id 1: object 'DanglingReference/Objects/P' has no TestPoly",
       true},
      {"UnknownClass", MapWith(objects + R"({"id": 1, "name": "Q", "class": "NoSuchClass", "x": 0, "y": 0}]}])"),
       "class 'NoSuchClass' is neither a template nor a component type", true},
      {"UnclaimedProperty",
       MapWith(objects + R"({"id": 1, "name": "P", "class": "TestPlatform", "x": 0, "y": 0, "properties": [
                 {"name": "spin", "type": "float", "value": 2}]}]}])"),
       "no component of the object has a field 'spin'", true},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::string path = Write(c.name, c.text);
    // Taken before loading, so that a refused map that left a half-built root behind is noticed.
    size_t rootsBefore = h.scene().roots().size();
    test::LogCapture log;
    GameObject* root = TiledMap::Instantiate(path);
    EXPECT_EQ(root != nullptr, c.builds);
    EXPECT_EQ(h.scene().roots().size(), rootsBefore + (c.builds ? 1 : 0));
    // Stops the test when the count is wrong, because the checks below index the first line.
    ASSERT_EQ(log.lines.size(), 1u) << (log.lines.empty() ? "" : log.lines.back());
    EXPECT_NE(log.lines[0].find(path + ".tmj"), std::string::npos) << log.lines[0];
    std::string expect = c.expect;
    // These maps have no "name" property, so the root is called after the file and the message
    // contains the case's own name. The WrongComponentForReference row is written with
    // "DanglingReference/" as a placeholder, and this turns it into
    // "WrongComponentForReference/Objects/P" before the search.
    if (auto at = expect.find("DanglingReference/"); at != std::string::npos && c.name != "DanglingReference")
      expect.replace(at, std::string("DanglingReference").size(), c.name);
    EXPECT_NE(log.lines[0].find(expect), std::string::npos) << log.lines[0];
    // Runs after the log has been checked, so lines written while the map is torn down do not
    // count against the case.
    if (root) Destroy(*root);
    h.Step();
  }
  // A file that does not exist follows the same rule as a broken one: null, and one line that
  // names the file with its extension although the caller gave none.
  test::LogCapture log;
  EXPECT_EQ(TiledMap::Instantiate("Maps/NotThere"), nullptr);
  ASSERT_EQ(log.lines.size(), 1u);
  EXPECT_NE(log.lines[0].find("Maps/NotThere.tmj"), std::string::npos);
}

TEST_F(TiledMapTest, Base64DataAndInfiniteChunks) {
  // gids 1, 0, 0, 1 as little-endian uint32s.
  std::string tileset = R"("tilesets": [{"firstgid": 1, "name": "G", "tilecount": 1, "columns": 0,
      "tiles": [{"id": 0, "image": "../Sprites/Tiles/ground.svg"}]}], )";
  std::string b64 = MapWith(R"([{"type": "tilelayer", "name": "Base", "width": 2, "height": 2,
      "encoding": "base64", "data": "AQAAAAAAAAAAAAAAAQAAAA=="}])",
                            tileset);
  // The layer has no data of its own, only a chunk that starts left of the map. Its cells keep
  // their negative columns, -2 and -1, instead of being cut off at the map's edge, and only the
  // first of them holds a tile.
  std::string chunks = MapWith(R"([{"type": "tilelayer", "name": "Base", "width": 2, "height": 2,
      "chunks": [{"x": -2, "y": 0, "width": 2, "height": 1, "data": [1, 0]}]}])",
                               tileset);
  ASSERT_NE(TiledMap::Instantiate(Write("Base64", b64)), nullptr);
  auto* t = h.scene().Find("Base64/Base")->GetComponent<Tilemap>();
  // The gids run row by row from the top. The first row, 1 and 0, is world row 1 and the second, 0
  // and 1, is world row 0, so the tiles are at (0, 1) and (1, 0).
  EXPECT_TRUE(t->HasTile(0, 1));
  EXPECT_FALSE(t->HasTile(1, 1));
  EXPECT_FALSE(t->HasTile(0, 0));
  EXPECT_TRUE(t->HasTile(1, 0));
  ASSERT_NE(TiledMap::Instantiate(Write("Chunks", chunks)), nullptr);
  auto* c = h.scene().Find("Chunks/Base")->GetComponent<Tilemap>();
  EXPECT_TRUE(c->HasTile(-2, 1));  // Tiled row 0 of a map 2 high is world row 1
  EXPECT_FALSE(c->HasTile(-1, 1));
}

}  // namespace

// Maps that once crashed the game, overflowed the stack or asked for gigabytes:
// each is refused with one line naming the file and the field. The files are
// also inputs of the map reader's fuzz target.
TEST_F(TiledMapTest, MapsBeyondEveryRealStageAreRefusedWithOneLine) {
  struct Case {
    std::string file, field, why;
  };
  // The texts stop before the limits themselves, so a limit can be changed without touching this
  // table. The row with two distant chunks is reported at the second chunk's first entry: the span
  // is too wide only once both chunks are counted.
  const std::vector<Case> cases = {
      {"limit_chunk_near_int_limit", "layers[0].chunks[0].x", "must be within"},
      {"limit_chunks_far_apart", "layers[0].chunks[1].data[0]", "the layer's tiles span more than"},
      {"limit_rotation_1e300", "layers[0].objects[0].rotation", "must be within"},
      {"limit_tileset_2e31_tiles", "tilesets[0].tilecount", "must be within"},
      {"limit_large_firstgid", "tilesets[0].firstgid", "must be within"},
      {"limit_large_spacing", "tilesets[0].spacing", "must be within"},
      {"limit_large_tile_id", "tilesets[0].tiles[0].id", "must be within"},
      {"limit_tile_width_one", "tilewidth", "must be within"},
      {"limit_map_size_int_limit", "width", "must be within"},
      {"limit_float_property_1e300", "layers[0].objects[0].properties['speed'].value",
       "a property of type 'float' must hold a number within a billion"},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.file);
    std::ifstream in(std::string(LEAPSTONE_TEST_DIR) + "/fuzz/tiled_map/" + c.file + ".tmj");
    // Without this stop a missing input would be copied as an empty map and refused for the wrong
    // reason.
    ASSERT_TRUE(in);
    std::stringstream text;
    text << in.rdbuf();
    // Copied into the temporary asset root, because Instantiate looks maps up there and not in the
    // test sources.
    std::string path = Write(c.file, text.str());
    test::LogCapture log;
    EXPECT_EQ(TiledMap::Instantiate(path), nullptr);
    ASSERT_EQ(log.lines.size(), 1u) << log.lines.back();
    EXPECT_NE(log.lines[0].find(path + ".tmj"), std::string::npos) << log.lines[0];
    EXPECT_NE(log.lines[0].find("field '" + c.field + "' " + c.why), std::string::npos) << log.lines[0];
  }
}

TEST_F(TiledMapTest, DeeplyNestedGroupsAreRefusedWithoutRecursingThroughThem) {
  struct Case {
    int depth;
    // Matched as a part of the line. For the group limit it is only the tail of the field path,
    // which repeats ".layers[0]" for each level.
    std::string expect;
  };
  // The two depths hit different limits. Each group adds an object and an array, so 40 groups make
  // 2 + 2 * 40 = 82 JSON levels: the parser's limit of 128 lets them through and the group limit
  // of 32 refuses them. With 100000 groups the parser gives up first, before any layer is looked
  // at.
  for (const Case& c : {Case{40, ".layers[0]' group layers are nested more than 32 deep"},
                        Case{100000, "field '(root)' not JSON (arrays and objects nested more than 128 deep)"}}) {
    SCOPED_TRACE(c.depth);
    std::string text = R"({"width": 2, "height": 2, "tilewidth": 32, "tileheight": 32, "layers": [)";
    for (int i = 0; i < c.depth; ++i) text += R"({"type": "group", "name": "G", "layers": [)";
    // Closes as many groups as were opened. A mismatch would make the shallow case fail as broken
    // JSON instead of reaching the group limit.
    for (int i = 0; i < c.depth; ++i) text += "]}";
    text += "]}";
    std::string path = Write("DeepGroups" + std::to_string(c.depth), text);
    test::LogCapture log;
    EXPECT_EQ(TiledMap::Instantiate(path), nullptr);
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_NE(log.lines[0].find(c.expect), std::string::npos) << log.lines[0];
  }
}

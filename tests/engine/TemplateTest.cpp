// Templates: object trees from JSON with fields and references set by name
// before any Awake, nesting with overrides, and broken files that build nothing.
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "TempAssetRoot.h"
#include "TestHarness.h"
#include "engine/io/AssetFields.h"
#include "engine/io/ComponentRegistry.h"
#include "engine/io/Resources.h"
#include "engine/io/Template.h"
#include "engine/io/TemplateScene.h"
#include "engine/render/Sprite.h"

using namespace engine;

namespace {

// Registers two small components and an enum by name, instantiates JSON templates that use them,
// and compares the resulting trees, field values and log lines with what the files ask for. The
// fixture supplies a scene to build in and a temporary asset root, into which tests can write
// further templates. Problems are reported as log lines, so a capture opened just before the call
// lets a test demand none, or exactly one. The last two tests skip templates and call the field
// readers directly, looking at the returned flag, the target value and the error text.
enum class MoveMode { Slow, Fast };

// Serves mainly as something to point at: references are resolved to it, and its single field
// shows whether an override reached a nested object.
struct TestEye : Component {
  float blink = 0;
};

// Has a field for each kind of value the tests load: numbers, a flag, text, vectors, a colour, an
// enum, lists and references. The references come in three forms: a Ref to an object, a Ref to a
// component and a plain Transform pointer.
struct TestMover : Component {
  float moveSpeed = 0;
  int hits = 0;
  bool armed = false;
  std::string label;
  Vec2 dir;
  Vec3 home;
  Color tint;
  MoveMode mode = MoveMode::Slow;
  std::vector<int> steps;
  std::vector<Vec2> path;
  Ref<GameObject> self;
  Ref<TestEye> eye;
  Transform* anchor = nullptr;
  std::vector<Ref<GameObject>> others;

  // What Awake saw: fields and references must already be in place.
  int awakeCount = 0;
  // Minus one tells two failures apart: it stays if Awake never ran, while an Awake that ran
  // before the fields were set would leave 0, the default of moveSpeed.
  float speedAtAwake = -1;
  bool eyeAtAwake = false;
  void Awake() override {
    ++awakeCount;
    speedAtAwake = moveSpeed;
    eyeAtAwake = eye.Get() != nullptr;
  }
};

// Runs before each TemplateTest, so registering the same names again in one process must work. The
// strings are the names used in the JSON, and the member pointers say where each value goes and of
// what type it is.
void RegisterTestComponents() {
  ComponentRegistry::RegisterEnum<MoveMode>({{"Slow", MoveMode::Slow}, {"Fast", MoveMode::Fast}});
  ComponentRegistry::Register<TestEye>("TestEye").Field("blink", &TestEye::blink);
  ComponentRegistry::Register<TestMover>("TestMover")
      .Field("moveSpeed", &TestMover::moveSpeed)
      .Field("hits", &TestMover::hits)
      .Field("armed", &TestMover::armed)
      .Field("label", &TestMover::label)
      .Field("dir", &TestMover::dir)
      .Field("home", &TestMover::home)
      .Field("tint", &TestMover::tint)
      .Field("mode", &TestMover::mode)
      .Field("steps", &TestMover::steps)
      .Field("path", &TestMover::path)
      .Field("self", &TestMover::self)
      .Field("eye", &TestMover::eye)
      .Field("anchor", &TestMover::anchor)
      .Field("others", &TestMover::others);
}

// The harness is built before the asset root and destroyed after it, so the scene outlives the
// temporary files. Both exist by the time SetUp runs.
class TemplateTest : public ::testing::Test {
 protected:
  void SetUp() override { RegisterTestComponents(); }
  // Writes a template into the temporary root; returns its resource path.
  std::string Write(const std::string& name, const std::string& text) {
    // The file gets its .json ending here, but the returned path leaves it off, as Instantiate
    // takes it. Tests that look for the file name in a log line add the ending again.
    assets.Write("Prefabs/Templates/" + name + ".json", text);
    return "Prefabs/Templates/" + name;
  }

  test::Harness h;
  test::TempAssetRoot assets{"template_test", true};
};

TEST_F(TemplateTest, BuildsTreeWithFieldsAndReferencesBeforeAwake) {
  test::LogCapture log;
  GameObject* go = Template::Instantiate("Prefabs/Templates/TestMover");
  ASSERT_NE(go, nullptr);
  // The message after the check is evaluated only when the check fails, so front() is not called
  // on an empty list.
  EXPECT_TRUE(log.lines.empty()) << log.lines.front();

  EXPECT_EQ(go->name(), "Mover");
  EXPECT_EQ(go->tag(), "Enemy");
  EXPECT_EQ(go->layer(), 2);
  EXPECT_EQ(go->transform().localPosition(), Vec3(1, 2, 3));
  EXPECT_FLOAT_EQ(go->transform().localRotation(), 90);
  EXPECT_EQ(go->transform().localScale(), Vec3(2, 1, 1));
  EXPECT_EQ(go->scene(), &h.scene());

  // Find takes a slash-separated path that starts with the root object's name. It reaches inactive
  // objects too, as the lookup of Mover/Hidden below shows.
  GameObject* eyeGo = h.scene().Find("Mover/Body/Eye");
  ASSERT_NE(eyeGo, nullptr);
  EXPECT_EQ(eyeGo->transform().localPosition(), Vec3(0.25f, 0.5f, 0));
  GameObject* hidden = h.scene().Find("Mover/Hidden");
  ASSERT_NE(hidden, nullptr);
  EXPECT_FALSE(hidden->activeSelf());
  ASSERT_NE(hidden->GetComponent<TestEye>(), nullptr);
  EXPECT_FALSE(hidden->GetComponent<TestEye>()->enabled());

  auto* m = go->GetComponent<TestMover>();
  ASSERT_NE(m, nullptr);
  EXPECT_FLOAT_EQ(m->moveSpeed, 2.5f);
  EXPECT_EQ(m->hits, 3);
  EXPECT_TRUE(m->armed);
  EXPECT_EQ(m->label, "left");
  EXPECT_EQ(m->dir, Vec2(1, -1));
  EXPECT_EQ(m->home, Vec3(4, 5, 6));
  EXPECT_FLOAT_EQ(m->tint.r, 1);
  EXPECT_FLOAT_EQ(m->tint.g, 0);
  // The alpha comes from a byte, 128 of 255, or about 0.502, hence the comparison with a
  // tolerance.
  EXPECT_NEAR(m->tint.a, 128 / 255.f, 1e-6);
  EXPECT_EQ(m->mode, MoveMode::Fast);
  EXPECT_EQ(m->steps, (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(m->path, (std::vector<Vec2>{{0, 0}, {1, 2}}));

  EXPECT_EQ(m->self.Get(), go);
  EXPECT_EQ(m->eye.Get(), eyeGo->GetComponent<TestEye>());
  EXPECT_EQ(m->anchor, &h.scene().Find("Mover/Body")->transform());
  ASSERT_EQ(m->others.size(), 3u);
  EXPECT_EQ(m->others[0].Get(), h.scene().Find("Mover/Body"));
  EXPECT_EQ(m->others[1].Get(), go);
  // An empty reference keeps its place in the list, so later entries would not shift. The log
  // check above shows that it is not reported as an error.
  EXPECT_EQ(m->others[2].Get(), nullptr);

  // Taken together, these three checks fix the order: the whole tree is built, fields and
  // references are filled in, and only then does Awake run, once.
  EXPECT_EQ(m->awakeCount, 1);
  EXPECT_FLOAT_EQ(m->speedAtAwake, 2.5f);
  EXPECT_TRUE(m->eyeAtAwake);
}

TEST_F(TemplateTest, NestedTemplateTakesOverridesAndReferencesIntoIt) {
  test::LogCapture log;
  GameObject* nest = Template::Instantiate("TestNest");  // a bare name looks in Prefabs/Templates
  ASSERT_NE(nest, nullptr);
  EXPECT_TRUE(log.lines.empty()) << log.lines.front();

  GameObject* left = h.scene().Find("Nest/Left");
  ASSERT_NE(left, nullptr);
  // The nest's [x, y] replaces the nested template's x and y; its z stays.
  EXPECT_EQ(left->transform().localPosition(), Vec3(-1, 0, 3));
  EXPECT_EQ(left->tag(), "Enemy");  // kept from the nested template
  auto* leftMover = left->GetComponent<TestMover>();
  ASSERT_NE(leftMover, nullptr);
  EXPECT_EQ(left->GetComponents<TestMover>().size(), 1u);  // fields set on the one it has, none added
  // Overrides merge field by field: moveSpeed takes the nest's 7, while hits keeps the 3 that the
  // nested template gives it.
  EXPECT_FLOAT_EQ(leftMover->moveSpeed, 7);
  EXPECT_EQ(leftMover->hits, 3);
  EXPECT_EQ(leftMover->self.Get(), left);  // its own paths still start at its own root

  GameObject* eye = h.scene().Find("Nest/Left/Body/Eye");
  ASSERT_NE(eye, nullptr);
  EXPECT_FALSE(eye->activeSelf());
  EXPECT_FLOAT_EQ(eye->GetComponent<TestEye>()->blink, 2);
  GameObject* shown = h.scene().Find("Nest/Left/Shown");
  ASSERT_NE(shown, nullptr);
  EXPECT_TRUE(shown->activeSelf());
  EXPECT_NE(h.scene().Find("Nest/Left/Extra"), nullptr);

  auto* outer = nest->GetComponent<TestMover>();
  ASSERT_NE(outer, nullptr);
  EXPECT_EQ(outer->eye.Get(), eye->GetComponent<TestEye>());  // a path from the outer file into the nested one
  EXPECT_EQ(outer->self.Get(), left);
}

TEST_F(TemplateTest, PlacesAtWorldPositionUnderParentBeforeAwake) {
  GameObject& parent = h.Create("Parent");
  parent.transform().SetLocalPosition({10, 0, 0});
  // The position passed in is in world space. With the parent at x = 10, a world x of 12 must be
  // stored as a local x of 2.
  GameObject* go = Template::Instantiate("TestEye", Vec3(12, 3, 0), &parent.transform());
  ASSERT_NE(go, nullptr);
  EXPECT_EQ(go->parent(), &parent);
  EXPECT_EQ(go->transform().position(), Vec3(12, 3, 0));
  EXPECT_EQ(go->transform().localPosition(), Vec3(2, 3, 0));
}

TEST_F(TemplateTest, ABadFieldGivesOneLineAndTheRestLoads) {
  struct Case {
    std::string name, components, expect;
  };
  // A good hits value of 4 accompanies the mistake in each case, so the test can see that loading
  // went on. Messages name the exact spot: in "steps": [1, 2.5] the bad element is [1], counted
  // from zero. The path "." means the object itself, which is found but carries no TestEye.
  const std::vector<Case> cases = {
      {"BadType", R"([{"type": "TestMover", "fields": {"moveSpeed": "fast", "hits": 4}}])",
       "field 'TestMover.moveSpeed': expected a number"},
      {"BadField", R"([{"type": "TestMover", "fields": {"speedy": 1, "hits": 4}}])",
       "field 'TestMover.speedy': TestMover has no such field"},
      {"BadInt", R"([{"type": "TestMover", "fields": {"hits": 4, "steps": [1, 2.5]}}])",
       "field 'TestMover.steps': [1]: expected a whole number"},
      {"BadEnum", R"([{"type": "TestMover", "fields": {"mode": "Warp", "hits": 4}}])",
       "field 'TestMover.mode': unknown value 'Warp'"},
      {"BadComponent", R"([{"type": "NoSuchThing"}, {"type": "TestMover", "fields": {"hits": 4}}])",
       "unknown component type 'NoSuchThing'"},
      {"Dangling", R"([{"type": "TestMover", "fields": {"eye": "Nowhere/Eye", "hits": 4}}])",
       "field 'TestMover.eye': reference to path 'Nowhere/Eye': no such object"},
      {"NoComponent", R"([{"type": "TestMover", "fields": {"eye": ".", "hits": 4}}])",
       "field 'TestMover.eye': reference to path '.': object 'Obj' has no TestEye"},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::string path = Write(c.name, R"({"name": "Obj", "components": )" + c.components + "}");
    // Opened inside the loop, after the file is written, so the count covers this case's
    // Instantiate alone.
    test::LogCapture log;
    GameObject* go = Template::Instantiate(path);
    ASSERT_NE(go, nullptr);
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_NE(log.lines[0].find(path + ".json"), std::string::npos) << log.lines[0];
    EXPECT_NE(log.lines[0].find("object 'Obj'"), std::string::npos) << log.lines[0];
    EXPECT_NE(log.lines[0].find(c.expect), std::string::npos) << log.lines[0];
    auto* m = go->GetComponent<TestMover>();
    ASSERT_NE(m, nullptr);
    // Shows that one bad field, or one unknown component, costs only itself: the component beside
    // it is still added, filled and woken.
    EXPECT_EQ(m->hits, 4);
    EXPECT_EQ(m->awakeCount, 1);
  }
}

TEST_F(TemplateTest, AMalformedFileBuildsNothingWithOneLine) {
  // Loop contains itself, and the Cycle case below enters it from another file. Without a check
  // for templates already being expanded, the nesting would have no end.
  Write("Loop", R"({"children": [{"template": "Loop"}]})");
  struct Case {
    std::string name, text, field;
  };
  // Each expected text points to the broken element, with indexes from zero: in [{"name": "B"}, 3]
  // the culprit is children[1]. 1e400 lies beyond the largest double, about 1.8e308, and is
  // refused as not JSON. The 100000 brackets are balanced, so it is the depth limit of 128 that
  // must stop them, before recursion can use up the stack.
  const std::vector<Case> cases = {
      {"NotJson", R"({"name": "A", )", "'(root)': not JSON"},
      {"NumberBeyondDouble", R"({"name": "A", "_": 1e400})", "'(root)': not JSON"},
      {"NestedTooDeep", std::string(100000, '[') + std::string(100000, ']'), "nested more than 128 deep"},
      {"Array", R"([1, 2])", "'(root)' must be an object"},
      {"BadPosition", R"({"position": "up"})", "'position' must be [x, y]"},
      {"BadChildren", R"({"children": {"name": "B"}})", "'children' must be an array"},
      {"ChildNotObject", R"({"children": [{"name": "B"}, 3]})", "'children[1]' must be an object"},
      {"NoType", R"({"components": [{"fields": {}}]})", "'components[0].type' must name a component type"},
      {"BadFields", R"({"components": [{"type": "TestEye", "fields": [1]}]})", "'components[0].fields' must be"},
      {"MissingNested", R"({"children": [{"name": "B"}, {"template": "NoSuchTemplate"}]})",
       "'children[1].template': template 'Prefabs/Templates/NoSuchTemplate' not found"},
      {"OverrideWithoutTemplate", R"({"overrides": {}})", "'overrides' needs a \"template\""},
      {"Cycle", R"({"children": [{"template": "Loop"}]})", "nests itself"},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::string path = Write(c.name, c.text);
    // A half-built tree would show up as an extra root. This matters where a good child precedes
    // the bad one, as in ChildNotObject and MissingNested: the good child must not survive either.
    size_t rootsBefore = h.scene().roots().size();
    test::LogCapture log;
    EXPECT_EQ(Template::Instantiate(path), nullptr);
    EXPECT_EQ(h.scene().roots().size(), rootsBefore);
    ASSERT_EQ(log.lines.size(), 1u) << log.lines.back();
    EXPECT_NE(log.lines[0].find(c.name + ".json"), std::string::npos) << log.lines[0];
    EXPECT_NE(log.lines[0].find(c.field), std::string::npos) << log.lines[0];
  }
  // A file that isn't there follows the same rule: null and one line. The line gives the full path
  // that the bare name was turned into.
  test::LogCapture log;
  EXPECT_EQ(Template::Instantiate("NotThere"), nullptr);
  ASSERT_EQ(log.lines.size(), 1u);
  EXPECT_NE(log.lines[0].find("Prefabs/Templates/NotThere.json"), std::string::npos);
}

// The bare name and the full path must lead to the same cache entry. The comparison is of
// pointers, so two separately parsed but equal templates would fail it.
TEST_F(TemplateTest, ParsedOnceThroughTheResourceCache) {
  auto a = Template::Load("TestEye");
  auto b = Template::Load("Prefabs/Templates/TestEye");
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a, b);
}

// Registering only ties the scene name to a list of templates; the objects appear when the scene
// is loaded. The roots follow the order of that list, and Awake has run once by the time
// LoadSceneNow returns.
TEST_F(TemplateTest, SceneBuiltFromTemplates) {
  RegisterTemplateScene(h.engine.scenes(), "FromTemplate", std::vector<std::string>{"TestMover", "TestEye"});
  h.engine.scenes().LoadSceneNow("FromTemplate", LoadMode::Additive);
  Scene* s = h.engine.scenes().GetSceneByName("FromTemplate");
  ASSERT_NE(s, nullptr);
  ASSERT_EQ(s->roots().size(), 2u);
  EXPECT_EQ(s->roots()[0]->name(), "Mover");
  EXPECT_EQ(s->roots()[1]->name(), "Eye");
  auto* m = s->Find("Mover")->GetComponent<TestMover>();
  ASSERT_NE(m, nullptr);
  EXPECT_EQ(m->awakeCount, 1);
  EXPECT_TRUE(m->eyeAtAwake);
}

// The shared readers of fields that name layers and assets.
struct MaskCase {
  const char* json;
  bool ok;
  LayerMask mask;     // when ok
  const char* error;  // a part of ctx.error when not
};

TEST(FieldReaders, LayerMaskFromNumberNamesOrEverything) {
  // A mask has one bit per layer, at the layer's index: index 2, for instance, would give 4.
  const LayerMask defaultBit = 1u << Layers::NameToLayer("Default");
  // A number is taken as the mask itself, so 6 sets bits 1 and 2. Inside an array only layer names
  // count, which is why [3] is refused although 3 alone would be a number. A layer name outside an
  // array is refused as well.
  for (const MaskCase& c :
       {MaskCase{R"("Everything")", true, kAllLayers, ""}, MaskCase{"6", true, 6u, ""},
        MaskCase{R"(["Default"])", true, defaultBit, ""}, MaskCase{"[]", true, 0u, ""},
        MaskCase{R"(["Default", "Nope"])", false, 0, "\"Nope\""}, MaskCase{"[3]", false, 0, "'3' is not a layer name"},
        MaskCase{R"("Default")", false, 0, "expected a mask"}}) {
    FieldContext ctx;
    // A starting value that no accepted case expects, so a partial write shows. In ["Default",
    // "Nope"] the first name is valid, yet the mask must still be 0x80 after the second one fails.
    LayerMask mask = 0x80u;
    EXPECT_EQ(detail::ReadLayerMask(Json::parse(c.json), mask, ctx), c.ok) << c.json;
    if (c.ok)
      EXPECT_EQ(mask, c.mask) << c.json;
    else {
      EXPECT_EQ(mask, 0x80u) << c.json << ": a rejected value leaves the field alone";
      EXPECT_NE(ctx.error.find(c.error), std::string::npos) << c.json << ": " << ctx.error;
    }
  }
}

TEST(FieldReaders, SpritePathClearsOnNoneAndNamesWhatIsWrong) {
  auto keep = std::make_shared<Sprite>();
  for (const char* none : {"null", R"("")"}) {
    FieldContext ctx;
    // Starts out set, so that a reader which returned true without clearing the pointer would be
    // caught.
    std::shared_ptr<Sprite> sprite = keep;
    EXPECT_TRUE(ReadSpritePath(Json::parse(none), sprite, ctx)) << none;
    EXPECT_EQ(sprite, nullptr) << none;
  }
  FieldContext ctx;
  std::shared_ptr<Sprite> sprite = keep;
  EXPECT_FALSE(ReadSpritePath(Json::parse("3"), sprite, ctx));
  EXPECT_NE(ctx.error.find("expected a sprite resource path"), std::string::npos) << ctx.error;
  EXPECT_FALSE(ReadSpritePath(Json::parse(R"("Sprites/NoSuchSprite")"), sprite, ctx));
  EXPECT_NE(ctx.error.find("sprite 'Sprites/NoSuchSprite' not found"), std::string::npos) << ctx.error;
  // Both refusals, the wrong type and the missing sprite, must leave the old sprite in place. Only
  // an explicit none clears it.
  EXPECT_EQ(sprite, keep);
}

}  // namespace

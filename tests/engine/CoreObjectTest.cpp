// Object tree, transforms, life cycle and scenes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TestHarness.h"
#include "engine/core/Random.h"

using namespace engine;

namespace {

void ExpectNear(Vec3 a, Vec3 b, float eps = 1e-4f) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
  EXPECT_NEAR(a.z, b.z, eps);
}

// One pose for the parent and a world rotation for the child. The child's world position is the
// same in each case and stands in the test itself.
struct ReparentCase {
  const char* name;
  Vec3 parentPos;
  float parentRot;
  Vec3 parentScale;
  float childWorldRot;
};

class ReparentTest : public ::testing::TestWithParam<ReparentCase> {};

// The child is posed in world space while it has no parent, then put under the parent and taken
// out again. Each move must rewrite its local values so that nothing shifts in the world.
TEST_P(ReparentTest, KeepsWorldPositionRotationAndScale) {
  const auto& c = GetParam();
  test::Harness h;
  auto& parent = h.Create("parent");
  parent.transform().SetLocalPosition(c.parentPos);
  parent.transform().SetLocalRotation(c.parentRot);
  parent.transform().SetLocalScale(c.parentScale);
  auto& child = h.Create("child");
  child.transform().SetPosition({3.5f, -2.25f, 4});
  child.transform().SetRotation(c.childWorldRot);
  // A point off both axes, with unequal coordinates, follows the child. It shows a wrong rotation
  // or a lost mirroring, which the child's position alone would not.
  Vec2 probe = child.transform().TransformPoint({1, 0.5f});

  child.transform().SetParent(&parent.transform(), true);
  ExpectNear(child.transform().position(), {3.5f, -2.25f, 4});
  Vec2 after = child.transform().TransformPoint({1, 0.5f});
  EXPECT_NEAR(after.x, probe.x, 1e-4f);
  EXPECT_NEAR(after.y, probe.y, 1e-4f);

  // Going back to no parent must undo the parent's scale and mirroring completely, so the child's
  // scale is 1 on both axes again.
  child.transform().SetParent(nullptr, true);
  ExpectNear(child.transform().position(), {3.5f, -2.25f, 4});
  // The same direction may come back written a full turn apart, as 285 for -75, so the difference
  // is wrapped before it is compared.
  EXPECT_NEAR(WrapAngle(child.transform().rotation() - c.childWorldRot), 0, 1e-3f);
  EXPECT_NEAR(child.transform().lossyScale().x, 1, 1e-4f);
  EXPECT_NEAR(child.transform().lossyScale().y, 1, 1e-4f);
}

// In each case the x and y scales have the same size and differ at most in sign. With unequal
// sizes a rotated child would be sheared, and position, rotation and scale could not hold its
// world shape.
INSTANTIATE_TEST_SUITE_P(Parents, ReparentTest,
                         ::testing::Values(ReparentCase{"plain", {1, 2, 0}, 0, {1, 1, 1}, 0},
                                           ReparentCase{"rotated", {-4, 1, 1}, 37, {1, 1, 1}, 15},
                                           ReparentCase{"mirrored", {2, 0, 0}, 0, {-1, 1, 1}, 30},
                                           ReparentCase{"rotatedMirroredScaled", {0.5f, 7, -2}, 120, {-2, 2, 1}, -75}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(TransformTest, MirroredParentMirrorsChildPoints) {
  test::Harness h;
  auto& parent = h.Create("parent");
  auto& child = h.Create("child", &parent.transform());
  child.transform().SetLocalPosition({2, 1, 0});
  // The parent is mirrored after the child was placed. The local (2, 1) must now read as (-2, 1)
  // in the world, so the position has to follow later changes to the parent.
  parent.transform().SetLocalScale({-1, 1, 1});
  ExpectNear(child.transform().position(), {-2, 1, 0});
}

TEST(TransformTest, FindsByPathAndRefusesCycles) {
  test::Harness h;
  test::LogCapture log;
  auto& root = h.Create("Player");
  auto& dir = h.Create("dir", &root.transform());
  auto& go = h.Create("PlayerGo", &dir.transform());
  // A path searched from a transform starts below it and leaves out its own name, while a path
  // searched from the scene starts with the name of a root object.
  EXPECT_EQ(root.transform().Find("dir/PlayerGo"), &go.transform());
  EXPECT_EQ(root.transform().Find("dir/missing"), nullptr);
  EXPECT_EQ(h.scene().Find("Player/dir/PlayerGo"), &go);
  // This would put the root under its own grandchild. The call must change nothing and log the
  // reason, since a loop of parents would leave any walk up the tree without an end.
  root.transform().SetParent(&go.transform());
  EXPECT_EQ(root.transform().parent(), nullptr);
  EXPECT_TRUE(log.Contains("descendant"));
}

// ---- life cycle ---------------------------------------------------------------

std::vector<std::string>* gLife = nullptr;
// Adds "tag:event" to the list gLife points to, which must be set whenever a callback can run. On
// an active object Awake and OnEnable run inside AddComponent, before the test has set the tag.
// Tests that check those two calls therefore start from an inactive object or a ConstructionScope.
struct LifeProbe : Component {
  std::string tag;
  void Awake() override { gLife->push_back(tag + ":awake"); }
  void OnEnable() override { gLife->push_back(tag + ":enable"); }
  void Start() override { gLife->push_back(tag + ":start"); }
  void Update() override { gLife->push_back(tag + ":update"); }
  void OnDisable() override { gLife->push_back(tag + ":disable"); }
  void OnDestroy() override { gLife->push_back(tag + ":destroy"); }
};

class LifeCycleTest : public ::testing::Test {
 protected:
  void SetUp() override { gLife = &events; }
  // Each test's harness is a local and is gone before this runs, so the callbacks made while it
  // shuts down still find the list.
  void TearDown() override { gLife = nullptr; }
  std::vector<std::string> events;
};

TEST_F(LifeCycleTest, InactiveObjectWaitsForAwakeAndGetsNoUpdate) {
  test::Harness h;
  auto& go = h.Create("go");
  go.SetActive(false);
  go.AddComponent<LifeProbe>().tag = "p";
  h.Step();
  EXPECT_TRUE(events.empty());
  go.SetActive(true);
  h.Step();
  // The calls held back while the object was inactive come in this order, and the first update
  // falls in the same frame as Start.
  EXPECT_EQ(events, (std::vector<std::string>{"p:awake", "p:enable", "p:start", "p:update"}));
}

TEST_F(LifeCycleTest, ConstructionScopeDelaysAwakeUntilFieldsAreSet) {
  test::Harness h;
  {
    // While the scope is open Awake and OnEnable wait, so code that builds objects can fill in
    // fields first. Closing it runs them at once, without a frame. Start is not in the list
    // because no step is made.
    ConstructionScope scope;
    auto& go = h.Create("go");
    go.AddComponent<LifeProbe>().tag = "built";
    EXPECT_TRUE(events.empty());
  }
  EXPECT_EQ(events, (std::vector<std::string>{"built:awake", "built:enable"}));
}

TEST_F(LifeCycleTest, DestroyIsDeferredToTheEndOfTheFrame) {
  test::Harness h;
  auto& go = h.Create("go");
  auto& p = go.AddComponent<LifeProbe>();
  p.tag = "p";
  Ref<GameObject> ref(go);
  Destroy(go);
  // Until the frame ends the object still exists and can be used through references. Code that
  // must not touch a dying object has to ask IsDestroyed.
  EXPECT_TRUE(ref);
  EXPECT_TRUE(go.IsDestroyed());
  h.Step();
  EXPECT_FALSE(ref);
  EXPECT_EQ(events.back(), "p:destroy");
  // Marked before the step, the component gets no update in its last frame.
  EXPECT_EQ(std::count(events.begin(), events.end(), "p:update"), 0);
}

TEST_F(LifeCycleTest, DeactivatingAParentDisablesTheSubtree) {
  test::Harness h;
  auto& parent = h.Create("parent");
  auto& child = h.Create("child", &parent.transform());
  child.AddComponent<LifeProbe>().tag = "c";
  h.Step();
  // Drops the calls from the set-up, so the list below shows only what deactivating the parent
  // causes.
  events.clear();
  parent.SetActive(false);
  h.Step();
  // One call and no update after it, although the child itself was never switched off.
  EXPECT_EQ(events, (std::vector<std::string>{"c:disable"}));
  // The flag says whether inactive objects are searched too. The child counts as inactive because
  // its parent is.
  EXPECT_TRUE(parent.GetComponentsInChildren<LifeProbe>(false).empty());
  EXPECT_EQ(parent.GetComponentsInChildren<LifeProbe>(true).size(), 1u);
}

// ---- trace ---------------------------------------------------------------------

TEST(TraceTest, EveryLineCarriesItsFrameAndTheMillisecondsSinceStart) {
  test::Harness h;
  std::vector<nlohmann::ordered_json> lines;
  h.engine.trace().SetListener([&](const nlohmann::ordered_json& j) { lines.push_back(j); });
  // Sent before any step, so that a trace line written ahead of the first frame is covered as
  // well.
  h.engine.trace().Emit("first");
  h.Step(3);
  h.engine.trace().Emit("second", {{"value", 2}});
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[1]["f"], 3);
  EXPECT_EQ(lines[1]["value"], 2);
  ASSERT_TRUE(lines[0]["ms"].is_number() && lines[1]["ms"].is_number());
  EXPECT_GT(lines[0]["ms"].get<double>(), 0.0);
  // Equal times are allowed: three quick steps may take less time than the clock can show.
  EXPECT_GE(lines[1]["ms"].get<double>(), lines[0]["ms"].get<double>());
}

// ---- scenes -------------------------------------------------------------------

TEST(SceneTest, SingleLoadReplacesAddedScenesButKeepsDontDestroyOnLoad) {
  test::Harness h;
  std::vector<std::string> trace;
  h.engine.trace().SetListener([&](const nlohmann::ordered_json& j) {
    // Reads the name of each trace line, so this listener fits only as long as the events sent
    // here all carry one.
    trace.push_back(j["ev"].get<std::string>() + ":" + j["name"].get<std::string>());
  });
  auto& sm = h.engine.scenes();
  // Registering stores the function that fills the scene and creates nothing yet; the objects
  // appear when the scene is loaded.
  sm.Register("Main", [](Scene& s) { GameObject::CreateIn(s, "main_root"); });
  sm.Register("Popup", [](Scene& s) { GameObject::CreateIn(s, "popup_root"); });
  sm.Register("Stage", [](Scene& s) { GameObject::CreateIn(s, "stage_root"); });

  auto& manager = h.Create("@GameManager");
  // Takes the object out of the harness's own scene, which loading Main removes. Otherwise it
  // would go down with it.
  sm.DontDestroyOnLoad(manager);
  Ref<GameObject> managerRef(manager);

  sm.LoadScene("Main");
  sm.LoadSceneAdditive("Popup");
  EXPECT_EQ(sm.scenes().size(), 1u) << "loads complete at the end of the frame";
  h.Step();
  ASSERT_EQ(sm.scenes().size(), 2u);
  EXPECT_EQ(sm.scenes()[0]->name(), "Main");
  EXPECT_EQ(sm.scenes()[1]->name(), "Popup");
  // Watches an object inside the added scene, to show that a single load destroys the contents and
  // does not just drop the scene from the list.
  Ref<GameObject> popupRoot(sm.GetSceneByName("Popup")->Find("popup_root"));

  sm.LoadScene("Stage");
  h.Step();
  ASSERT_EQ(sm.scenes().size(), 1u);
  EXPECT_EQ(sm.scenes()[0]->name(), "Stage");
  EXPECT_FALSE(popupRoot);
  EXPECT_TRUE(managerRef);
  EXPECT_EQ(sm.FindByPath("@GameManager"), &manager);
  // Old scenes go before the new one is reported, and the last one added goes first: Popup before
  // Main. The first entry is the harness's own scene.
  EXPECT_EQ(trace, (std::vector<std::string>{"scene.remove:Test", "scene.load:Main", "scene.add:Popup",
                                             "scene.remove:Popup", "scene.remove:Main", "scene.load:Stage"}));
}

TEST(SceneTest, FindByPathPrefersTopmostSceneAndActiveObjects) {
  test::Harness h;
  auto& sm = h.engine.scenes();
  sm.Register("A", [](Scene& s) { GameObject::Create("btn", &GameObject::CreateIn(s, "frame").transform()); });
  sm.Register("B", [](Scene& s) { GameObject::Create("btn", &GameObject::CreateIn(s, "frame").transform()); });
  // Loads at once and not at the end of the frame, so the objects can be looked up without a step.
  // B is loaded last and so lies on top.
  sm.LoadSceneNow("A", LoadMode::Additive);
  sm.LoadSceneNow("B", LoadMode::Additive);
  GameObject* inB = sm.GetSceneByName("B")->Find("frame/btn");
  GameObject* inA = sm.GetSceneByName("A")->Find("frame/btn");
  EXPECT_EQ(sm.FindByPath("frame/btn"), inB);
  EXPECT_EQ(sm.FindByPath("A:frame/btn"), inA);
  inB->SetActive(false);
  // An active object in a lower scene wins over an inactive one above it.
  EXPECT_EQ(sm.FindByPath("frame/btn"), inA);
  // A path that names a scene is searched only there. With no scene C there is no answer, though
  // other scenes have the same path.
  EXPECT_EQ(sm.FindByPath("C:frame/btn"), nullptr);
}

// Kinds for the searches by type: an interface implemented by a component
// that derives from another, so a lookup must cross from one base to the other.
struct Pressable {
  virtual ~Pressable() = default;
  virtual int Press() = 0;
};
struct Lamp : Component {
  const char* TypeName() const override { return "Lamp"; }
};
// Pressable has no tie to Component, so its part of the object lies at another address. Getting
// there from a Component pointer needs a real cast, and reinterpreting the pointer would call the
// wrong functions.
struct Switch : Lamp, Pressable {
  int Press() override { return 7; }
  const char* TypeName() const override { return "Switch"; }
};

TEST(SceneTest, FindObjectAndFindComponentSearchEveryLoadedSceneInOrder) {
  test::Harness h;
  auto& sm = h.engine.scenes();
  auto& frame = h.Create("frame");
  auto& sleeping = h.Create("sleeping", &frame.transform());
  auto& lamp = sleeping.AddComponent<Lamp>();
  sleeping.SetActive(false);
  // Created before its twin of the same name, so that creation order and search order differ and
  // the lookup below can tell them apart.
  auto& kept = GameObject::CreateIn(sm.dontDestroyOnLoadScene(), "kept");
  auto& sw = kept.AddComponent<Switch>();
  auto& twin = h.Create("kept");

  EXPECT_EQ(sm.FindObject("sleeping"), &sleeping);  // inactive objects are found by name
  EXPECT_EQ(sm.FindObject("kept"), &twin);          // the loaded scene before DontDestroyOnLoad
  EXPECT_EQ(sm.FindObject("nobody"), nullptr);
  EXPECT_EQ(sm.FindComponent<Lamp>(), &lamp);
  EXPECT_EQ(sm.FindComponent<Lamp>(false), &sw);  // the inactive one is skipped
  // A Switch is a Lamp too, so both are found, the loaded scene first and then the one kept across
  // loads.
  EXPECT_EQ(sm.FindComponents<Lamp>(), (std::vector<Lamp*>{&lamp, &sw}));
  ASSERT_EQ(sm.FindComponent<Pressable>(), static_cast<Pressable*>(&sw));
  EXPECT_EQ(sm.FindComponent<Pressable>()->Press(), 7);

  // Destruction happens at the end of the frame and no step follows, so both are still in memory
  // here. The searches have to pass over them by their mark.
  Destroy(twin);
  // Only the component goes; the object it sits on stays and becomes the answer for "kept".
  Destroy(sw);
  EXPECT_EQ(sm.FindObject("kept"), &kept);  // being destroyed is as good as gone
  EXPECT_EQ(sm.FindComponent<Pressable>(), nullptr);
}

// The cast remembers its answers in a table, so a wrong first answer would stay wrong.
// dynamic_cast serves as the measure in both rounds, and a null pointer must give null.
TEST(ComponentCastTest, AnswersAsDynamicCastForEveryPairOfTypes) {
  test::Harness h;
  auto& go = h.Create("go");
  Component* lamp = &go.AddComponent<Lamp>();
  Component* sw = &go.AddComponent<Switch>();
  // Asked twice: once to learn the answer, once from the table.
  for (int round = 0; round < 2; ++round) {
    EXPECT_EQ(ComponentCast<Lamp>(lamp), dynamic_cast<Lamp*>(lamp));
    EXPECT_EQ(ComponentCast<Switch>(lamp), nullptr);
    EXPECT_EQ(ComponentCast<Pressable>(lamp), nullptr);
    EXPECT_EQ(ComponentCast<Switch>(sw), dynamic_cast<Switch*>(sw));
    EXPECT_EQ(ComponentCast<Pressable>(sw), dynamic_cast<Pressable*>(sw));
    EXPECT_EQ(ComponentCast<Pressable>(static_cast<Component*>(nullptr)), nullptr);
    EXPECT_EQ(go.GetComponent<Pressable>(), dynamic_cast<Pressable*>(sw));
  }
  EXPECT_EQ(lamp->typeIndex(), Component::TypeIndexOf(typeid(Lamp)));
  // The index belongs to the exact type. A Switch is a Lamp, yet has an index of its own, so
  // comparing indices cannot replace the cast.
  EXPECT_NE(lamp->typeIndex(), sw->typeIndex());
}

TEST(LayersTest, FindLayerIsQuietAndNameToLayerNamesTheUnknown) {
  test::Harness h;
  test::LogCapture log;
  EXPECT_EQ(Layers::FindLayer("Default"), 0);
  EXPECT_EQ(Layers::FindLayer(""), -1);
  EXPECT_EQ(Layers::FindLayer("NoSuchLayer"), -1);
  // Checked before NameToLayer is called, so it proves that the three lookups above wrote nothing,
  // even for the unknown name.
  EXPECT_TRUE(log.lines.empty());
  EXPECT_EQ(Layers::NameToLayer("NoSuchLayer"), -1);
  EXPECT_TRUE(log.Contains("NoSuchLayer"));
}

TEST(SceneTest, UnknownSceneIsLoggedAndIgnored) {
  test::Harness h;
  test::LogCapture log;
  h.engine.scenes().LoadScene("Nowhere");
  h.Step();
  EXPECT_TRUE(log.Contains("Nowhere"));
  // A load that fails must leave the current scene in place, or a misspelled name would empty the
  // game.
  EXPECT_EQ(h.engine.scenes().scenes().size(), 1u);
}

}  // namespace

// ---- typed references ------------------------------------------------------------

namespace {
/// An interface that components implement, as the game's controllers do.
class Greeter {
 public:
  virtual ~Greeter() = default;
  virtual int Greet() const = 0;
};
// The interface is the second base, so a Greeter pointer differs from the Component pointer to the
// same object. The Ref tests depend on this difference.
class GreeterComponent : public Component, public Greeter {
 public:
  const char* TypeName() const override { return "GreeterComponent"; }
  int Greet() const override { return 7; }
};
class PlainComponent : public Component {
 public:
  const char* TypeName() const override { return "PlainComponent"; }
};
/// Implements the interface without being an engine object: nothing to watch.
class LooseGreeter : public Greeter {
 public:
  int Greet() const override { return 1; }
};
}  // namespace

TEST(RefTest, AnInterfaceRefDiesWithTheComponentThatImplementsIt) {
  test::Harness h;
  auto& go = h.Create("go");
  auto& greeter = go.AddComponent<GreeterComponent>();
  // The Ref gets only the interface pointer and must find the engine object behind it to learn of
  // its death.
  Ref<Greeter> ref(static_cast<Greeter*>(&greeter));
  ASSERT_TRUE(ref);
  EXPECT_EQ(ref->Greet(), 7);
  Destroy(go);
  // Destroy only marks the object. The Ref turns empty once the frame has ended and the object is
  // really gone.
  h.Step();
  EXPECT_FALSE(ref);
  EXPECT_EQ(ref.Get(), nullptr);
}

TEST(RefTest, AsConvertsOnlyToWhatTheTargetIs) {
  test::Harness h;
  auto& go = h.Create("go");
  Ref<Component> greeter(&go.AddComponent<GreeterComponent>());
  Ref<Component> plain(&go.AddComponent<PlainComponent>());
  EXPECT_EQ(greeter.As<Greeter>()->Greet(), 7);
  EXPECT_FALSE(plain.As<Greeter>()) << "a component that does not implement the interface gives an empty Ref";
  EXPECT_EQ(greeter.As<Greeter>().As<Component>(), greeter) << "and back to the component";
  // Made while the target is alive. It must empty by itself later, with no help from the Ref it
  // was converted from.
  Ref<Greeter> kept = greeter.As<Greeter>();
  Destroy(go);
  h.Step();
  EXPECT_FALSE(kept);
  EXPECT_FALSE(greeter.As<Greeter>()) << "a dead target converts to nothing";
}

TEST(RefTest, AnInterfaceNotImplementedByAnEngineObjectIsNotHeld) {
  LooseGreeter loose;
  Ref<Greeter> ref(&loose);
  EXPECT_FALSE(ref) << "its life cannot be watched, so the Ref stays empty";
}

TEST(RefTest, ATransformRefLivesAsLongAsItsGameObject) {
  test::Harness h;
  auto& parent = h.Create("parent");
  auto& child = h.Create("child", &parent.transform());
  Ref<Transform> ref(child.transform());
  ASSERT_TRUE(ref);
  // The Ref leads to the child's own transform and not to a copy, so the change shows on the
  // child.
  ref->SetLocalPosition({1, 2, 0});
  EXPECT_EQ(child.transform().localPosition().x, 1);
  EXPECT_EQ(&ref->gameObject(), &child);
  Destroy(parent);
  h.Step();
  EXPECT_FALSE(ref) << "destroying the parent destroys the child and so its transform";
}

TEST(RandomTest, AWrittenStateRestoresTheSameSequence) {
  engine::Random a;
  a.Seed(77);
  // Moves the generator away from its seed, so the saved text must hold the current position; the
  // seed alone would give other numbers.
  for (int i = 0; i < 5; ++i) a.Value();
  const std::string state = a.State();
  std::vector<int> first;
  for (int i = 0; i < 8; ++i) first.push_back(a.Range(0, 1000));
  engine::Random b;
  ASSERT_TRUE(b.SetState(state));
  for (int i = 0; i < 8; ++i) EXPECT_EQ(b.Range(0, 1000), first[size_t(i)]) << i;
  // Text that is not a state leaves the generator as it was.
  engine::Random c;
  const std::string before = c.State();
  for (const char* bad : {"", "1 2 3", "x", "1 2 3 junk"}) EXPECT_FALSE(c.SetState(bad)) << bad;
  // A complete state with one more number after it. The reader must look at the whole text before
  // it accepts anything.
  EXPECT_FALSE(c.SetState(state + " 5"));
  // Some of the bad texts begin with valid numbers, so this fails if SetState stores values while
  // it is still reading.
  EXPECT_EQ(c.State(), before);
}

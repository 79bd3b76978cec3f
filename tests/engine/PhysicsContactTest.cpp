// Contact and trigger callbacks of the physics bridge: order, both sides,
// the body's object, contact points, and exits when a collider goes away.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "TestHarness.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Rigidbody2D.h"

using namespace engine;

namespace {

using Log = std::vector<std::string>;

// Writes "<object>:<event>:<other object>" for every callback it receives.
class Recorder : public Component {
 public:
  // Record points this at the fixture's log. Write uses it without a check, so a Recorder has to
  // be attached through Record before the first step.
  Log* log = nullptr;
  // Copies of the collisions, kept so that a test can look at contact points and normals after the
  // stepping is over.
  std::vector<Collision2D> enters;
  void OnCollisionEnter2D(const Collision2D& c) override {
    enters.push_back(c);
    Write("CollisionEnter", *c.gameObject);
  }
  void OnCollisionStay2D(const Collision2D& c) override { Write("CollisionStay", *c.gameObject); }
  void OnCollisionExit2D(const Collision2D& c) override { Write("CollisionExit", *c.gameObject); }
  void OnTriggerEnter2D(Collider2D& o) override { Write("TriggerEnter", o.gameObject()); }
  void OnTriggerStay2D(Collider2D& o) override { Write("TriggerStay", o.gameObject()); }
  void OnTriggerExit2D(Collider2D& o) override { Write("TriggerExit", o.gameObject()); }

 private:
  // The receiver's own name comes first, because EventsOf picks out an object's lines by that
  // prefix.
  void Write(const char* what, GameObject& other) {
    log->push_back(gameObject().name() + ":" + what + ":" + other.name());
  }
};

// All recorders of a test write to one log, so the order of the lines is the order of the
// callbacks across objects. Count checks exact numbers, EventsOf the sequence one object saw.
class PhysicsContactTest : public ::testing::Test {
 protected:
  // Declared before physics, whose initialiser already uses the engine inside it.
  test::Harness h;
  PhysicsSystem& physics = h.engine.AddSystem(std::make_unique<PhysicsSystem>());
  Log log;

  Recorder& Record(GameObject& go) {
    auto& r = go.AddComponent<Recorder>();
    r.log = &log;
    return r;
  }
  // Static boxes get a Rigidbody2D too, so a collision with one has a body to report.
  GameObject& Box(const char* name, Vec2 at, Vec2 size, RigidbodyType2D type) {
    GameObject& go = h.Create(name);
    go.transform().SetPosition({at.x, at.y, 0});
    go.AddComponent<Rigidbody2D>().SetBodyType(type);
    go.AddComponent<BoxCollider2D>().size = size;
    return go;
  }
  /// The events of one object, in order, with runs of Stay counted.
  std::vector<std::string> EventsOf(const std::string& name) const {
    std::vector<std::string> out;
    // The colon belongs to the prefix: with "Ball" alone, the lines of "BallShape" would match as
    // well.
    for (auto& l : log)
      if (l.rfind(name + ":", 0) == 0) {
        std::string e = l.substr(name.size() + 1);
        // Only neighbouring Stay lines are folded. A doubled Enter or Exit remains in the list and
        // makes the comparison fail.
        if (!out.empty() && out.back() == e && e.find("Stay") != std::string::npos) continue;
        out.push_back(e);
      }
    return out;
  }
  int Count(const std::string& line) const { return int(std::count(log.begin(), log.end(), line)); }
};

}  // namespace

TEST_F(PhysicsContactTest, SensorReportsEnterStayExitInOrderToBothSidesAndToTheBodysObject) {
  GameObject& area = h.Create("Area");
  auto& areaCol = area.AddComponent<BoxCollider2D>();
  areaCol.size = {2, 2};
  areaCol.isTrigger = true;
  Record(area);
  // The ball's collider sits on a child of its body's object.
  GameObject& ball = h.Create("Ball");
  // The area spans y -1 to 1 and the ball's lowest point is at 2.75, so it starts outside and the
  // enter happens during the run.
  ball.transform().SetPosition({0, 3, 0});
  ball.AddComponent<Rigidbody2D>();
  Record(ball);
  GameObject& shape = h.Create("BallShape", &ball.transform());
  shape.AddComponent<CircleCollider2D>().radius = 0.25f;
  Record(shape);

  h.Step(120);  // falls through the area
  // The area is told about the child that carries the collider, not about "Ball", which owns the
  // body.
  const std::vector<std::string> areaSeen = {"TriggerEnter:BallShape", "TriggerStay:BallShape",
                                             "TriggerExit:BallShape"};
  const std::vector<std::string> ballSeen = {"TriggerEnter:Area", "TriggerStay:Area", "TriggerExit:Area"};
  EXPECT_EQ(EventsOf("Area"), areaSeen);
  EXPECT_EQ(EventsOf("BallShape"), ballSeen);
  EXPECT_EQ(EventsOf("Ball"), ballSeen);
  // Stay once per step while inside, the same number on each side.
  int stays = Count("Area:TriggerStay:BallShape");
  // EventsOf hides how often Stay came, so the numbers are compared here from the raw log.
  EXPECT_GT(stays, 3);
  EXPECT_EQ(Count("BallShape:TriggerStay:Area"), stays);
  EXPECT_EQ(Count("Ball:TriggerStay:Area"), stays);
  EXPECT_LT(ball.transform().position().y, -2.f);  // a trigger does not hold it up
}

// The box's right face starts at x = 0.25, 1.75 short of the wall. At 5 units per second it
// arrives after 0.35 s, about 21 steps of 1/60 s, well within the 40 below.
TEST_F(PhysicsContactTest, FirstContactPointOfASideHitLiesOnTheSide) {
  GameObject& wall = Box("Wall", {2.5f, 0}, {1, 4}, RigidbodyType2D::Static);  // left face at x = 2
  GameObject& box = Box("Box", {0, 0.1f}, {0.5f, 0.5f}, RigidbodyType2D::Dynamic);
  // Without gravity the box keeps y = 0.1 up to the hit, which the range for p.y relies on.
  box.GetComponent<Rigidbody2D>()->SetGravityScale(0);
  box.GetComponent<Rigidbody2D>()->SetVelocity({5, 0});
  Recorder& boxRec = Record(box);
  Recorder& wallRec = Record(wall);
  h.Step(40);
  // Exactly one enter on each side. The assertion also guards the indexing with [0] below.
  ASSERT_EQ(boxRec.enters.size(), 1u);
  ASSERT_EQ(wallRec.enters.size(), 1u);
  const Collision2D& hit = boxRec.enters[0];
  EXPECT_EQ(hit.gameObject, &wall);
  // Seen from the box, gameObject and rigidbody are the wall's, while otherCollider is the box's
  // own collider.
  EXPECT_EQ(hit.otherCollider, box.GetComponent<BoxCollider2D>());
  EXPECT_EQ(hit.rigidbody, wall.GetComponent<Rigidbody2D>());
  ASSERT_GT(hit.contactCount(), 0);
  Vec2 p = hit.GetContact(0).point;
  EXPECT_NEAR(p.x, 2.f, 0.02f);
  // Half the box height is 0.25, plus 0.01 of slack: the point has to lie between y = -0.16 and
  // 0.36.
  EXPECT_GE(p.y, 0.1f - 0.26f);
  EXPECT_LE(p.y, 0.1f + 0.26f);
  EXPECT_NEAR(hit.GetContact(0).normal.x, -1.f, 1e-3f);  // away from the wall, towards the box
  // Each side gets the normal pointing towards itself, so the wall sees the opposite sign for the
  // same point.
  EXPECT_NEAR(wallRec.enters[0].GetContact(0).normal.x, 1.f, 1e-3f);
  EXPECT_NEAR(wallRec.enters[0].GetContact(0).point.x, 2.f, 0.02f);
}

TEST_F(PhysicsContactTest, TouchingColliderGoingAwayReportsExit) {
  enum class How { DisableCollider, DeactivateObject, DestroyObject, DestroyNow, DisableBody };
  struct Case {
    const char* what;
    How how;
    // The floor hears the exit in every case. The box hears it only while its object is still
    // alive and active.
    bool boxHearsExit;
  } cases[] = {
      {"collider disabled", How::DisableCollider, true},    {"object deactivated", How::DeactivateObject, false},
      {"object destroyed", How::DestroyObject, false},      {"object destroyed at once", How::DestroyNow, false},
      {"body no longer simulated", How::DisableBody, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The cases share one fixture and reuse the names "Floor" and "Box", so old lines would add to
    // the counts.
    log.clear();
    GameObject& floor = Box("Floor", {0, 0}, {4, 0.5f}, RigidbodyType2D::Static);
    // The box starts 0.1 above the floor's top at 0.25, so it has to fall before the enter is
    // reported.
    GameObject& box = Box("Box", {0, 0.6f}, {0.5f, 0.5f}, RigidbodyType2D::Dynamic);
    Record(floor);
    Record(box);
    h.Step(30);
    ASSERT_EQ(Count("Floor:CollisionEnter:Box"), 1);
    ASSERT_EQ(Count("Box:CollisionEnter:Floor"), 1);
    switch (c.how) {
      case How::DisableCollider:
        box.GetComponent<BoxCollider2D>()->SetEnabled(false);
        break;
      case How::DeactivateObject:
        box.SetActive(false);
        break;
      case How::DestroyObject:
        Destroy(box);
        break;
      case How::DestroyNow:
        // From here on the box reference is dead. The checks below only search the log for names.
        DestroyImmediate(box);
        EXPECT_EQ(Count("Floor:CollisionExit:Box"), 1);  // told while the box still existed
        break;
      case How::DisableBody:
        box.GetComponent<Rigidbody2D>()->SetSimulated(false);
        break;
    }
    // Taken after the change and before the next steps, so a late Stay would show as a difference.
    int staysBefore = Count("Floor:CollisionStay:Box");
    h.Step(3);
    EXPECT_EQ(Count("Floor:CollisionExit:Box"), 1);
    EXPECT_EQ(Count("Box:CollisionExit:Floor"), c.boxHearsExit ? 1 : 0);
    EXPECT_EQ(Count("Floor:CollisionStay:Box"), staysBefore);  // nothing after the exit
    // Both sides must have had the same number of stays. If the floor logged 20, the box has 20
    // plus its single enter, which is 21; a second enter would break the sum.
    EXPECT_EQ(Count("Box:CollisionStay:Floor") + Count("Box:CollisionEnter:Floor"),
              Count("Floor:CollisionStay:Box") + 1);
    // Boxes already destroyed by the case must not be destroyed again; the others still stand in
    // the way of the next case.
    if (c.how != How::DestroyObject && c.how != How::DestroyNow) DestroyImmediate(box);
    DestroyImmediate(floor);
    h.Step();
  }
}

TEST_F(PhysicsContactTest, CallbacksMayDestroyAndDeactivateWithoutStaleEvents) {
  // A floor that switches the first box off on contact and destroys the second.
  class Killer : public Component {
   public:
    void OnCollisionEnter2D(const Collision2D& c) override {
      if (c.gameObject->name() == "A")
        c.gameObject->SetActive(false);
      else
        Destroy(*c.gameObject);
    }
  };
  GameObject& floor = Box("Floor", {0, 0}, {6, 0.5f}, RigidbodyType2D::Static);
  // Attached before the floor's Recorder, so the other object is switched off or destroyed before
  // that recorder gets the same callback.
  floor.AddComponent<Killer>();
  GameObject& a = Box("A", {-1, 0.6f}, {0.5f, 0.5f}, RigidbodyType2D::Dynamic);
  GameObject& b = Box("B", {1, 0.6f}, {0.5f, 0.5f}, RigidbodyType2D::Dynamic);
  Record(a);
  Record(b);
  Record(floor);
  h.Step(30);
  // A is only inactive and can still be read through its reference. B is destroyed, so it is
  // looked up by name instead.
  EXPECT_FALSE(a.activeSelf());
  EXPECT_EQ(h.scene().Find("B"), nullptr);
  // Each box heard only its enter (the floor's handler ran first and took it away).
  for (const char* name : {"A", "B"}) {
    std::vector<std::string> seen = EventsOf(name);
    // An empty list passes too, as the box may be taken away before its own side is told. An exit
    // or stay after the enter would make two entries.
    EXPECT_LE(seen.size(), 1u) << name;
  }
  EXPECT_EQ(Count("Floor:CollisionExit:A"), 1);
  EXPECT_EQ(Count("Floor:CollisionExit:B"), 1);
  (void)b;
}

TEST_F(PhysicsContactTest, ResizingATouchingColliderKeepsTheContact) {
  GameObject& floor = Box("Floor", {0, 0}, {4, 0.5f}, RigidbodyType2D::Kinematic);
  GameObject& box = Box("Box", {0, 0.6f}, {0.5f, 0.5f}, RigidbodyType2D::Dynamic);
  Record(floor);
  // Lets the box land first, so that the contact exists before the size starts to change.
  h.Step(30);
  auto* col = floor.GetComponent<BoxCollider2D>();
  for (int i = 0; i < 60; ++i) {
    // Grows the floor from 4 to 4.6 in 60 small changes, each seen by a step of its own. If a
    // change dropped and remade the contact, further enters and exits would appear.
    col->size.x += 0.01f;
    h.Step();
  }
  EXPECT_EQ(Count("Floor:CollisionEnter:Box"), 1);
  EXPECT_EQ(Count("Floor:CollisionExit:Box"), 0);
  // Shows that the contact is still there, and not merely that its exit went unreported.
  EXPECT_TRUE(col->IsTouching(*box.GetComponent<BoxCollider2D>()));
}

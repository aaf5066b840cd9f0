// The draggable family's shared base, on the members built so far and on two small
// fixture members that stand for the others: one with a drop and a circle collider (as
// the ingredient, the tool and the colour are), one whose home is local and which steps
// with the frame (as the brush and the gardening objects do).
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/physics.h"
#include "game/chore/draggable_object.h"
#include "tests/harness.h"

namespace {

using eng::Vec3;

// Overrides the collider choice because the Ingredient has a circle collider and no box. Supplying
// a drop flag as well lets it be dropped, not just returned.
class FixtureDropMember : public evc::DraggableObject {
 public:
  bool left = false;
  bool dropped = false;
  // Gives the test a public way to start the drop.
  void Drop() { BeginDrop(); }
  static void Describe(eng::TypeInfo<FixtureDropMember>& t) { t.Inherit<evc::DraggableObject>(); }

 protected:
  // Returned by reference, so the base works directly on the flag that each member keeps under its
  // own name.
  bool& ReturnFlag() override { return left; }
  bool* DropFlag() override { return &dropped; }
  eng::Collider2D* TakeCollider() override {
    return gameObject().GetComponent<eng::CircleCollider2D>();
  }
};

// Leaves the collider and the drop flag to the base, and changes only the space its home is kept
// in and the clock that moves it.
class FixtureLocalFrameMember : public evc::DraggableObject {
 public:
  bool left = false;
  static void Describe(eng::TypeInfo<FixtureLocalFrameMember>& t) {
    t.Inherit<evc::DraggableObject>();
  }

 protected:
  bool& ReturnFlag() override { return left; }
  Space HomeSpace() const override { return Space::Local; }
  bool StepsEveryFrame() const override { return true; }
};

// The Brush sits under a Shelf at (2, 1, 0), so its local home (1, -1, 0) is (3, 0, 0) in the
// world and mixing up the two spaces shows at once.
constexpr char kTable[] = R"({
  "name": "DraggableFixture",
  "objects": [
    {"name": "Main Camera", "tag": "MainCamera", "position": [0, 0, -10],
     "components": [{"type": "Camera", "orthographicSize": 12}]},
    {"name": "Ingredient", "position": [-5, 2, 1], "scale": 2, "components": [
      {"type": "SpriteRenderer"}, {"type": "CircleCollider2D"}, {"type": "FixtureDropMember"}]},
    {"name": "Shelf", "position": [2, 1, 0], "children": [
      {"name": "Brush", "position": [1, -1, 0], "components": [
        {"type": "SpriteRenderer"}, {"type": "BoxCollider2D"}, {"type": "FixtureLocalFrameMember"}]}]},
    {"name": "Sponge", "position": [-3, -3, 2], "components": [
      {"type": "SpriteRenderer"}, {"type": "BoxCollider2D"}, {"type": "CleanerObject"}]},
    {"name": "Bottle", "position": [4, -3], "components": [
      {"type": "SpriteRenderer"}, {"type": "BoxCollider2D"}, {"type": "CleaningObject"}]}
  ]
})";

constexpr float kStep = 0.02f;  // frames as long as the physics step: one step a frame

class DraggableTest : public ::testing::Test {
 protected:
  void SetUp() override {
    static bool registered = [] {
      eng::Registry::Global().Add<FixtureDropMember>("FixtureDropMember");
      eng::Registry::Global().Add<FixtureLocalFrameMember>("FixtureLocalFrameMember");
      return true;
    }();
    (void)registered;
    ASSERT_TRUE(h.LoadFixture(kTable));
    Step();
  }
  void Step(int n = 1) { h.Step(n, kStep); }
  // Looks the component up by its base type, so one helper serves all four members. The name must
  // belong to an object in kTable that carries one, as the result is dereferenced directly.
  evc::DraggableObject& Member(const std::string& name) {
    return *h.Find(name)->GetComponent<evc::DraggableObject>();
  }
  // Takes the member, carries it to `world` under the finger and lets it go there.
  void CarryAndLeave(evc::DraggableObject& m, Vec3 world) {
    // Take comes before the frame so that the frame carries the object to the finger. Leave
    // follows with no further step, so callers count the glide's frames from zero.
    m.Take();
    h.Down(h.WorldToScreen(world));
    Step();
    h.Up(h.WorldToScreen(world));
    m.Leave();
  }
  evc_test::Harness h;
};

TEST_F(DraggableTest, LeaveAlwaysTakesOneSecondAtConstantSpeed) {
  struct Case {
    const char* member;
    float distance;
  };
  // Every member runs twice, so the second run also shows that a finished glide leaves it ready
  // for another.
  const Case cases[] = {{"Ingredient", 0.1f}, {"Ingredient", 12}, {"Brush", 0.1f},  {"Brush", 12},
                        {"Sponge", 0.1f},     {"Sponge", 12},     {"Bottle", 0.1f}, {"Bottle", 12}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.member) + " from " + std::to_string(c.distance));
    evc::DraggableObject& m = Member(c.member);
    eng::GameObject& o = m.gameObject();
    const Vec3 homeLocal = o.localPosition();
    const Vec3 home = o.position();
    // (0.6, -0.8) has length 1, so the offset in the plane is exactly the distance: 12 gives (7.2,
    // -9.6). The z is 0 because that is where carrying puts the object.
    const Vec3 from{home.x + c.distance * 0.6f, home.y - c.distance * 0.8f, 0};
    CarryAndLeave(m, from);
    EXPECT_NEAR(Distance(o.position(), from), 0, 1e-3) << "let go under the finger";
    // These 49 frames cover 0.98 s; the single step after the loop completes the second.
    for (int i = 1; i < 50; ++i) {
      Step();
      // Halfway in time is halfway in space, whatever the distance.
      if (i == 25) {
        Vec3 mid = eng::Lerp(from, home, 0.5f);
        EXPECT_NEAR(o.position().x, mid.x, 1e-3 * c.distance + 1e-4);
        EXPECT_NEAR(o.position().y, mid.y, 1e-3 * c.distance + 1e-4);
      }
    }
    EXPECT_GT(Distance(o.position(), home), 0) << "one step short of a second";
    Step();
    EXPECT_EQ(o.localPosition(), homeLocal) << "exactly home after a second";
    EXPECT_EQ(m.lerpTimer, 0);
    // Further frames show that the glide has really stopped and does not start over.
    Step(10);
    EXPECT_EQ(o.localPosition(), homeLocal);
  }
}

TEST_F(DraggableTest, TakeAndLeaveSwitchTheMembersOwnCollider) {
  struct Case {
    const char* member;
    bool circle;
  };
  for (const Case& c : {Case{"Ingredient", true}, Case{"Sponge", false}, Case{"Brush", false}}) {
    SCOPED_TRACE(c.member);
    eng::GameObject& o = *h.Find(c.member);
    eng::Collider2D* collider =
        c.circle ? static_cast<eng::Collider2D*>(o.GetComponent<eng::CircleCollider2D>())
                 : o.GetComponent<eng::BoxCollider2D>();
    evc::DraggableObject& m = Member(c.member);
    m.Take();
    EXPECT_FALSE(collider->enabled());
    EXPECT_TRUE(m.isTaken);
    m.Leave();
    EXPECT_TRUE(collider->enabled());
    EXPECT_FALSE(m.isTaken);
  }
}

TEST_F(DraggableTest, LeaveWithoutTakeGlidesFromWhereItStands) {
  evc::DraggableObject& m = Member("Sponge");
  eng::GameObject& o = m.gameObject();
  // Moved without Take, so the glide must start from the position read at Leave. Halfway, x is (3
  // - 3) / 2 = 0 and z is (5 + 2) / 2 = 3.5, so depth glides too.
  o.SetPosition({3, 3, 5});
  m.Leave();
  Step(25);
  EXPECT_NEAR(o.position().x, 0, 1e-3);
  EXPECT_NEAR(o.position().z, 3.5f, 1e-3);
  Step(25);
  EXPECT_EQ(o.position(), (Vec3{-3, -3, 2}));
}

TEST_F(DraggableTest, ALocalHomeIsKeptUnderItsParentAndCarryingIsInTheWorld) {
  evc::DraggableObject& m = Member("Brush");
  EXPECT_EQ(m.endPos, (Vec3{1, -1, 0})) << "the home is local";
  CarryAndLeave(m, {-4, 4, 0});
  EXPECT_NEAR(m.gameObject().position().x, -4, 1e-3) << "carried in world coordinates";
  // World x of -4 less the Shelf's 2 gives -6.
  EXPECT_NEAR(m.startPos.x, -6, 1e-3) << "the glide starts in local coordinates";
  // It moves with the frame: at 0.01 s frames with no physics step at all it still glides.
  h.scene().SetFixedStep(1);
  // Called on the harness directly because the fixture's Step always uses kStep. Half a second
  // passes here, too short for the 1 s physics step, and local x reaches (-6 + 1) / 2 = -2.5.
  h.Step(50, 0.01f);
  EXPECT_NEAR(m.gameObject().localPosition().x, -2.5f, 1e-3);
  h.Step(50, 0.01f);
  EXPECT_EQ(m.gameObject().localPosition(), (Vec3{1, -1, 0}));
}

TEST_F(DraggableTest, DropShrinksAndSpinsFasterThenTheObjectIsGone) {
  auto& m = static_cast<FixtureDropMember&>(Member("Ingredient"));
  eng::GameObject* o = &m.gameObject();
  m.Take();
  m.Drop();
  EXPECT_FALSE(m.isTaken);
  // Unlike Leave, a drop clears isTaken without giving the collider back, so the shrinking object
  // cannot be pressed.
  EXPECT_FALSE(o->GetComponent<eng::CircleCollider2D>()->enabled()) << "the collider stays off";
  float angle = o->localEulerAngles().z, lastTurn = 0;
  for (int i = 1; i < 50; ++i) {
    Step();
    // Stops the test before the borrowed pointer is read, should the object vanish early.
    ASSERT_NE(h.Find("Ingredient"), nullptr);
    // The scale starts at 2 and falls evenly: 1 after 25 frames, 0.04 after 49.
    EXPECT_NEAR(o->localScale().x, 2 * (1 - i * kStep), 1e-3);
    float turn = o->localEulerAngles().z - angle;
    angle = o->localEulerAngles().z;
    EXPECT_GT(turn, lastTurn) << "the spin speeds up";
    lastTurn = turn;
  }
  // The 50th frame ends the second and destroys the object, so from here it may only be looked up
  // by name and no longer reached through the pointer.
  Step();
  EXPECT_EQ(h.Find("Ingredient"), nullptr);
}

}  // namespace

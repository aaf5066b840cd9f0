#include "engine/physics.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "engine/component.h"
#include "engine/registry.h"
#include "engine/resources.h"
#include "engine/scene.h"
#include "engine/tween.h"
#include "tests/engine/bare_engine.h"

namespace {

using eng::BoxCollider2D;
using eng::CircleCollider2D;
using eng::Collider2D;
using eng::GameObject;
using eng::PolygonCollider2D;
using eng::Rigidbody2D;
using eng::Vec2;
using eng::Vec3;

// The scene's physics step is 0.02 s; a frame of that length runs exactly one step.
constexpr float kStep = 0.02f;

// Notes every trigger and collision notice its object gets as "trigger:OTHER" or
// "collision:OTHER", OTHER being the name of the other collider's object.
class Listener : public eng::Component {
 public:
  // The note is written before the callback runs, so a callback that looks at heard already finds
  // the current notice counted in it.
  void OnTriggerEnter2D(Collider2D& other) override {
    heard.push_back("trigger:" + other.gameObject().name());
    if (onTrigger) onTrigger(other);
  }
  void OnCollisionEnter2D(Collider2D& other) override {
    heard.push_back("collision:" + other.gameObject().name());
  }
  // Hands over the notes and leaves the list empty, so the next Take reports only what was heard
  // since this one. Tests rely on this to tell a repeated notice from an old one.
  std::vector<std::string> Take() { return std::exchange(heard, {}); }

  std::vector<std::string> heard;
  std::function<void(Collider2D&)> onTrigger;
};

class PhysicsTest : public ::testing::Test {
 protected:
  eng::Scene& scene() { return bare_.scene(); }
  eng::Physics2D& physics() { return scene().physics(); }
  eng::Log& log() { return bare_.log(); }

  // The position is set after the parent is given and is meant in world coordinates, so a child
  // lands at the given point wherever its parent stands. That is why tests pass the same kind of
  // coordinates for children and for free objects.
  GameObject* Object(const std::string& name, Vec2 at, GameObject* parent = nullptr) {
    GameObject* o = scene().CreateObject(name, parent);
    o->SetPosition({at.x, at.y, 0});
    return o;
  }
  // The size is set after the component is added, so the collider exists for a moment with its
  // default size; no step runs in between. The same holds for the radius in Circle.
  BoxCollider2D* Box(const std::string& name, Vec2 at, Vec2 size, GameObject* parent = nullptr) {
    auto* box = Object(name, at, parent)->AddComponent<BoxCollider2D>();
    box->size = size;
    return box;
  }
  CircleCollider2D* Circle(const std::string& name, Vec2 at, float radius) {
    auto* circle = Object(name, at)->AddComponent<CircleCollider2D>();
    circle->radius = radius;
    return circle;
  }
  // Frames of one physics step each, with everything else a frame does.
  void Steps(int n = 1) {
    for (int i = 0; i < n; ++i) bare_.Frame(kStep);
  }
  // An empty string means that nothing was hit, so objects in these tests need names that are not
  // empty. The default mask leaves out the ignore-raycast layer; pass eng::kAllLayers to find
  // objects there as well.
  std::string HitName(Vec2 p, uint32_t mask = eng::kDefaultRaycastLayers) {
    Collider2D* c = physics().PointTest(p, mask);
    return c ? c->gameObject().name() : "";
  }
  // Keeps the order in which the query returns its colliders. The tests compare whole lists, so
  // that order is part of what they check.
  std::vector<std::string> CircleNames(Vec2 center, float radius, uint32_t mask = eng::kAllLayers) {
    std::vector<std::string> names;
    for (Collider2D* c : physics().OverlapCircleAll(center, radius, mask))
      names.push_back(c->gameObject().name());
    return names;
  }

  evc_test::BareEngine bare_;
};

// --- the point test ---

TEST_F(PhysicsTest, PointTestSkipsWhatTheGameCannotTouch) {
  struct Case {
    const char* what;
    std::function<void(BoxCollider2D&)> change;
    uint32_t mask;
    bool found;
  };
  // The point asked for, (0.5, 0.5), lies well inside the 2 x 2 box in every case, so only the
  // state or the layer can make the answer differ. The last case switches off and on with no step
  // in between: the collider must be found again at once.
  const std::vector<Case> cases = {
      {"enabled, default layer", [](BoxCollider2D&) {}, eng::kDefaultRaycastLayers, true},
      {"collider switched off", [](BoxCollider2D& c) { c.SetEnabled(false); },
       eng::kDefaultRaycastLayers, false},
      {"object hidden", [](BoxCollider2D& c) { c.gameObject().SetActive(false); },
       eng::kDefaultRaycastLayers, false},
      {"parent hidden", [](BoxCollider2D& c) { c.gameObject().parent()->SetActive(false); },
       eng::kDefaultRaycastLayers, false},
      {"on layer 2", [](BoxCollider2D& c) { c.gameObject().SetLayer(eng::kIgnoreRaycastLayer); },
       eng::kDefaultRaycastLayers, false},
      {"on layer 2, asked for every layer",
       [](BoxCollider2D& c) { c.gameObject().SetLayer(eng::kIgnoreRaycastLayer); }, eng::kAllLayers,
       true},
      {"layer outside the mask", [](BoxCollider2D& c) { c.gameObject().SetLayer(8); },
       eng::LayerMask(9), false},
      {"switched off and on again",
       [](BoxCollider2D& c) {
         c.SetEnabled(false);
         c.SetEnabled(true);
       },
       eng::kDefaultRaycastLayers, true},
  };
  for (const Case& c : cases) {
    // The box hangs under a holder of its own so that a case can hide the parent while the box
    // itself stays active.
    GameObject* holder = Object(std::string("holder ") + c.what, {0, 0});
    BoxCollider2D* box = Box(c.what, {0, 0}, {2, 2}, holder);
    c.change(*box);
    EXPECT_EQ(HitName({0.5f, 0.5f}, c.mask), c.found ? c.what : "") << c.what;
    // Destroying the holder takes effect in the frame that follows, so a step must run before the
    // next case puts its box on the same spot; otherwise the old box could still answer.
    scene().Destroy(holder);
    Steps();
  }
}

TEST_F(PhysicsTest, PointTestFindsWhatLiesUnderASwitchedOffCollider) {
  Box("table", {0, 0}, {6, 2});
  BoxCollider2D* sponge = Box("sponge", {0, 0}, {1, 1});
  EXPECT_EQ(HitName({0, 0}), "sponge");
  sponge->SetEnabled(false);  // carried: the test must report what is under it
  EXPECT_EQ(HitName({0, 0}), "table");
  sponge->SetEnabled(true);
  EXPECT_EQ(HitName({0, 0}), "sponge");
}

// Each case builds one shape at the origin and probes points just inside and just outside its
// edges. Every probe is asked twice, through the scene-wide point test and through the collider's
// own OverlapPoint, so the two must agree on offset, size, scale and rotation.
TEST_F(PhysicsTest, PointTestFindsShapesByOffsetSizeScaleAndRotation) {
  struct Probe {
    Vec2 at;
    bool inside;
  };
  struct Case {
    const char* what;
    std::function<Collider2D*(GameObject&)> make;
    std::vector<Probe> probes;
  };
  auto box = [](Vec2 size, Vec2 offset = {}) {
    return [size, offset](GameObject& o) -> Collider2D* {
      auto* b = o.AddComponent<BoxCollider2D>();
      b->size = size;
      b->offset = offset;
      return b;
    };
  };
  auto circle = [](float radius, Vec2 offset = {}) {
    return [radius, offset](GameObject& o) -> Collider2D* {
      auto* c = o.AddComponent<CircleCollider2D>();
      c->radius = radius;
      c->offset = offset;
      return c;
    };
  };
  auto triangle = [](GameObject& o) -> Collider2D* {
    auto* p = o.AddComponent<PolygonCollider2D>();
    p->points = {{0, 0}, {2, 0}, {0, 2}};
    return p;
  };
  // Wraps another maker: the transform is changed first and the collider is added to the already
  // scaled object. Makers are held by value because the returned lambda outlives this call.
  auto scaled = [](Vec3 scale, std::function<Collider2D*(GameObject&)> make) {
    return [scale, make](GameObject& o) {
      o.SetLocalScale(scale);
      return make(o);
    };
  };
  auto turned = [](float degrees, std::function<Collider2D*(GameObject&)> make) {
    return [degrees, make](GameObject& o) {
      o.SetEulerAngles({0, 0, degrees});
      return make(o);
    };
  };
  // Worked numbers for the less obvious rows. Box offset with scale 2: the centre moves to x = 2
  // and the half width becomes 1, so it covers 1 to 3; 2.9 is in, 0.9 and 3.1 are out. The 4 x 0.5
  // box turned by 90 degrees reaches 2 up but only 0.25 sideways. The circle of 0.5 scaled by (2,
  // 1) gets radius 1 in all directions: (0, 0.95) is in, and (0.75, 0.75), at distance 1.06, is
  // out.
  const std::vector<Case> cases = {
      {"box by size", box({2, 1}), {{{0.9f, 0}, true}, {{0, 0.6f}, false}, {{1.1f, 0}, false}}},
      {"box by offset", box({1, 1}, {1, 0}), {{{1.4f, 0}, true}, {{-0.1f, 0}, false}}},
      {"box by scale", scaled({3, 1, 1}, box({1, 1})), {{{1.4f, 0}, true}, {{0, 0.6f}, false}}},
      {"box offset grows with scale",
       scaled({2, 2, 1}, box({1, 1}, {1, 0})),
       {{{2.9f, 0}, true}, {{0.9f, 0}, false}, {{3.1f, 0}, false}}},
      {"box flipped",
       scaled({-1, 1, 1}, box({1, 1}, {1, 0})),
       {{{-1.4f, 0}, true}, {{1, 0}, false}}},
      {"box turned", turned(90, box({4, 0.5f})), {{{0, 1.9f}, true}, {{1.9f, 0}, false}}},
      {"box turned with offset",
       turned(90, box({1, 1}, {2, 0})),
       {{{0, 2}, true}, {{2, 0}, false}}},
      {"circle by radius", circle(1), {{{0, 0.95f}, true}, {{0.75f, 0.75f}, false}}},
      {"circle by offset", circle(0.5f, {0, 1}), {{{0, 1.4f}, true}, {{0, -0.1f}, false}}},
      {"circle sized by the larger scale",
       scaled({2, 1, 1}, circle(0.5f)),
       {{{0, 0.95f}, true}, {{0.75f, 0.75f}, false}}},
      {"polygon", triangle, {{{0.5f, 0.5f}, true}, {{1.2f, 1.2f}, false}, {{-0.1f, 0.5f}, false}}},
      {"polygon flipped",
       scaled({-1, 1, 1}, triangle),
       {{{-0.5f, 0.5f}, true}, {{0.5f, 0.5f}, false}}},
  };
  for (const Case& c : cases) {
    GameObject* o = Object(c.what, {0, 0});
    Collider2D* collider = c.make(*o);
    for (const Probe& p : c.probes) {
      SCOPED_TRACE(std::string(c.what) + " at " + std::to_string(p.at.x) + "," +
                   std::to_string(p.at.y));
      EXPECT_EQ(HitName(p.at), p.inside ? c.what : "");
      EXPECT_EQ(collider->OverlapPoint(p.at), p.inside);
    }
    // Hidden so that it cannot answer for the next shape, which is built on the same spot.
    o->SetActive(false);
  }
}

TEST_F(PhysicsTest, PointTestPrefersWhatIsDrawnOnTop) {
  // The room covers all three probe points, so it would be a valid answer to each; it may win only
  // at (4, 4), where nothing else lies. The dirt is its child and counts as drawn over it.
  BoxCollider2D* room = Box("room", {0, 0}, {10, 10});
  Box("dirt", {1, 1}, {1, 1}, &room->gameObject());
  // Of two siblings the later one wins, whatever order their colliders came in.
  GameObject* earlier = Object("earlier", {-1, -1});
  GameObject* later = Object("later", {-1, -1});
  later->AddComponent<BoxCollider2D>();
  earlier->AddComponent<BoxCollider2D>();
  EXPECT_EQ(HitName({1, 1}), "dirt");
  EXPECT_EQ(HitName({-1, -1}), "later");
  EXPECT_EQ(HitName({4, 4}), "room");
}

// No step runs after the first one, so every later answer must come from the transform and fields
// as they are at the moment of the query.
TEST_F(PhysicsTest, QueriesSeeChangesMadeSinceTheLastStep) {
  BoxCollider2D* bed = Box("bed", {0, 0}, {1, 1});
  Steps();
  bed->gameObject().SetPosition({5, 0, 0});
  EXPECT_EQ(HitName({5, 0}), "bed");
  EXPECT_EQ(HitName({0, 0}), "");

  // Size, offset and scale changed by code take effect without Refresh.
  bed->size = {4, 1};
  EXPECT_EQ(HitName({6.8f, 0}), "bed");
  bed->offset = {0, 3};
  EXPECT_EQ(HitName({6.8f, 3}), "bed");
  EXPECT_EQ(HitName({6.8f, 0}), "");
  // The scale shrinks the offset as well as the size: the centre goes from (5, 3) to (5, 1.5) and
  // the half width from 2 to 1. The bed then covers x from 4 to 6, so 5.9 is in and 6.8 is out.
  bed->gameObject().SetLocalScale({0.5f, 0.5f, 1});
  EXPECT_EQ(HitName({5.9f, 1.5f}), "bed");
  EXPECT_EQ(HitName({6.8f, 1.5f}), "");
  EXPECT_TRUE(bed->OverlapPoint({5.9f, 1.5f}));

  // Scaled to nothing it has no shape, and gets one back when it grows.
  bed->gameObject().SetLocalScale({0, 0, 1});
  EXPECT_EQ(HitName({5.9f, 1.5f}), "");
  bed->gameObject().SetLocalScale({1, 1, 1});
  EXPECT_EQ(HitName({5, 3}), "bed");
}

// --- circle overlaps ---

TEST_F(PhysicsTest, OverlapCircleCountsByDistanceAndLayer) {
  // Circles of radius 0.5 one unit apart: a (layer 0), b (layer 8), c (layer 2), d (off).
  Circle("a", {0, 0}, 0.5f);
  Circle("b", {1, 0}, 0.5f)->gameObject().SetLayer(8);
  Circle("c", {2, 0}, 0.5f)->gameObject().SetLayer(eng::kIgnoreRaycastLayer);
  Circle("d", {3, 0}, 0.5f)->SetEnabled(false);
  struct Case {
    float radius;
    uint32_t mask;
    std::vector<std::string> names;
  };
  // A circle counts as soon as its edge is reached, not its centre: b at distance 1 with radius
  // 0.5 is met from 0.5 on, hence nothing at 0.45 and a hit at 0.55; c is met from 1.5 on. Radius
  // 5 would reach d too, but it is switched off. An empty mask and a negative radius both give an
  // empty list.
  const std::vector<Case> cases = {
      {0.1f, eng::kAllLayers, {"a"}},
      {0.45f, eng::kAllLayers, {"a"}},
      {0.55f, eng::kAllLayers, {"a", "b"}},
      {1.6f, eng::kAllLayers, {"a", "b", "c"}},
      {5, eng::kAllLayers, {"a", "b", "c"}},
      {5, eng::LayerMask(8), {"b"}},
      {5, eng::kDefaultRaycastLayers, {"a", "b"}},
      {5, 0, {}},
      {-1, eng::kAllLayers, {}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(CircleNames({0, 0}, c.radius, c.mask), c.names)
        << "radius " << c.radius << " mask " << c.mask;
}

// --- trigger notices ---

class TriggerTest : public PhysicsTest {
 protected:
  // A 2 x 2 trigger area at the origin and a round mover 5 units away, both with listeners and
  // neither with a Rigidbody2D. They start apart, so the first notice comes from a move made by
  // the test itself.
  TriggerTest() {
    BoxCollider2D* area = Box("area", {0, 0}, {2, 2});
    area->isTrigger = true;
    areaHears = area->gameObject().AddComponent<Listener>();
    mover = Circle("mover", {5, 0}, 0.25f);
    moverHears = mover->gameObject().AddComponent<Listener>();
  }
  void MoveTo(Vec2 p) { mover->gameObject().SetPosition({p.x, p.y, 0}); }

  Listener* areaHears;
  Listener* moverHears;
  CircleCollider2D* mover;
};

TEST_F(TriggerTest, ObjectMovedByItsTransformEntersOncePerVisit) {
  using V = std::vector<std::string>;
  // Steps run before anything moves, to show that merely being created is not a visit.
  Steps(2);
  EXPECT_EQ(areaHears->Take(), V{});
  MoveTo({0.5f, 0});
  Steps();
  EXPECT_EQ(areaHears->Take(), V{"trigger:mover"});
  EXPECT_EQ(moverHears->Take(), V{"trigger:area"});
  MoveTo({-0.5f, 0.5f});  // moving about inside says nothing more
  Steps(5);
  EXPECT_EQ(areaHears->Take(), V{});
  EXPECT_EQ(moverHears->Take(), V{});
  // The step taken outside is what ends the visit. Moving out and back in before a single step
  // would leave physics nothing to notice.
  MoveTo({5, 0});
  Steps();
  MoveTo({0, 0});
  Steps();
  EXPECT_EQ(areaHears->Take(), V{"trigger:mover"});
  EXPECT_EQ(moverHears->Take(), V{"trigger:area"});
}

// A round thing against a square area, turned or not: it enters only where the shapes
// themselves meet, also where their boxes overlap at a corner and they do not.
TEST_F(TriggerTest, ARoundThingEntersASquareAreaWhereTheyTouch) {
  struct Case {
    float turn;  // the area's, in degrees
    Vec2 at;     // the mover's (radius 0.25; the area is 2 x 2 about the origin)
    bool enters;
  };
  // The mover enters when its centre is less than 0.25 from the square. Unturned, at (1.15, 1.15)
  // the corner is 0.21 away and they touch; at (1.2, 1.2) it is 0.28 away, although the bounding
  // boxes still overlap. Turned by 45 degrees the corner points along x and reaches 1.41, so 1.6
  // touches and 1.7 does not. Along the diagonal the side lies at 1: (0.85, 0.85) is 1.20 from the
  // origin and touches, (0.9, 0.9) is 1.27 away and misses.
  const std::vector<Case> cases = {
      {0, {1.2f, 0}, true},      {0, {1.3f, 0}, false},      {0, {1.15f, 1.15f}, true},
      {0, {1.2f, 1.2f}, false},  {0, {0, 0}, true},          {45, {1.6f, 0}, true},
      {45, {1.7f, 0}, false},    {45, {0.85f, 0.85f}, true}, {45, {0.9f, 0.9f}, false},
      {45, {-0.85f, 0.85f}, true}, {30, {0, -1.4f}, true},    {30, {0, -1.5f}, false},
  };
  GameObject& area = *scene().Find("area");
  for (const Case& c : cases) {
    // The mover leaves and a step runs before the area is turned, so that every case starts as a
    // new visit. The Take drops anything still noted from before.
    MoveTo({5, 0});
    Steps();
    areaHears->Take();
    area.SetEulerAngles({0, 0, c.turn});
    MoveTo(c.at);
    Steps();
    EXPECT_EQ(areaHears->Take().size(), c.enters ? 1u : 0u)
        << "turned " << c.turn << " at " << c.at.x << ", " << c.at.y;
  }
}

// A round thing crept past a row of areas of every shape, a little each step as a slow
// tween moves it: each area is entered once, in the very step the circle test (Box2D's own
// answer) first finds the two touching, however long the thing stays near the area.
TEST_F(PhysicsTest, ACreeperEntersEachAreaInTheStepTheCircleTestFirstFindsIt) {
  constexpr float kY = 20, kRadius = 0.3f, kCreep = 0.013f;
  std::vector<Collider2D*> areas;
  auto* round = Object("round", {1, kY})->AddComponent<CircleCollider2D>();
  round->radius = 0.5f;
  areas.push_back(round);
  areas.push_back(Box("square", {4, kY + 0.2f}, {1, 0.6f}));
  BoxCollider2D* turned = Box("turned", {7, kY - 0.3f}, {0.8f, 0.8f});
  turned->gameObject().SetEulerAngles({0, 0, 45});
  areas.push_back(turned);
  auto* wedge = Object("wedge", {10, kY})->AddComponent<PolygonCollider2D>();
  wedge->points = {{-0.6f, -0.5f}, {0.6f, -0.5f}, {-0.6f, 0.4f}};
  areas.push_back(wedge);
  // Two areas side by side, the second overlapping the first.
  areas.push_back(Box("left", {13, kY}, {1, 1}));
  areas.push_back(Box("right", {13.7f, kY + 0.4f}, {1, 1}));
  for (Collider2D* area : areas) area->isTrigger = true;
  GameObject* creeper = Object("creeper", {-1, kY});
  creeper->AddComponent<CircleCollider2D>()->radius = kRadius;
  auto* hears = creeper->AddComponent<Listener>();
  Steps();

  std::vector<std::string> expected, seen;
  for (int i = 1; creeper->position().x < 16; ++i) {
    Vec3 at{-1 + kCreep * static_cast<float>(i), kY, 0};
    creeper->SetPosition(at);
    Steps();
    for (const std::string& name : CircleNames({at.x, at.y}, kRadius)) {
      if (name == "creeper" ||
          std::find(expected.begin(), expected.end(), "trigger:" + name) != expected.end())
        continue;
      expected.push_back("trigger:" + name);
    }
    for (const std::string& heard : hears->Take()) seen.push_back(heard);
    ASSERT_EQ(seen, expected) << "step " << i << " at " << at.x;
  }
  EXPECT_EQ(seen.size(), areas.size());
}

TEST_F(TriggerTest, TweenCarriesAnObjectIntoTheArea) {
  // 40 steps make 0.8 s, longer than the tween's 0.5 s, so the mover arrives and then rests
  // inside. One notice for the whole trip shows that gliding through the area and stopping in it
  // count as a single visit.
  scene().tweens().MoveTo(mover->gameObject(), {0, 0, 0}, 0.5f).Linear();
  Steps(40);
  EXPECT_EQ(areaHears->Take(), std::vector<std::string>{"trigger:mover"});
  EXPECT_EQ(moverHears->Take(), std::vector<std::string>{"trigger:area"});
}

// Physics looks again only at what moved or changed since the last step: each of these
// ways of coming together without the still object's transform being set must be told.
TEST_F(PhysicsTest, AnAreaThatMovesOrGrowsOverAStillObjectIsEntered) {
  using V = std::vector<std::string>;
  struct Case {
    const char* what;
    std::function<void(BoxCollider2D& area, float y)> change;
  };
  // All four changes bring the area over a circle standing 5 units to its right. Growing to width
  // 11 gives a half width of 5.5, which reaches past x = 5; the offset moves the shape while the
  // object stays; the parent carries the area, whose own local position does not change.
  const Case cases[] = {
      {"the area glides onto it",
       [](BoxCollider2D& a, float y) {
         a.gameObject().SetPosition({5, y, 0});
       }},
      {"the area grows over it",
       [](BoxCollider2D& a, float) {
         a.size = {11, 2};
       }},
      {"the area's offset reaches it",
       [](BoxCollider2D& a, float) {
         a.offset = {5, 0};
       }},
      {"the area's parent carries it there",
       [](BoxCollider2D& a, float y) {
         a.gameObject().parent()->SetPosition({5, y, 0});
       }},
  };
  float y = 0;
  for (const Case& c : cases) {
    y += 10;  // each case far from the others
    // The arm stands exactly where the area does, so moving the arm to x = 5 puts the area there
    // too.
    GameObject* arm = Object("arm", {0, y});
    BoxCollider2D* area = Box("area", {0, y}, {2, 2}, arm);
    area->isTrigger = true;
    auto* areaHears = area->gameObject().AddComponent<Listener>();
    auto* stillHears = Circle("still", {5, y}, 0.25f)->gameObject().AddComponent<Listener>();
    // These steps let both colliders settle as unmoved, so that the notice afterwards can only
    // come from the change to the area.
    Steps(2);
    c.change(*area, y);
    Steps();
    EXPECT_EQ(areaHears->Take(), V{"trigger:still"}) << c.what;
    EXPECT_EQ(stillHears->Take(), V{"trigger:area"}) << c.what;
    // Staying together says nothing more.
    Steps(3);
    EXPECT_EQ(areaHears->Take(), V{}) << c.what;
  }
}

// Areas that stand still keep their boxes from step to step: an area that moved, grew,
// turned or came while only areas changed is found where it is now by what moves next.
TEST_F(PhysicsTest, AnObjectMovingLaterFindsTheAreaWhereItIsNow) {
  using V = std::vector<std::string>;
  struct Case {
    const char* what;
    std::function<void(BoxCollider2D& area, float y)> change;
    float x;  // where the object then goes
  };
  const Case cases[] = {
      {"the area moved",
       [](BoxCollider2D& a, float y) {
         a.gameObject().SetPosition({10, y, 0});
       },
       10},
      {"the area grew",
       [](BoxCollider2D& a, float) {
         a.size = {12, 2};
       },
       5.5f},
      {"the area turned",
       [](BoxCollider2D& a, float) {
         a.gameObject().SetEulerAngles({0, 0, 45});
       },
       1.6f},
      {"another area came",
       [this](BoxCollider2D&, float y) {
         Box("area", {10, y}, {2, 2})->isTrigger = true;
       },
       10},
  };
  float y = 0;
  for (const Case& c : cases) {
    y += 10;  // each case far from the others
    BoxCollider2D* area = Box("area", {0, y}, {2, 2});
    area->isTrigger = true;
    GameObject& mover = Circle("mover", {20, y}, 0.25f)->gameObject();
    auto* moverHears = mover.AddComponent<Listener>();
    Steps();
    mover.SetPosition({21, y, 0});
    Steps();
    c.change(*area, y);
    Steps();
    EXPECT_EQ(moverHears->Take(), V{}) << c.what;
    mover.SetPosition({c.x, y, 0});
    Steps();
    EXPECT_EQ(moverHears->Take(), V{"trigger:area"}) << c.what;
  }
}

// Objects that creep, a little each step as a slow tween moves them (less than the tenth
// of a unit by which Box2D's broadphase lets a shape move before it files it anew), are
// met where they are: an area is entered in the very step the shapes first touch, whichever
// of the two creeps, and the point test, the circle test and OverlapPoint find them there.
TEST_F(PhysicsTest, ObjectsThatCreepAreMetWhereTheyAre) {
  using V = std::vector<std::string>;
  constexpr float kCreep = 0.03f;
  struct Case {
    const char* what;
    bool areaCreeps;
  };
  const Case cases[] = {{"a thing creeps into an area", false},
                        {"an area creeps over a thing", true}};
  float y = 0;
  for (const Case& c : cases) {
    y += 10;
    // The thing's right edge at 0.5, the area's left edge 2.005 further.
    BoxCollider2D* thing = Box("thing", {0, y}, {1, 1});
    BoxCollider2D* area = Box("area", {3.005f, y}, {1, 1});
    area->isTrigger = true;
    auto* thingHears = thing->gameObject().AddComponent<Listener>();
    Steps();
    GameObject& creeper = c.areaCreeps ? area->gameObject() : thing->gameObject();
    const float from = creeper.position().x, way = c.areaCreeps ? -kCreep : kCreep;
    int entered = 0;
    for (int i = 1; i <= 80 && !entered; ++i) {
      creeper.SetPosition({from + way * static_cast<float>(i), y, 0});
      Steps();
      if (thingHears->Take() == V{"trigger:area"}) entered = i;
    }
    EXPECT_EQ(entered, 67) << c.what << ": 67 steps of 0.03 close the gap of 2.005";
    // Crept a little further, and found there by every query, at its trailing edge.
    for (int i = 0; i < 3; ++i) {
      creeper.SetPosition({creeper.position().x + way, y, 0});
      Steps();
    }
    Collider2D& crept = c.areaCreeps ? static_cast<Collider2D&>(*area) : *thing;
    const float back = c.areaCreeps ? 1.0f : -1.0f;  // away from the other
    const float inside = creeper.position().x + back * 0.49f,
                outside = creeper.position().x + back * 0.51f,
                beyond = creeper.position().x + back * 0.54f;
    const V name{creeper.name()};
    EXPECT_TRUE(crept.OverlapPoint({inside, y})) << c.what;
    EXPECT_FALSE(crept.OverlapPoint({outside, y})) << c.what;
    EXPECT_EQ(HitName({inside, y + 0.4f}), name[0]) << c.what;
    EXPECT_EQ(HitName({outside, y + 0.4f}), "") << c.what;
    EXPECT_EQ(CircleNames({beyond, y - 0.4f}, 0.025f), V{}) << c.what;
    EXPECT_EQ(CircleNames({beyond, y - 0.4f}, 0.045f), name) << c.what;
  }
}

// A floor that crept up while nothing fell is where a ball dropped afterwards lands.
TEST_F(PhysicsTest, ABallLandsOnAFloorWhereItCrept) {
  BoxCollider2D* floor = Box("floor", {0, 0}, {10, 1});
  Steps();
  for (int i = 1; i <= 15; ++i) {
    floor->gameObject().SetPosition({0, 0.03f * static_cast<float>(i), 0});
    Steps();
  }
  CircleCollider2D* ball = Circle("ball", {0, 3}, 0.5f);
  ball->gameObject().AddComponent<Rigidbody2D>();
  Steps(100);
  EXPECT_NEAR(ball->gameObject().position().y, 0.45f + 0.5f + 0.5f, 0.02f)
      << "on the floor's top, 0.45 up";
}

TEST_F(TriggerTest, AChildDoesNotTriggerItsOwnParent) {
  // The part lies wholly inside the area, so only the parent link keeps the notice away. Once that
  // link is cut, the same overlap must be reported in the next step although nothing has moved:
  // both objects stand at the origin.
  BoxCollider2D* part = Box("part", {0, 0}, {0.5f, 0.5f}, &areaHears->gameObject());
  Steps(2);
  EXPECT_EQ(areaHears->Take(), std::vector<std::string>{});
  part->gameObject().SetParent(nullptr);
  Steps();
  EXPECT_EQ(areaHears->Take(), std::vector<std::string>{"trigger:part"});
}

TEST_F(TriggerTest, RemovingAColliderMidOverlapForgetsThePair) {
  using V = std::vector<std::string>;
  MoveTo({0, 0});
  Steps();
  EXPECT_EQ(areaHears->Take(), V{"trigger:mover"});
  // The object is fetched before its collider is destroyed, because mover must not be used after
  // that. Only the component goes; the object and its listener stay.
  GameObject& o = mover->gameObject();
  scene().Destroy(mover);
  Steps(2);
  EXPECT_EQ(physics().ColliderCount(), 1u);
  EXPECT_EQ(areaHears->Take(), V{});
  // A new collider on the same spot is a new visitor.
  mover = o.AddComponent<CircleCollider2D>();
  Steps();
  EXPECT_EQ(areaHears->Take(), V{"trigger:mover"});
  // Switched off and on while inside: it enters again.
  mover->SetEnabled(false);
  // A step has to see the collider switched off, so that the pair is forgotten before it is
  // switched on again.
  Steps();
  mover->SetEnabled(true);
  Steps();
  EXPECT_EQ(areaHears->Take(), V{"trigger:mover"});
}

TEST_F(TriggerTest, NoticesSurviveWhatEarlierNoticesDo) {
  using V = std::vector<std::string>;
  // Both visitors will enter in the same step. Which one is told first is left open, so the checks
  // below work it out from the first note instead of assuming an order.
  CircleCollider2D* second = Circle("second", {6, 0}, 0.25f);
  Listener* secondHears = second->gameObject().AddComponent<Listener>();
  // The first visitor told hides itself; the area switches itself off after hearing two.
  areaHears->onTrigger = [&](Collider2D& other) {
    if (areaHears->heard.size() == 1) other.gameObject().SetActive(false);
    if (areaHears->heard.size() == 2) areaHears->GetComponent<BoxCollider2D>()->SetEnabled(false);
  };
  MoveTo({0, 0});
  second->gameObject().SetPosition({0.2f, 0, 0});
  Steps();
  std::vector<std::string> heard = areaHears->Take();
  ASSERT_EQ(heard.size(), 2u);
  // The hidden visitor heard nothing; the other one still hears of the area.
  const bool moverFirst = heard[0] == "trigger:mover";
  EXPECT_EQ((moverFirst ? moverHears : secondHears)->Take(), V{});
  EXPECT_EQ((moverFirst ? secondHears : moverHears)->Take(), V{"trigger:area"});

  // Destroying objects from a notice is safe too.
  areaHears->onTrigger = [&](Collider2D& other) { scene().Destroy(&other.gameObject()); };
  areaHears->GetComponent<BoxCollider2D>()->SetEnabled(true);
  Steps(3);
  EXPECT_EQ(areaHears->Take().size(), 1u);
  EXPECT_EQ(physics().ColliderCount(), 1u) << "only the area: the hidden visitor's collider is out";
}

// --- bodies ---

TEST_F(PhysicsTest, FallingBodyHitsTheFloorOnce) {
  BoxCollider2D* floor = Box("floor", {0, 0}, {10, 1});
  Listener* floorHears = floor->gameObject().AddComponent<Listener>();
  CircleCollider2D* ball = Circle("ball", {0, 3}, 0.5f);
  Listener* ballHears = ball->gameObject().AddComponent<Listener>();
  ball->gameObject().AddComponent<Rigidbody2D>();
  // 100 steps are 2 s, enough to fall the 2 units and come to rest. Resting keeps the two in
  // contact, and one note each shows that lasting contact is not reported again.
  Steps(100);
  EXPECT_EQ(floorHears->Take(), std::vector<std::string>{"collision:ball"});
  EXPECT_EQ(ballHears->Take(), std::vector<std::string>{"collision:floor"});
  // The floor's top is at 0.5 and the ball's radius is 0.5, so its centre rests at 1.
  EXPECT_NEAR(ball->gameObject().position().y, 1.0f, 0.05f) << "resting on the floor's top";
  EXPECT_EQ(HitName({0, 1}), "ball");
}

TEST_F(PhysicsTest, AddForcePushesByMassNotBySize) {
  struct Case {
    Vec2 size;
    float mass;
  };
  // The second crate has four times the area but the same mass, the third the same size but four
  // times the mass. After one step at force 10 the speeds should be 0.2, 0.2 and 0.05.
  const std::vector<Case> cases = {{{1, 1}, 1}, {{2, 2}, 1}, {{1, 1}, 4}};
  std::vector<Rigidbody2D*> bodies;
  float y = 0;
  for (const Case& c : cases) {
    BoxCollider2D* box = Box("crate", {0, y}, c.size);
    auto* body = box->gameObject().AddComponent<Rigidbody2D>();
    body->gravityScale = 0;
    body->mass = c.mass;
    bodies.push_back(body);
    // Far enough apart that the crates never touch, as contact would change their speeds.
    y += 5;
  }
  Steps();  // settings made after the body was added are picked up
  for (Rigidbody2D* body : bodies) body->AddForce({10, 0});
  Steps();
  for (size_t i = 0; i < cases.size(); ++i) {
    SCOPED_TRACE(i);
    float expected = 10 / cases[i].mass * kStep;
    EXPECT_NEAR(bodies[i]->velocity().x, expected, 1e-4f);
    EXPECT_GT(bodies[i]->gameObject().position().x, 0);
  }
  // A force lasts one step: the speed then stays.
  Steps(3);
  EXPECT_NEAR(bodies[0]->velocity().x, 10 * kStep, 1e-4f);
}

TEST_F(PhysicsTest, ABallKeepsItsSpeedAlongAWallAndBouncesByTheWallsBounciness) {
  // A ball without gravity thrown slantwise at a wall on its right, once at each kind of
  // wall: what it keeps of its speed into the wall, and of its speed along it.
  struct Case {
    float bounciness, friction;
    float vxAfter, vyAfter;  // of (5, 5) thrown in
    const char* why;
  };
  const Case cases[] = {
      {0, 0, 0, 5, "a dead wall stops the speed into it; the ball slides on up"},
      {1, 0, -5, 5, "a fully bouncy wall sends it back as fast as it came"},
      {0.5f, 0, -2.5f, 5, "half bouncy, half as fast back"},
  };
  float y = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    // The wall's near face is at x = 2.5, so the ball of radius 0.5 touches it at x = 2, after 0.4
    // s or 20 steps. The 40 steps run on well past that. In 0.8 s the ball climbs 4 units at most,
    // and the wall reaches 10 above the start, so it cannot slip over the top.
    BoxCollider2D* wall = Box("wall", {3, y}, {1, 20});
    wall->bounciness = c.bounciness;
    wall->friction = c.friction;
    wall->Refresh();
    CircleCollider2D* ball = Circle("ball", {0, y}, 0.5f);
    // Friction is taken away on both sides, so nothing slows the ball along the wall and the
    // upward speed must stay 5.
    ball->friction = 0;
    ball->Refresh();
    auto* body = ball->gameObject().AddComponent<Rigidbody2D>();
    body->gravityScale = 0;
    // This step picks up the gravityScale set after the body was added; the speed is given only
    // then, so it starts as exactly (5, 5).
    Steps();
    body->SetVelocity({5, 5});
    Steps(40);
    EXPECT_NEAR(body->velocity().x, c.vxAfter, 0.05f);
    EXPECT_NEAR(body->velocity().y, c.vyAfter, 0.05f);
    y += 100;
  }
}

TEST_F(PhysicsTest, BodyRemovedAndAddedAgain) {
  CircleCollider2D* ball = Circle("ball", {0, 10}, 0.5f);
  GameObject& o = ball->gameObject();
  auto* body = o.AddComponent<Rigidbody2D>();
  Steps(10);
  EXPECT_LT(o.position().y, 10);
  // Landed: the body goes at the end of the frame; the ball stays where it is then and
  // can still be found there.
  scene().Destroy(body);
  Steps();
  // The height is read only after the step that removes the body, since the ball may still fall
  // during that frame.
  float fallen = o.position().y;
  Steps(10);
  EXPECT_FLOAT_EQ(o.position().y, fallen);
  EXPECT_EQ(HitName({0, fallen}), "ball");
  // Loaded again: a new body, moved by code first, falls from there.
  o.SetPosition({3, 20, 0});
  body = o.AddComponent<Rigidbody2D>();
  Steps(5);
  EXPECT_LT(o.position().y, 20);
  EXPECT_NEAR(o.position().x, 3, 1e-4f);
  // Moved by code while falling: the body goes along.
  o.SetPosition({-3, 50, 0});
  Steps();
  EXPECT_NEAR(o.position().x, -3, 1e-4f);
  // One step of falling from rest covers only a few millimetres, so anything near 50 shows that
  // the body started from the new place and was not pulled back to the old one.
  EXPECT_GT(o.position().y, 49);
  // Made kinematic it keeps its speed but no longer falls faster.
  body->bodyType = Rigidbody2D::BodyType::Kinematic;
  // The change of type is picked up in this step, so the speed to compare with is read after it.
  Steps();
  float speed = body->velocity().y;
  Steps(5);
  EXPECT_FLOAT_EQ(body->velocity().y, speed);
}

TEST_F(PhysicsTest, CollidersOnABodyChildFollowWithoutPushing) {
  BoxCollider2D* crate = Box("crate", {0, 5}, {1, 1});
  Listener* crateHears = crate->gameObject().AddComponent<Listener>();
  auto* body = crate->gameObject().AddComponent<Rigidbody2D>();
  // The handle covers the crate completely. If the two were treated as separate solid things, they
  // would push each other apart and the crate would drift.
  Box("handle", {0, 5}, {1, 1}, &crate->gameObject());
  body->gravityScale = 0;
  Steps(10);
  EXPECT_NEAR(crate->gameObject().position().x, 0, 1e-5f) << "not pushed by its own child";
  EXPECT_NEAR(crate->gameObject().position().y, 5, 1e-5f);
  body->SetVelocity({0, -10});
  Steps(10);
  float y = crate->gameObject().position().y;
  // 10 steps at speed 10 are 0.2 s, so the crate goes down 2 units, from 5 to 3.
  EXPECT_NEAR(y, 3, 0.01f);
  // The point is inside both boxes, and the child is preferred over its parent. Had the handle
  // stayed behind at y = 5, it would reach down only to 4.5 and the crate would answer instead.
  EXPECT_EQ(HitName({0, y + 0.45f}), "handle") << "the child's collider moved with it";
  EXPECT_EQ(crateHears->Take(), std::vector<std::string>{});
}

TEST_F(PhysicsTest, ABodysChildTriggersInTheStepItArrives) {
  Listener* wallHears = Box("wall", {0, 0}, {1, 1})->gameObject().AddComponent<Listener>();
  GameObject* ball = Object("ball", {-1.5f, 0});
  auto* body = ball->AddComponent<Rigidbody2D>();
  body->gravityScale = 0;
  // The ball has no collider of its own. The sensor is a trigger, so the wall does not stop the
  // body, which can end the step right at the wall's centre.
  Box("sensor", {-1.5f, 0}, {0.5f, 0.5f}, ball)->isTrigger = true;
  body->SetVelocity({75, 0});  // 1.5 units in one step
  // The sensor starts clear of the wall, its right edge at -1.25 and the wall's left at -0.5. A
  // notice after a single step means that the child's new place was used in the same step that
  // moved the body.
  Steps();
  EXPECT_NEAR(ball->position().x, 0, 1e-4f);
  EXPECT_EQ(wallHears->Take(), std::vector<std::string>{"trigger:sensor"});
}

// --- scene data ---

TEST_F(PhysicsTest, ShapesThatCannotBeAreLoggedAndIgnored) {
  struct Case {
    const char* name;
    std::function<void(GameObject&)> make;
  };
  // The shapes are set before the first step. A negative size or radius must not be read as its
  // positive value: a 1 x 1 box or a circle of radius 1 would cover the probe at (0.1, 0.05).
  const std::vector<Case> cases = {
      {"two points",
       [](GameObject& o) {
         o.AddComponent<PolygonCollider2D>()->points = {{0, 0}, {1, 0}};
       }},
      {"nine points",
       [](GameObject& o) {
         o.AddComponent<PolygonCollider2D>()->points = std::vector<Vec2>(9, Vec2{0, 0});
       }},
      {"points on a line",
       [](GameObject& o) {
         o.AddComponent<PolygonCollider2D>()->points = {{0, 0}, {1, 1}, {2, 2}};
       }},
      {"negative size",
       [](GameObject& o) {
         o.AddComponent<BoxCollider2D>()->size = {-1, 1};
       }},
      {"negative radius", [](GameObject& o) { o.AddComponent<CircleCollider2D>()->radius = -1; }},
  };
  for (const Case& c : cases) {
    // Cleared for every case, so that an error logged for an earlier shape cannot pass for this
    // one's. The match also asks for the object's name, which is what leads a scene author to the
    // faulty shape.
    log().ClearLines();
    GameObject* o = Object(c.name, {0, 0});
    c.make(*o);
    Steps();
    EXPECT_EQ(HitName({0.1f, 0.05f}, eng::kAllLayers), "") << c.name;
    auto lines = log().Lines();
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [&](const std::string& l) {
      return l.rfind("error: ", 0) == 0 && l.find(c.name) != std::string::npos &&
             l.find("no shape") != std::string::npos;
    })) << c.name;
    // Hidden so that the bad shape takes no part in the cases that follow or in the last check.
    o->SetActive(false);
  }
  // The world goes on: a good collider still works.
  Box("good", {0, 0}, {1, 1});
  EXPECT_EQ(HitName({0, 0}), "good");
}

// A setting that is not a number makes no shape, and says so once: the same value found
// again at the next step is no change, so the shape is neither rebuilt nor reported again.
TEST_F(PhysicsTest, ASettingThatIsNotANumberIsReportedOnce) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  struct Case {
    const char* name;
    std::function<Collider2D*(GameObject&)> make;
  };
  const std::vector<Case> cases = {
      {"radius", [&](GameObject& o) -> Collider2D* {
         auto* c = o.AddComponent<CircleCollider2D>();
         c->radius = nan;
         return c;
       }},
      {"size", [&](GameObject& o) -> Collider2D* {
         auto* c = o.AddComponent<BoxCollider2D>();
         c->size = {1, nan};
         return c;
       }},
      {"offset", [&](GameObject& o) -> Collider2D* {
         auto* c = o.AddComponent<BoxCollider2D>();
         c->offset = {nan, 0};
         return c;
       }},
  };
  float x = 0;
  for (const Case& c : cases) {
    log().ClearLines();
    GameObject* o = Object(c.name, {x += 10, 0});
    Collider2D* collider = c.make(*o);
    Steps(5);
    auto lines = log().Lines();
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                            [&](const std::string& l) { return l.find(c.name) != std::string::npos; }),
              1)
        << c.name;
    EXPECT_EQ(HitName({x, 0}, eng::kAllLayers), "") << c.name;
    // Put right, it has its shape at once.
    collider->offset = {0, 0};
    if (auto* circle = dynamic_cast<CircleCollider2D*>(collider)) circle->radius = 0.5f;
    if (auto* box = dynamic_cast<BoxCollider2D*>(collider)) box->size = {1, 1};
    Steps();
    EXPECT_EQ(HitName({x, 0}, eng::kAllLayers), c.name) << c.name;
  }
}

// Reads scene-file values the way the loader does; no field here refers to other objects.
class PlainReader : public eng::FieldReader {
 public:
  explicit PlainReader(eng::Resources& r) : resources_(r) {}
  void Defer(std::function<void()> resolve) override { resolve(); }
  GameObject* ObjectAt(const std::string& path) override {
    throw eng::FieldError("no object " + path);
  }
  eng::Resources& resources() override { return resources_; }
  eng::Prefab TemplateNamed(const std::string& name) override { return {name, nullptr}; }

 private:
  eng::Resources& resources_;
};

TEST_F(PhysicsTest, SceneFilesSetEveryPhysicsField) {
  PlainReader reader(bare_.engine().resources);
  // Finds the field by its scene-file name in the component's type description and lets that
  // description convert the value. A component without a type, or a name that is not registered,
  // fails the assertion; this leaves only the lambda, so the test goes on to the next field.
  auto read = [&](eng::Component& c, const std::string& field, const nlohmann::json& value) {
    const eng::FieldDesc* f = c.type() ? c.type()->FindField(field) : nullptr;
    ASSERT_NE(f, nullptr) << field;
    f->read(c, value, reader);
  };
  GameObject* o = Object("slot", {0, 0});
  auto* box = o->AddComponent<BoxCollider2D>();
  read(*box, "isTrigger", true);
  read(*box, "offset", nlohmann::json::array({0.2, 0.25}));
  read(*box, "size", nlohmann::json::array({2.6, 1.3}));
  EXPECT_TRUE(box->isTrigger);
  EXPECT_EQ(box->offset, (Vec2{0.2f, 0.25f}));
  EXPECT_EQ(box->size, (Vec2{2.6f, 1.3f}));

  auto* circle = o->AddComponent<CircleCollider2D>();
  read(*circle, "offset", nlohmann::json::array({1, 2}));
  read(*circle, "radius", 0.69);
  // Whole numbers are given for float fields on purpose here and for mass below, as a scene file
  // may write 0 or 3 without a decimal point.
  read(*circle, "friction", 0);
  read(*circle, "bounciness", 1);
  EXPECT_EQ(circle->offset, (Vec2{1, 2}));
  EXPECT_FLOAT_EQ(circle->radius, 0.69f);
  EXPECT_FLOAT_EQ(circle->friction, 0);
  EXPECT_FLOAT_EQ(circle->bounciness, 1);

  auto* polygon = o->AddComponent<PolygonCollider2D>();
  read(*polygon, "points", nlohmann::json::parse("[[0,0],[1,0],[0,1]]"));
  EXPECT_EQ(polygon->points, (std::vector<Vec2>{{0, 0}, {1, 0}, {0, 1}}));

  auto* body = o->AddComponent<Rigidbody2D>();
  // The body type is stored as a number in scene files, and 1 must come out as Kinematic.
  read(*body, "bodyType", 1);
  read(*body, "gravityScale", 0.5);
  read(*body, "mass", 3);
  EXPECT_EQ(body->bodyType, Rigidbody2D::BodyType::Kinematic);
  EXPECT_FLOAT_EQ(body->gravityScale, 0.5f);
  EXPECT_FLOAT_EQ(body->mass, 3);
}

}  // namespace

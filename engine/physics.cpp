// The physics world of a scene on Box2D.
//
// Every registered collider has one Box2D fixture: on the body of its object's
// Rigidbody2D when there is one, otherwise on a static body of its own. Bodies that no
// simulation moves follow their objects (tweens and code move objects, not bodies);
// bodies of a Rigidbody2D are simulated and write their objects back, and follow their
// object only when code has moved it since. Trigger overlaps are found here rather than
// by Box2D, which makes no contacts between two bodies that are not dynamic, and a
// trigger under a tween must still notice the object it reaches.
#include "engine/physics.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <bit>
#include <cassert>
#include <cmath>
#include <iterator>
#include <numbers>
#include <set>
#include <type_traits>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "engine/scene.h"

namespace eng {

namespace {

constexpr float kRadiansPerDegree = std::numbers::pi_v<float> / 180;
// The lightest body there is; a zero or negative mass would make Box2D use 1 instead.
constexpr float kMinMass = 1e-4f;
constexpr int32 kVelocityIterations = 8, kPositionIterations = 3;
// How far apart two shapes' boxes may be and the shapes still be tested for touching.
constexpr float kTouchMargin = 1e-4f;
// How far a collider may move before the triggers near it are looked up again.
constexpr float kNearMargin = b2_aabbExtension;

enum class ShapeKind { Box, Circle, Polygon, Other };

ShapeKind KindOf(const Collider2D& c) {
  if (dynamic_cast<const BoxCollider2D*>(&c)) return ShapeKind::Box;
  if (dynamic_cast<const CircleCollider2D*>(&c)) return ShapeKind::Circle;
  if (dynamic_cast<const PolygonCollider2D*>(&c)) return ShapeKind::Polygon;
  return ShapeKind::Other;
}

// Where Box2D should hold an object's body: its world position and its turn about z.
struct Placement {
  b2Vec2 position;
  float angle = 0;
  bool valid = false;  // false for a transform gone to infinity or NaN, which Box2D must never see
};

Placement PlacementOf(const GameObject& o) {
  Vec3 p = o.position();
  float angle = o.eulerAngles().z * kRadiansPerDegree;
  return {{p.x, p.y}, angle, std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(angle)};
}

bool SamePlace(const Placement& p, b2Vec2 position, float angle) {
  return p.position.x == position.x && p.position.y == position.y && p.angle == angle;
}

Collider2D* ColliderOf(b2Fixture* f) {
  return reinterpret_cast<Collider2D*>(f->GetUserData().pointer);
}

// An object and the objects under it make one thing: their colliders neither push nor
// notice each other (a sprite child's collider inside its parent's, a trigger child).
bool Related(const GameObject& a, const GameObject& b) {
  for (const GameObject* p = &a; p; p = p->parent())
    if (p == &b) return true;
  for (const GameObject* p = b.parent(); p; p = p->parent())
    if (p == &a) return true;
  return false;
}

b2BodyType ToBox2D(Rigidbody2D::BodyType type) {
  switch (type) {
    case Rigidbody2D::BodyType::Kinematic:
      return b2_kinematicBody;
    case Rigidbody2D::BodyType::Static:
      return b2_staticBody;
    default:
      return b2_dynamicBody;
  }
}

/// Whether a polygon and a circle overlap, as Box2D's general test finds (the distance
/// between the polygon and the circle's centre against both radii, within its tolerance),
/// without its iterations. The sides are looked at from `side` on, the one that met it the
/// last time (any order gives the same answer), and `side` becomes the one that meets it.
bool PolygonMeetsCircle(const b2PolygonShape& polygon, const b2Transform& xp,
                        const b2CircleShape& circle, const b2Transform& xc, int32& side) {
  b2Vec2 c = b2MulT(xp, b2Mul(xc, circle.m_p));
  float reach = polygon.m_radius + circle.m_radius + 10.0f * b2_epsilon;
  bool inside = true;
  if (side >= polygon.m_count) side = 0;
  for (int32 k = 0, i = side; k < polygon.m_count; ++k, i = i + 1 < polygon.m_count ? i + 1 : 0) {
    const b2Vec2& v1 = polygon.m_vertices[i];
    const b2Vec2& v2 = polygon.m_vertices[i + 1 < polygon.m_count ? i + 1 : 0];
    if (b2Dot(polygon.m_normals[i], c - v1) > 0) inside = false;
    // The distance to this side, its ends included.
    b2Vec2 edge = v2 - v1;
    float length2 = b2Dot(edge, edge);
    float t = length2 > 0 ? b2Clamp(b2Dot(c - v1, edge) / length2, 0.0f, 1.0f) : 0.0f;
    b2Vec2 d = c - (v1 + t * edge);
    if (b2Dot(d, d) < reach * reach) {
      side = i;
      return true;
    }
  }
  return inside;
}

/// Whether two shapes overlap; a circle with a circle or a polygon (the common cases)
/// without Box2D's general test. `side`: see PolygonMeetsCircle.
bool Overlap(const b2Shape& a, const b2Transform& xa, const b2Shape& b, const b2Transform& xb,
             int32& side) {
  if (a.GetType() == b2Shape::e_circle && b.GetType() == b2Shape::e_circle) {
    const auto& ca = static_cast<const b2CircleShape&>(a);
    const auto& cb = static_cast<const b2CircleShape&>(b);
    b2Vec2 d = b2Mul(xa, ca.m_p) - b2Mul(xb, cb.m_p);
    // As Box2D's own test: touching within its tolerance counts.
    float reach = ca.m_radius + cb.m_radius + 10.0f * b2_epsilon;
    return b2Dot(d, d) < reach * reach;
  }
  if (a.GetType() == b2Shape::e_polygon && b.GetType() == b2Shape::e_circle)
    return PolygonMeetsCircle(static_cast<const b2PolygonShape&>(a), xa,
                              static_cast<const b2CircleShape&>(b), xb, side);
  if (a.GetType() == b2Shape::e_circle && b.GetType() == b2Shape::e_polygon)
    return PolygonMeetsCircle(static_cast<const b2PolygonShape&>(b), xb,
                              static_cast<const b2CircleShape&>(a), xa, side);
  return b2TestOverlap(&a, 0, &b, 0, xa, xb);
}

// Box2D keeps its broadphase's list of the shapes that moved in its tree to itself, and
// empties it only after looking up every pair each of them is in, for the contacts of the
// step. An explicit instantiation may name a private member; the friend it defines hands
// the member out, here to let the list go at once where no pair can make a contact.
template <class Tag, typename Tag::Type Member>
struct Reach {
  friend typename Tag::Type Reached(Tag) { return Member; }
};
struct MovedProxies {
  using Type = int32* b2BroadPhase::*;
  friend Type Reached(MovedProxies);
};
struct MovedCount {
  using Type = int32 b2BroadPhase::*;
  friend Type Reached(MovedCount);
};
struct BroadPhaseTree {
  using Type = b2DynamicTree b2BroadPhase::*;
  friend Type Reached(BroadPhaseTree);
};
template struct Reach<MovedProxies, &b2BroadPhase::m_moveBuffer>;
template struct Reach<MovedCount, &b2BroadPhase::m_moveCount>;
template struct Reach<BroadPhaseTree, &b2BroadPhase::m_tree>;

// What b2BroadPhase::UpdatePairs leaves behind, without its pairs: every moved shape's
// mark cleared and the list empty.
void ForgetMoves(const b2World& world) {
  auto& broadPhase = const_cast<b2BroadPhase&>(world.GetContactManager().m_broadPhase);
  const int32* moved = broadPhase.*Reached(MovedProxies{});
  int32& count = broadPhase.*Reached(MovedCount{});
  b2DynamicTree& tree = broadPhase.*Reached(BroadPhaseTree{});
  for (int32 i = 0; i < count; ++i)
    if (moved[i] != b2BroadPhase::e_nullProxy) tree.ClearMoved(moved[i]);
  count = 0;
}

template <class F>
class FixtureQuery : public b2QueryCallback {
 public:
  explicit FixtureQuery(F& f) : f_(f) {}
  bool ReportFixture(b2Fixture* fixture) override {
    f_(fixture);
    return true;
  }

 private:
  F& f_;
};

template <class F>
void QueryBox(const b2World& world, const b2AABB& box, F f) {
  FixtureQuery<F> query(f);
  world.QueryAABB(&query, box);
}

// Indices from the root down, then the collider's index on its object: depth-first tree
// order, the order in which equal sorting orders are drawn.
std::vector<size_t> TreeKey(const Collider2D& c) {
  std::vector<size_t> key;
  const GameObject& o = c.gameObject();
  const auto& components = o.components();
  for (size_t i = 0; i < components.size(); ++i)
    if (components[i].get() == &c) key.push_back(i);
  for (const GameObject* at = &o; at; at = at->parent()) {
    const auto& siblings = at->parent() ? at->parent()->children() : at->scene().roots();
    for (size_t i = 0; i < siblings.size(); ++i)
      if (siblings[i].get() == at) key.push_back(i);
  }
  std::reverse(key.begin(), key.end());
  return key;
}

// Query results come in tree order, so that they do not depend on the broadphase.
void SortByTree(std::vector<Collider2D*>& list) {
  if (list.size() < 2) return;
  std::vector<std::pair<std::vector<size_t>, Collider2D*>> keyed;
  keyed.reserve(list.size());
  for (Collider2D* c : list) keyed.emplace_back(TreeKey(*c), c);
  std::sort(keyed.begin(), keyed.end(),
            [](const auto& a, const auto& b) { return a.first < b.first; });
  for (size_t i = 0; i < list.size(); ++i) list[i] = keyed[i].second;
}

using ColliderPair = std::pair<const Collider2D*, const Collider2D*>;
ColliderPair PairOf(const Collider2D* a, const Collider2D* b) {
  return std::less<const Collider2D*>()(a, b) ? ColliderPair{a, b} : ColliderPair{b, a};
}

}  // namespace

struct Physics2D::Impl final : b2ContactListener, b2ContactFilter {
  struct ColliderState {
    // What every step looks at first: the collider, its object, and what the shape was
    // built from (a change made by code rebuilds it).
    Collider2D* collider = nullptr;
    const GameObject* object = nullptr;
    ShapeKind kind = ShapeKind::Other;
    bool trigger = false;
    // Built, rebuilt or moved since the trigger pairs were last looked at: its slot is in
    // Impl::pending.
    bool pending = false;
    Vec2 offset, size;
    float radius = 0;
    Vec2 scale;
    std::vector<Vec2> points;
    b2Body* body = nullptr;
    b2Fixture* fixture = nullptr;  // null while the shape is degenerate
    bool ownBody = false;
    // The look at the trigger pairs that last found it moved (Impl::pass).
    uint64_t movedInPass = 0;
    // Where its search of the triggers' boxes began the last time.
    size_t triggerHint = 0;
    // A box about its own, a margin wider, and the triggers whose boxes reach into it (by
    // their place in triggerBoxes, as filed the `nearFiling`th time; 0: never looked): while
    // its box stays inside, they are the only triggers it can meet.
    b2AABB near;
    uint64_t nearFiling = 0;
    std::vector<uint32_t> nearTriggers;
    // The side of a polygon that last met a circle, in its trigger pairs (Overlap).
    int32 side = 0;
    // Registration order: the order of `states`.
    uint64_t serial = 0;
    // A body of its own: where the object is, and the shape's box there. Box2D hears of a
    // move at once only when it would move the shape in its tree; otherwise the body keeps
    // its old place (`unplaced`) until Box2D next reads it: a simulated step or a query.
    b2Vec2 position{0, 0};
    float angle = 0;
    b2Transform xf;
    b2AABB box;
    // The shape's box about the body's origin at its turn (Spread), and the shape's rim.
    b2Vec2 low{0, 0}, high{0, 0};
    float rim = 0;
    int32 proxy = b2BroadPhase::e_nullProxy;
    bool unplaced = false;
  };
  struct BodyState {
    Rigidbody2D* rigidbody = nullptr;
    b2Body* body = nullptr;
    // The object's placement as the simulation last left it; any other is a move by code.
    b2Vec2 position;
    float angle = 0;
    // The settings the body was given.
    Rigidbody2D::BodyType type = Rigidbody2D::BodyType::Dynamic;
    float gravityScale = 1, mass = 1;
  };
  using Notice = std::pair<Ref<Collider2D>, Ref<Collider2D>>;

  Impl(Physics2D& o, Scene& s) : owner(o), scene(s), world(b2Vec2(o.gravity.x, o.gravity.y)) {
    world.SetContactListener(this);
    world.SetContactFilter(this);
    // A body at rest would sleep through a static collider that a tween moves into it.
    world.SetAllowSleeping(false);
    b2BodyDef still;
    marker = world.CreateBody(&still);
  }

  Physics2D& owner;
  Scene& scene;
  b2World world;
  // The scene's transform clock when every body and collider last followed its object:
  // only what moved after it need be looked at again.
  uint64_t syncedAt = 0;
  // One state per collider, in the order of owner.colliders_: the passes over all of them
  // every step read one block of memory rather than a node per collider.
  std::vector<ColliderState> states;
  std::unordered_map<const GameObject*, BodyState> bodies;
  std::unordered_set<const Rigidbody2D*> liveBodies;
  // Trigger pairs overlapping at the end of the last step, by collider identity.
  // Sorted, so that a pair is found by halving.
  std::vector<ColliderPair> overlapping;
  // The transform clock when the pairs were last looked at: only pairs with a collider that
  // moved (or was built) since can have changed.
  uint64_t pairsAt = 0;
  // The slots of the states marked pending, in the order they were marked.
  std::vector<size_t> pending;
  // Counts the looks at the pairs: a state marked with the latest moved since the one before.
  uint64_t pass = 0;
  uint64_t nextSerial = 0;
  // Contacts that began during the running step, told once it is over.
  std::vector<Notice> touched;
  // The triggers' boxes, sorted by their left edge, and the widest of them. A trigger's box
  // changes only when the trigger moves or its shape is built again: the list is made again
  // only then, or when a collider comes or goes (which moves the states).
  struct TriggerBox {
    b2AABB box;
    const ColliderState* state;
  };
  std::vector<TriggerBox> triggerBoxes;
  float widestTrigger = 0;
  bool triggerBoxesStale = true;
  // Counts the times the triggers' boxes were sorted (ColliderState::nearFiling).
  uint64_t filing = 0;
  // Some own body has not been told of its object's latest move (see ColliderState).
  bool unplaced = false;
  // A move left untold since the last world step. Box2D looks for new contacts in a step
  // after any move of a body; a fixtureless body of no use otherwise is moved instead, so
  // that it still does, as it would have with every move told.
  bool untoldSinceStep = false;
  b2Body* marker = nullptr;
  // FindTriggerEnters' lists, kept for their storage.
  std::vector<size_t> scratchMoved;
  std::vector<ColliderPair> scratchNow, scratchBefore, scratchMerged, scratchBegun;

  // --- Box2D callbacks, during world.Step ---
  bool ShouldCollide(b2Fixture* a, b2Fixture* b) override {
    // Triggers are matched by FindTriggerEnters; Box2D need not pair them at all.
    if (a->IsSensor() || b->IsSensor()) return false;
    Collider2D *ca = ColliderOf(a), *cb = ColliderOf(b);
    if (ca && cb && Related(ca->gameObject(), cb->gameObject())) return false;
    return b2ContactFilter::ShouldCollide(a, b);
  }
  void BeginContact(b2Contact* contact) override {
    b2Fixture *a = contact->GetFixtureA(), *b = contact->GetFixtureB();
    if (a->IsSensor() || b->IsSensor()) return;
    touched.emplace_back(ColliderOf(a), ColliderOf(b));
  }

  // --- bodies ---
  b2Body* BodyOf(const Rigidbody2D& rb) const {
    auto it = bodies.find(&rb.gameObject());
    return it != bodies.end() && it->second.rigidbody == &rb ? it->second.body : nullptr;
  }

  void ApplyMass(BodyState& b) {
    b.mass = b.rigidbody->mass;
    if (b.body->GetType() != b2_dynamicBody) return;
    b.body->ResetMassData();
    b2MassData data;
    b.body->GetMassData(&data);
    // Shapes were made at unit density, so mass and inertia scale together.
    float mass = b.mass > 0 ? b.mass : kMinMass;
    if (data.mass > 0) data.I *= mass / data.mass;
    data.mass = mass;
    b.body->SetMassData(&data);
  }

  void ApplySettings(BodyState& b) {
    const Rigidbody2D& rb = *b.rigidbody;
    b.type = rb.bodyType;
    b.gravityScale = rb.gravityScale;
    b.body->SetType(ToBox2D(rb.bodyType));
    b.body->SetGravityScale(std::isfinite(rb.gravityScale) ? rb.gravityScale : 1);
    ApplyMass(b);
  }

  bool SettingsChanged(const BodyState& b) const {
    const Rigidbody2D& rb = *b.rigidbody;
    return rb.bodyType != b.type || rb.gravityScale != b.gravityScale || rb.mass != b.mass;
  }

  b2Body* CreateBody(const GameObject& o, b2BodyType type) {
    Placement p = PlacementOf(o);
    b2BodyDef def;
    def.type = type;
    if (p.valid) {
      def.position = p.position;
      def.angle = p.angle;
    }
    return world.CreateBody(&def);
  }

  // --- shapes ---
  void DropShape(Collider2D& c, ColliderState& s) {
    if (s.ownBody && s.body) {
      world.DestroyBody(s.body);
    } else if (s.fixture) {
      s.body->DestroyFixture(s.fixture);
    }
    s.body = nullptr;
    s.fixture = nullptr;
    s.ownBody = false;
    s.unplaced = false;
    s.proxy = b2BroadPhase::e_nullProxy;
    c.body_ = nullptr;
    triggerBoxesStale = true;
  }

  void Remember(const Collider2D& c, ColliderState& s, Vec2 scale) {
    s.scale = scale;
    s.offset = c.offset;
    s.trigger = c.isTrigger;
    switch (s.kind) {
      case ShapeKind::Box:
        s.size = static_cast<const BoxCollider2D&>(c).size;
        break;
      case ShapeKind::Circle:
        s.radius = static_cast<const CircleCollider2D&>(c).radius;
        break;
      case ShapeKind::Polygon:
        s.points = static_cast<const PolygonCollider2D&>(c).points;
        break;
      case ShapeKind::Other:
        break;
    }
  }

  // Whether code changed what the shape was built from. Every collider is looked at every
  // step, so the usual case (the same bits) costs one comparison a value; a value equal by
  // another spelling (a zero whose sign flipped) is no change, and neither is a value that
  // was not a number and is still the same one: such a shape was refused once and stays so,
  // rather than being rebuilt and reported again every step.
  template <class T>
  static bool SameBits(const T& a, const T& b) {
    using Bits = std::conditional_t<sizeof(T) == 8, uint64_t, uint32_t>;
    return std::bit_cast<Bits>(a) == std::bit_cast<Bits>(b);
  }
  static bool Same(float a, float b) { return SameBits(a, b) || a == b; }
  static bool Same(Vec2 a, Vec2 b) { return SameBits(a, b) || (Same(a.x, b.x) && Same(a.y, b.y)); }
  static bool Stale(const Collider2D& c, const ColliderState& s, Vec2 scale) {
    if (!Same(scale, s.scale) || !Same(c.offset, s.offset) || c.isTrigger != s.trigger)
      return true;
    switch (s.kind) {
      case ShapeKind::Box:
        return !Same(static_cast<const BoxCollider2D&>(c).size, s.size);
      case ShapeKind::Circle:
        return !Same(static_cast<const CircleCollider2D&>(c).radius, s.radius);
      case ShapeKind::Polygon: {
        const std::vector<Vec2>& points = static_cast<const PolygonCollider2D&>(c).points;
        return !std::equal(points.begin(), points.end(), s.points.begin(), s.points.end(),
                           [](Vec2 a, Vec2 b) { return Same(a, b); });
      }
      case ShapeKind::Other:
        return false;
    }
    return false;
  }

  void Build(Collider2D& c, ColliderState& s) {
    const GameObject& o = c.gameObject();
    auto rigid = bodies.find(&o);
    s.ownBody = rigid == bodies.end();
    s.body = s.ownBody ? CreateBody(o, b2_staticBody) : rigid->second.body;
    Vec2 scale = o.lossyScale().xy();
    c.AddShape(*s.body, scale);
    s.fixture = nullptr;
    for (b2Fixture* f = s.body->GetFixtureList(); f; f = f->GetNext())
      if (ColliderOf(f) == &c) s.fixture = f;
    Remember(c, s, scale);
    MarkPending(s);
    s.position = s.body->GetPosition();
    s.angle = s.body->GetAngle();
    s.xf = s.body->GetTransform();
    s.unplaced = false;
    if (s.fixture) {
      Spread(*s.fixture->GetShape(), s.xf.q, s.low, s.high);
      s.rim = s.fixture->GetShape()->m_radius;
      s.box = s.fixture->GetAABB(0);
      // The box is the first member of the fixture's broadphase proxy.
      s.proxy = reinterpret_cast<const b2FixtureProxy*>(&s.fixture->GetAABB(0))->proxyId;
    }
    triggerBoxesStale = true;
    c.body_ = s.body;
    if (!s.ownBody) ApplyMass(rigid->second);
  }

  // The trigger pairs of this collider are to be looked at again.
  void MarkPending(ColliderState& s) {
    if (s.pending) return;
    s.pending = true;
    pending.push_back(s.collider->slot_);
  }

  // The state in slot `at` is gone and those after it moved down one.
  void ForgetSlot(size_t at) {
    std::erase(pending, at);
    for (size_t& slot : pending)
      if (slot > at) --slot;
  }

  ColliderState* Find(const Collider2D& c) {
    return c.world_ == &owner ? &states[c.slot_] : nullptr;
  }

  void Rebuild(Collider2D& c) {
    ColliderState* s = Find(c);
    if (!s) return;
    DropShape(c, *s);
    Build(c, *s);
  }

  // --- following the objects ---
  void SyncBody(const GameObject& o, BodyState& b) {
    if (SettingsChanged(b)) ApplySettings(b);
    Placement p = PlacementOf(o);
    if (!p.valid || SamePlace(p, b.position, b.angle)) return;
    b.body->SetTransform(p.position, p.angle);
    b.position = p.position;
    b.angle = p.angle;
  }

  [[gnu::always_inline]] void SyncCollider(Collider2D& c, ColliderState& s) {
    const GameObject& o = c.gameObject();
    if (Stale(c, s, o.lossyScale().xy())) {
      DropShape(c, s);
      Build(c, s);
    }
    if (!s.ownBody) return;
    Placement p = PlacementOf(o);
    if (p.valid && !SamePlace(p, s.position, s.angle)) Move(s, p);
  }

  // An own body to its object's new place. Box2D's SetTransform works out the shape's box
  // there and moves it in the broadphase tree when it leaves its margin: then it is told at
  // once, as the tree (and the contacts found in it) must change in the same order as
  // always. A move that stays within the margin changes nothing Box2D keeps but the body's
  // place, which waits until Box2D reads it (Place).
  void Move(ColliderState& s, const Placement& p) {
    // A turn is worked out only when it changed (a glide keeps it), as Box2D would.
    if (p.angle != s.angle || std::signbit(p.angle) != std::signbit(s.angle)) {
      s.xf.q.Set(p.angle);
      if (s.fixture) Spread(*s.fixture->GetShape(), s.xf.q, s.low, s.high);
    }
    s.xf.p = p.position;
    s.position = p.position;
    s.angle = p.angle;
    if (s.fixture) {
      s.box.lowerBound = (s.low + p.position) - b2Vec2(s.rim, s.rim);
      s.box.upperBound = (s.high + p.position) + b2Vec2(s.rim, s.rim);
#ifndef NDEBUG
      b2AABB box;
      s.fixture->GetShape()->ComputeAABB(&box, s.xf, 0);
      assert(SameBox(box, s.box));
#endif
      if (StaysInTree(world.GetContactManager().m_broadPhase.GetFatAABB(s.proxy), s.box)) {
        s.unplaced = unplaced = untoldSinceStep = true;
        return;
      }
    }
    s.unplaced = false;
    s.body->SetTransform(p.position, p.angle);
    assert(!s.fixture || SameBox(s.box, s.fixture->GetAABB(0)));
  }

  // The box of a shape turned by `q` about its body's origin, before the rim: its box at a
  // place p is (low + p - rim, high + p + rim). Box2D works out a polygon's box from each
  // corner turned and then moved, and a circle's from its centre so; rounding keeps the
  // order of sums, so the smallest corner turned is the smallest moved, and a glide (most
  // moves) finds the very box Box2D would without turning a corner again.
  static void Spread(const b2Shape& shape, const b2Rot& q, b2Vec2& low, b2Vec2& high) {
    if (shape.GetType() == b2Shape::e_polygon) {
      const auto& polygon = static_cast<const b2PolygonShape&>(shape);
      low = high = b2Mul(q, polygon.m_vertices[0]);
      for (int32 i = 1; i < polygon.m_count; ++i) {
        b2Vec2 v = b2Mul(q, polygon.m_vertices[i]);
        low = b2Min(low, v);
        high = b2Max(high, v);
      }
    } else {
      // Circles; the game makes no other shape.
      assert(shape.GetType() == b2Shape::e_circle);
      low = high = b2Mul(q, static_cast<const b2CircleShape&>(shape).m_p);
    }
  }

  // Whether Box2D's tree keeps a shape's node where it is when the shape's box becomes `box`
  // by a move of its body (b2DynamicTree::MoveProxy with no displacement): the box is still
  // within the node's, and the node's is not far larger than the box needs.
  static bool StaysInTree(const b2AABB& node, const b2AABB& box) {
    const b2Vec2 r(b2_aabbExtension, b2_aabbExtension);
    if (!node.Contains(box)) return false;
    b2AABB huge;
    huge.lowerBound = box.lowerBound - r - 4.0f * r;
    huge.upperBound = box.upperBound + r + 4.0f * r;
    return huge.Contains(node);
  }

  // Tells Box2D where the unplaced bodies are, before it reads them.
  void Place() {
    if (!unplaced) return;
    unplaced = false;
    for (ColliderState& s : states) {
      if (!s.unplaced) continue;
      s.unplaced = false;
#ifndef NDEBUG
      const b2AABB node = world.GetContactManager().m_broadPhase.GetFatAABB(s.proxy);
#endif
      s.body->SetTransform(s.position, s.angle);
      assert(SameBox(node, world.GetContactManager().m_broadPhase.GetFatAABB(s.proxy)));
      assert(SameBox(s.box, s.fixture->GetAABB(0)));
    }
  }

  static bool SameBox(const b2AABB& a, const b2AABB& b) {
    return a.lowerBound == b.lowerBound && a.upperBound == b.upperBound;
  }

  // Where trigger pairs and point tests find a collider: an own body's place is this side's.
  static const b2Transform& TransformOf(const ColliderState& s) {
    return s.ownBody ? s.xf : s.body->GetTransform();
  }
  static const b2AABB& BoxOf(const ColliderState& s) {
    return s.ownBody ? s.box : s.fixture->GetAABB(0);
  }

  static bool MovedSince(const GameObject& o, uint64_t t) { return LastMoved(o) > t; }

  // When the object last moved in the world: its own move or one of those above it.
  static uint64_t LastMoved(const GameObject& o) {
    uint64_t last = 0;
    for (const GameObject* p = &o; p; p = p->parent()) last = std::max(last, p->transformStamp());
    return last;
  }

  // The shape's own settings, its object's scale aside (that moves with the transform):
  // the check every collider gets every step, so the same bits are looked at first.
  static bool SettingsStale(const Collider2D& c, const ColliderState& s) {
    if (c.isTrigger != s.trigger) return true;
    bool same = false;
    switch (s.kind) {
      case ShapeKind::Box:
        same = SameBits(c.offset, s.offset) &&
               SameBits(static_cast<const BoxCollider2D&>(c).size, s.size);
        break;
      case ShapeKind::Circle:
        same = SameBits(c.offset, s.offset) &&
               SameBits(static_cast<const CircleCollider2D&>(c).radius, s.radius);
        break;
      default:
        break;
    }
    return !same && Stale(c, s, s.scale);
  }

  void Sync() {
    uint64_t since = syncedAt;
    for (auto& [object, b] : bodies)
      if (SettingsChanged(b) || MovedSince(*object, since)) SyncBody(*object, b);
    for (ColliderState& s : states) {
      uint64_t moved = LastMoved(*s.object);
      if (moved > since) {
        // A query between two steps may have synced it already: the pairs then still
        // know of the move.
        if (moved > pairsAt) MarkPending(s);
        SyncCollider(*s.collider, s);
      } else if (SettingsStale(*s.collider, s)) {
        DropShape(*s.collider, s);
        Build(*s.collider, s);
      }
    }
    syncedAt = scene.transformClock();
  }

  // Moves the objects of simulated bodies to where the step left them; true if any.
  bool WriteBack() {
    bool any = false;
    for (auto& [object, b] : bodies) {
      if (b.body->GetType() == b2_staticBody) continue;
      GameObject& o = b.rigidbody->gameObject();
      b2Vec2 p = b.body->GetPosition();
      o.SetPosition({p.x, p.y, o.position().z});
      Vec3 e = o.eulerAngles();
      e.z = b.body->GetAngle() / kRadiansPerDegree;
      o.SetEulerAngles(e);
      Placement now = PlacementOf(o);
      b.position = now.position;
      b.angle = now.angle;
      any = true;
    }
    return any;
  }

  // Queries see enabled colliders on active objects whose layer is in the mask.
  bool Eligible(const Collider2D* c, uint32_t mask) const {
    if (!c || c->world_ != &owner || !c->enabled() || !c->gameObject().activeInHierarchy())
      return false;
    int layer = c->gameObject().layer();
    return layer >= 0 && layer < 32 && (mask & (1u << layer)) != 0;
  }

  // --- notices ---
  void SortTriggerBoxes() {
    triggerBoxes.clear();
    widestTrigger = 0;
    for (const ColliderState& state : states) {
      if (!state.fixture || !state.trigger) continue;
      const b2AABB& box = BoxOf(state);
      triggerBoxes.push_back({box, &state});
      widestTrigger = std::max(widestTrigger, box.upperBound.x - box.lowerBound.x);
    }
    std::sort(triggerBoxes.begin(), triggerBoxes.end(),
              [](const TriggerBox& a, const TriggerBox& b) {
                return a.box.lowerBound.x < b.box.lowerBound.x;
              });
    triggerBoxesStale = false;
    ++filing;
  }

  std::vector<Notice> FindTriggerEnters() {
    pairsAt = scene.transformClock();
    // The colliders that moved or were built since the last look, as the step's Sync (and
    // write-back) marked them.
    // A moved trigger may overlap anything: Box2D's tree finds its neighbours. A moved
    // collider that is not a trigger can only pair with a trigger: those are looked up in
    // a list of the triggers' boxes sorted by their left edge, far shorter than the tree.
    std::vector<size_t>& moved = scratchMoved;
    moved.clear();
    moved.swap(pending);
    ++pass;
    bool plainMoved = false, triggerMoved = false;
    // Every state was brought up to date by the step's Sync (and write-back): its own
    // copy of the trigger setting is read, not the collider's.
    for (size_t slot : moved) {
      ColliderState& state = states[slot];
      state.pending = false;
      state.movedInPass = pass;
      if (state.fixture && state.trigger) {
        triggerBoxesStale = triggerMoved = true;
      } else {
        plainMoved |= state.fixture != nullptr;
      }
    }
    if (moved.empty()) return {};
    auto isMoved = [this](const Collider2D* c) { return states[c->slot_].movedInPass == pass; };
    if (plainMoved && triggerBoxesStale) SortTriggerBoxes();
    // Moved triggers search Box2D's tree, whose shapes must then be where their objects are.
    if (triggerMoved) Place();
    const float widest = widestTrigger;
    // The pairs with a collider that moved, as they are now.
    std::vector<ColliderPair>& now = scratchNow;
    now.clear();
    for (size_t slot : moved) {
      ColliderState* state = &states[slot];
      if (!state->fixture) continue;
      Collider2D* self = state->collider;
      const b2Shape& shape = *state->fixture->GetShape();
      const b2Transform& xf = TransformOf(*state);
      auto consider = [&](b2Fixture* f, const b2Transform& otherXf) {
        Collider2D* other = ColliderOf(f);
        if (f == state->fixture || !other || other->world_ != &owner) return;
        if (!self->isTrigger && !other->isTrigger) return;
        if (Related(self->gameObject(), other->gameObject())) return;
        if (!Overlap(shape, xf, *f->GetShape(), otherXf, state->side)) return;
        now.push_back(PairOf(self, other));
      };
      // The box Box2D worked out when it last placed the shape (its bodies are never
      // switched off, so every shape has one), a hair wider: shapes that touch within
      // Box2D's tolerance count as overlapping.
      b2AABB box = BoxOf(*state);
      if (self->isTrigger) {
        QueryBox(world, box, [&](b2Fixture* f) { consider(f, f->GetBody()->GetTransform()); });
        continue;
      }
      box.lowerBound -= b2Vec2(kTouchMargin, kTouchMargin);
      box.upperBound += b2Vec2(kTouchMargin, kTouchMargin);
      // A collider moves a little at a time: the triggers near it are looked up again only
      // once it leaves the box they were looked up for.
      if (state->nearFiling != filing || !state->near.Contains(box)) {
        const b2Vec2 margin(kNearMargin, kNearMargin);
        state->near.lowerBound = box.lowerBound - margin;
        state->near.upperBound = box.upperBound + margin;
        state->nearFiling = filing;
        state->nearTriggers.clear();
        // The first box that may reach the near one, found from where it was for this
        // collider the last time.
        const float reach = state->near.lowerBound.x - widest;
        size_t from = std::min(state->triggerHint, triggerBoxes.size());
        while (from > 0 && !(triggerBoxes[from - 1].box.lowerBound.x < reach)) --from;
        while (from < triggerBoxes.size() && triggerBoxes[from].box.lowerBound.x < reach) ++from;
        state->triggerHint = from;
        for (size_t t = from; t < triggerBoxes.size() &&
                              triggerBoxes[t].box.lowerBound.x <= state->near.upperBound.x;
             ++t)
          if (b2TestOverlap(triggerBoxes[t].box, state->near))
            state->nearTriggers.push_back(static_cast<uint32_t>(t));
      }
      for (uint32_t t : state->nearTriggers) {
        const TriggerBox& trigger = triggerBoxes[t];
        if (b2TestOverlap(trigger.box, box)) consider(trigger.state->fixture, TransformOf(*trigger.state));
      }
    }
    // Found collider by collider, in the order they came: mostly in order already.
    if (!std::is_sorted(now.begin(), now.end())) std::sort(now.begin(), now.end());
    now.erase(std::unique(now.begin(), now.end()), now.end());
    // What those colliders overlapped before, in order as `overlapping` is; the pairs of two
    // that stood still stay. Mostly what moved overlaps just what it did: nothing changes.
    auto movedPair = [&](const ColliderPair& p) { return isMoved(p.first) || isMoved(p.second); };
    std::vector<ColliderPair>& before = scratchBefore;
    before.clear();
    std::copy_if(overlapping.begin(), overlapping.end(), std::back_inserter(before), movedPair);
    if (before == now) return {};
    std::erase_if(overlapping, movedPair);
    // Both lists are sorted: merged, the whole stays sorted.
    std::vector<ColliderPair>& merged = scratchMerged;
    merged.clear();
    std::merge(overlapping.begin(), overlapping.end(), now.begin(), now.end(),
               std::back_inserter(merged));
    overlapping.swap(merged);
    // Each entry told as (trigger, other), the trigger registered first when both are,
    // in the order the triggers were registered.
    struct Entry {
      uint64_t first, second;
      Collider2D *trigger, *other;
    };
    std::vector<Entry> entries;
    std::vector<ColliderPair>& begun = scratchBegun;
    begun.clear();
    std::set_difference(now.begin(), now.end(), before.begin(), before.end(),
                        std::back_inserter(begun));
    for (const ColliderPair& pair : begun) {
      auto* a = const_cast<Collider2D*>(pair.first);
      auto* b = const_cast<Collider2D*>(pair.second);
      uint64_t sa = Find(*a)->serial, sb = Find(*b)->serial;
      bool aFirst = a->isTrigger && (!b->isTrigger || sa < sb);
      if (aFirst) {
        entries.push_back({sa, sb, a, b});
      } else {
        entries.push_back({sb, sa, b, a});
      }
    }
    std::sort(entries.begin(), entries.end(), [](const Entry& x, const Entry& y) {
      return x.first != y.first ? x.first < y.first : x.second < y.second;
    });
    std::vector<Notice> entered;
    entered.reserve(entries.size());
    for (const Entry& e : entries) entered.emplace_back(e.trigger, e.other);
    return entered;
  }

  // Tells every component of `self`'s object about `other`. Earlier notices may have
  // destroyed components or switched colliders off: a collider no longer in this world
  // hears nothing more, and a destroyed one is not passed on.
  void Tell(const Ref<Collider2D>& self, const Ref<Collider2D>& other, bool trigger) {
    if (!self || self->world_ != &owner || !other) return;
    std::vector<Ref<Component>> listeners;
    for (auto& c : self->gameObject().components()) listeners.emplace_back(c.get());
    for (auto& ref : listeners) {
      if (!self || self->world_ != &owner || !other) return;
      Component* c = ref.get();
      if (!c) continue;
      if (trigger) {
        c->OnTriggerEnter2D(*other);
      } else {
        c->OnCollisionEnter2D(*other);
      }
    }
  }
};

// --- the world ---

Physics2D::Physics2D(Scene& scene) : impl_(std::make_unique<Impl>(*this, scene)) {}

Physics2D::~Physics2D() {
  // The scene unregisters everything before it goes; anything left must not reach back
  // into a world that is gone.
  for (Collider2D* c : colliders_) {
    c->world_ = nullptr;
    c->body_ = nullptr;
  }
}

void Physics2D::Register(Collider2D& c) {
  if (c.world_ == this) return;
  if (c.world_) c.world_->Unregister(c);
  c.slot_ = impl_->states.size();
  impl_->triggerBoxesStale = true;
  auto& state = impl_->states.emplace_back();
  state.collider = &c;
  state.object = &c.gameObject();
  state.kind = KindOf(c);
  state.serial = impl_->nextSerial++;
  colliders_.push_back(&c);
  c.world_ = this;
  impl_->Build(c, state);
}

void Physics2D::Unregister(Collider2D& c) {
  if (c.world_ != this) return;
  std::erase_if(impl_->overlapping,
                [&c](const ColliderPair& p) { return p.first == &c || p.second == &c; });
  Impl& m = *impl_;
  size_t at = c.slot_;
  m.DropShape(c, m.states[at]);
  m.states.erase(m.states.begin() + static_cast<std::ptrdiff_t>(at));
  m.ForgetSlot(at);
  m.triggerBoxesStale = true;
  for (size_t i = at; i < m.states.size(); ++i) m.states[i].collider->slot_ = i;
  std::erase(colliders_, &c);
  c.world_ = nullptr;
}

void Physics2D::BodyChanged(GameObject& object) {
  Impl& m = *impl_;
  Rigidbody2D* wanted = nullptr;
  for (Rigidbody2D* rb : object.GetComponents<Rigidbody2D>()) {
    if (m.liveBodies.count(rb)) {
      wanted = rb;
      break;
    }
  }
  std::vector<Collider2D*> mine;
  for (Collider2D* c : object.GetComponents<Collider2D>())
    if (c->world_ == this) mine.push_back(c);

  auto it = m.bodies.find(&object);
  Rigidbody2D* current = it == m.bodies.end() ? nullptr : it->second.rigidbody;
  if (current != wanted) {
    for (Collider2D* c : mine) m.DropShape(*c, *m.Find(*c));
    if (it != m.bodies.end()) {
      m.world.DestroyBody(it->second.body);
      m.bodies.erase(it);
    }
    if (wanted) {
      Impl::BodyState& b = m.bodies[&object];
      b.rigidbody = wanted;
      b.body = m.CreateBody(object, ToBox2D(wanted->bodyType));
      b.position = b.body->GetPosition();
      b.angle = b.body->GetAngle();
      m.ApplySettings(b);
    }
  }
  for (Collider2D* c : mine) m.Rebuild(*c);
}

void Physics2D::Step(float dt) {
  Impl& m = *impl_;
  if (!(dt >= 0) || !std::isfinite(dt)) dt = 0;
  if (std::isfinite(gravity.x) && std::isfinite(gravity.y))
    m.world.SetGravity(b2Vec2(gravity.x, gravity.y));
  m.Sync();
  m.touched.clear();
  bool simulated = false, dynamic = false;
  for (const auto& [object, b] : m.bodies) {
    b2BodyType type = b.body->GetType();
    simulated |= type != b2_staticBody;
    dynamic |= type == b2_dynamicBody;
  }
  // A simulation reads the static bodies' places (its contacts with them).
  if (simulated) m.Place();
  if (!dynamic) {
    // Every contact has a dynamic body in it: without one, the shapes that moved in
    // Box2D's tree can meet nothing, and they are let go as its step would let them go,
    // without looking up each one's neighbours first.
    ForgetMoves(m.world);
  } else if (m.untoldSinceStep) {
    m.marker->SetTransform(b2Vec2_zero, 0);
  }
  m.untoldSinceStep = false;
  // With every body static there is nothing to simulate, and no contact to update: Box2D's
  // step is left out.
  if (simulated) {
    m.world.SetAutoClearForces(true);
    m.world.Step(dt, kVelocityIterations, kPositionIterations);
  }
  // Colliders on children of a simulated object follow it within the same step.
  uint64_t before = m.scene.transformClock();
  if (m.WriteBack()) {
    for (Impl::ColliderState& state : m.states) {
      uint64_t moved = Impl::LastMoved(*state.object);
      if (moved <= before) continue;
      m.MarkPending(state);
      m.SyncCollider(*state.collider, state);
    }
  }

  std::vector<Impl::Notice> entered = m.FindTriggerEnters();
  std::vector<Impl::Notice> touched = std::move(m.touched);
  m.touched.clear();
  for (auto& [trigger, other] : entered) {
    m.Tell(trigger, other, true);
    m.Tell(other, trigger, true);
  }
  for (auto& [a, b] : touched) {
    m.Tell(a, b, false);
    m.Tell(b, a, false);
  }
}

Collider2D* Physics2D::PointTest(Vec2 point, uint32_t layerMask) const {
  if (!std::isfinite(point.x) || !std::isfinite(point.y)) return nullptr;
  impl_->Sync();
  impl_->Place();
  b2Vec2 p(point.x, point.y);
  b2AABB box;
  box.lowerBound = box.upperBound = p;
  std::vector<Collider2D*> hits;
  QueryBox(impl_->world, box, [&](b2Fixture* f) {
    Collider2D* c = ColliderOf(f);
    if (impl_->Eligible(c, layerMask) && f->TestPoint(p)) hits.push_back(c);
  });
  // Of overlapping colliders, the one drawn on top when sorting orders are equal: the
  // last in tree order (children over their parents, later siblings over earlier ones).
  SortByTree(hits);
  return hits.empty() ? nullptr : hits.back();
}

std::vector<Collider2D*> Physics2D::OverlapCircleAll(Vec2 center, float radius,
                                                     uint32_t layerMask) const {
  std::vector<Collider2D*> hits;
  if (!std::isfinite(center.x) || !std::isfinite(center.y) || !(radius >= 0) ||
      !std::isfinite(radius))
    return hits;
  impl_->Sync();
  impl_->Place();
  b2CircleShape circle;
  circle.m_p.Set(center.x, center.y);
  circle.m_radius = radius;
  b2Transform identity;
  identity.SetIdentity();
  b2AABB box;
  circle.ComputeAABB(&box, identity, 0);
  QueryBox(impl_->world, box, [&](b2Fixture* f) {
    Collider2D* c = ColliderOf(f);
    if (impl_->Eligible(c, layerMask) &&
        b2TestOverlap(&circle, 0, f->GetShape(), 0, identity, f->GetBody()->GetTransform()))
      hits.push_back(c);
  });
  SortByTree(hits);
  return hits;
}

// --- colliders ---

Collider2D::~Collider2D() {
  if (world_) world_->Unregister(*this);
}

void Collider2D::OnEnable() {
  if (isActiveAndEnabled()) scene().physics().Register(*this);
}

void Collider2D::OnDisable() {
  if (world_) world_->Unregister(*this);
}

void Collider2D::OnDestroy() { Collider2D::OnDisable(); }

bool Collider2D::OverlapPoint(Vec2 world) const {
  if (!world_ || !std::isfinite(world.x) || !std::isfinite(world.y)) return false;
  Physics2D::Impl& m = *world_->impl_;
  Physics2D::Impl::ColliderState* state = m.Find(*this);
  if (!state) return false;
  auto rigid = m.bodies.find(&gameObject());
  if (rigid != m.bodies.end()) m.SyncBody(gameObject(), rigid->second);
  m.SyncCollider(*const_cast<Collider2D*>(this), *state);
  return state->fixture && state->fixture->GetShape()->TestPoint(Physics2D::Impl::TransformOf(*state),
                                                                 b2Vec2(world.x, world.y));
}

void Collider2D::Refresh() {
  if (world_) world_->impl_->Rebuild(*this);
}

// --- bodies ---

void Rigidbody2D::OnEnable() {
  if (!isActiveAndEnabled()) return;
  Physics2D& world = scene().physics();
  if (world.impl_->liveBodies.insert(this).second) world.BodyChanged(gameObject());
}

void Rigidbody2D::OnDisable() {
  Physics2D& world = scene().physics();
  if (world.impl_->liveBodies.erase(this)) world.BodyChanged(gameObject());
}

void Rigidbody2D::OnDestroy() { Rigidbody2D::OnDisable(); }

void Rigidbody2D::AddForce(Vec2 force) {
  if (!std::isfinite(force.x) || !std::isfinite(force.y)) return;
  if (b2Body* body = scene().physics().impl_->BodyOf(*this))
    body->ApplyForceToCenter(b2Vec2(force.x, force.y), true);
}

Vec2 Rigidbody2D::velocity() const {
  b2Body* body = scene().physics().impl_->BodyOf(*this);
  if (!body) return {};
  b2Vec2 v = body->GetLinearVelocity();
  return {v.x, v.y};
}

void Rigidbody2D::SetVelocity(Vec2 v) {
  if (!std::isfinite(v.x) || !std::isfinite(v.y)) return;
  if (b2Body* body = scene().physics().impl_->BodyOf(*this))
    body->SetLinearVelocity(b2Vec2(v.x, v.y));
}

}  // namespace eng

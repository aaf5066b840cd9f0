// 2D physics on Box2D: colliders, bodies, the point test and circle overlaps.
// Colliders follow the objects they sit on every physics step, also objects moved by
// their transforms (tweens, code); trigger and collision notices reach both objects'
// components. Box2D itself stays inside the engine.
#pragma once
#include <cstdint>
#include <memory>
#include <set>
#include <utility>
#include <vector>

#include "engine/component.h"
#include "engine/layers.h"
#include "engine/math.h"
#include "engine/type_info.h"

class b2Body;
class b2World;

namespace eng {

class Physics2D;

/// Base of the three collider shapes. Disabling the component switches the collider off.
class Collider2D : public Component {
 public:
  ~Collider2D() override;
  /// Triggers notice what enters them but push nothing.
  bool isTrigger = false;
  /// Centre offset from the object, in its local units.
  Vec2 offset;
  /// The surface, read when the shape is built (Refresh after a change): how much it grips what
  /// slides along it (0 none), and how much of the speed into it a body keeps when it bounces off
  /// (0 it does not bounce, 1 it leaves as fast as it came). Of two surfaces that touch, the grip
  /// is their geometric mean and the bounce the larger.
  float friction = 0.2f;
  float bounciness = 0;

  static void Describe(TypeInfo<Collider2D>& t);
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  // A collider does its work in the physics step: the scene's update passes leave it out.
  void Update() final {}
  void FixedUpdate() final {}

  /// True when the world point lies inside this collider's shape.
  bool OverlapPoint(Vec2 world) const;
  /// Rebuilds the Box2D shape after a change of size, radius, points or offset.
  void Refresh();

 protected:
  friend class Physics2D;
  virtual void AddShape(b2Body& body, Vec2 scale) const = 0;
  b2Body* body_ = nullptr;
  Physics2D* world_ = nullptr;
  // Where the world keeps this collider's state.
  size_t slot_ = 0;
};

class BoxCollider2D : public Collider2D {
 public:
  Vec2 size{1, 1};
  static void Describe(TypeInfo<BoxCollider2D>& t);

 protected:
  void AddShape(b2Body& body, Vec2 scale) const override;
};

class CircleCollider2D : public Collider2D {
 public:
  float radius = 0.5f;
  static void Describe(TypeInfo<CircleCollider2D>& t);

 protected:
  void AddShape(b2Body& body, Vec2 scale) const override;
};

/// A convex polygon of 3 to 8 points, in local units.
class PolygonCollider2D : public Collider2D {
 public:
  std::vector<Vec2> points{{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}};
  static void Describe(TypeInfo<PolygonCollider2D>& t);

 protected:
  void AddShape(b2Body& body, Vec2 scale) const override;
};

/// Makes the object's colliders a body moved by physics (dynamic) or by code (kinematic).
class Rigidbody2D : public Component {
 public:
  enum class BodyType { Dynamic = 0, Kinematic = 1, Static = 2 };
  BodyType bodyType = BodyType::Dynamic;
  float gravityScale = 1;
  float mass = 1;
  static void Describe(TypeInfo<Rigidbody2D>& t);

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  // As colliders, a body works in the physics step only.
  void Update() final {}
  void FixedUpdate() final {}

  /// Pushes the body with a force (world units) for the next step.
  void AddForce(Vec2 force);
  Vec2 velocity() const;
  void SetVelocity(Vec2 v);
};

/// The physics world of one scene.
class Physics2D {
 public:
  explicit Physics2D(Scene& scene);
  ~Physics2D();

  /// The collider that contains `point` (a zero-length ray test): enabled colliders on
  /// active objects whose layer is in `layerMask`, triggers too; nullptr when none. Of
  /// several, the last in tree order: the one drawn on top among equal sorting orders.
  Collider2D* PointTest(Vec2 point, uint32_t layerMask = kDefaultRaycastLayers) const;
  /// Every enabled collider within `radius` of `center` whose layer is in `layerMask`,
  /// in tree order.
  std::vector<Collider2D*> OverlapCircleAll(Vec2 center, float radius,
                                            uint32_t layerMask = kAllLayers) const;
  Vec2 gravity{0, -9.81f};

  /// One fixed step: colliders follow their objects, bodies move, dynamic bodies write
  /// their objects back, then trigger and collision notices are sent.
  void Step(float dt);

  // --- bookkeeping used by the colliders and bodies ---
  void Register(Collider2D& c);
  void Unregister(Collider2D& c);
  void BodyChanged(GameObject& object);
  size_t ColliderCount() const { return colliders_.size(); }

 private:
  // Colliders and bodies reach their Box2D parts through the world's private state.
  friend class Collider2D;
  friend class Rigidbody2D;
  struct Impl;
  std::unique_ptr<Impl> impl_;
  std::vector<Collider2D*> colliders_;
};

}  // namespace eng

// The collider shapes in Box2D terms, scaled by their object's world scale, and the
// scene-file fields of every physics type.
#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/physics.h"

namespace eng {

namespace {

// Thinner than this a shape has no area Box2D could give a mass or a contact normal to;
// an object scaled down to nothing simply has no shape until it grows again.
constexpr float kMinExtent = 1e-3f;
// Box2D divides by a polygon's area; slivers below this would make its mass infinite.
constexpr float kMinArea = 1e-5f;

bool Finite(Vec2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }

void Attach(b2Body& body, const b2Shape& shape, const Collider2D& c) {
  b2FixtureDef def;
  def.shape = &shape;
  // Unit density: a body's mass is set from Rigidbody2D::mass once its shapes are in.
  def.density = 1;
  def.isSensor = c.isTrigger;
  // Box2D wants neither negative nor undefined surfaces.
  def.friction = std::isfinite(c.friction) ? std::max(0.0f, c.friction) : 0.2f;
  def.restitution = std::isfinite(c.bounciness) ? std::max(0.0f, c.bounciness) : 0.0f;
  def.userData.pointer = reinterpret_cast<uintptr_t>(&c);
  body.CreateFixture(&def);
}

// Authored values that can never make a shape are the scene's fault: say so once per
// build and leave the collider without a shape, so nothing finds or hits it.
void ReportBadShape(const Collider2D& c, const char* type, const std::string& why) {
  c.engine().log.Error(std::string(type) + " on " + c.gameObject().Path() + ": " + why +
                       "; it has no shape");
}

double Cross(b2Vec2 o, b2Vec2 a, b2Vec2 b) {
  return static_cast<double>(a.x - o.x) * (b.y - o.y) -
         static_cast<double>(a.y - o.y) * (b.x - o.x);
}

// The convex hull of the points, counter-clockwise, in `out` (room for 8). Points closer
// together than Box2D's weld distance count as one, exactly as b2PolygonShape::Set does,
// and a hull of fewer than three points or without area is refused: Box2D would assert
// and put a unit box in its place.
bool ConvexHull(std::vector<b2Vec2> in, b2Vec2* out, int& count) {
  constexpr float kWeld = 0.5f * b2_linearSlop;
  std::vector<b2Vec2> welded;
  for (const b2Vec2& p : in) {
    bool unique = std::none_of(welded.begin(), welded.end(), [&](const b2Vec2& q) {
      return b2DistanceSquared(p, q) < kWeld * kWeld;
    });
    if (unique) welded.push_back(p);
  }
  if (welded.size() < 3) return false;
  std::sort(welded.begin(), welded.end(), [](const b2Vec2& a, const b2Vec2& b) {
    return a.x < b.x || (a.x == b.x && a.y < b.y);
  });
  // Andrew's monotone chain: lower hull, then upper hull, collinear points dropped.
  std::vector<b2Vec2> hull(2 * welded.size());
  size_t k = 0;
  for (size_t i = 0; i < welded.size(); ++i) {
    while (k >= 2 && Cross(hull[k - 2], hull[k - 1], welded[i]) <= 0) --k;
    hull[k++] = welded[i];
  }
  for (size_t i = welded.size() - 1, lower = k + 1; i-- > 0;) {
    while (k >= lower && Cross(hull[k - 2], hull[k - 1], welded[i]) <= 0) --k;
    hull[k++] = welded[i];
  }
  count = static_cast<int>(k) - 1;
  if (count < 3) return false;
  double twiceArea = 0;
  for (int i = 0; i < count; ++i) twiceArea += Cross(hull[0], hull[i], hull[(i + 1) % count]);
  if (twiceArea < 2.0 * kMinArea) return false;
  std::copy(hull.begin(), hull.begin() + count, out);
  return true;
}

bool PolygonHull(const std::vector<Vec2>& points, Vec2 offset, Vec2 scale, b2Vec2* out,
                 int& count) {
  std::vector<b2Vec2> placed;
  for (Vec2 p : points) placed.emplace_back((p.x + offset.x) * scale.x, (p.y + offset.y) * scale.y);
  return ConvexHull(std::move(placed), out, count);
}

}  // namespace

void BoxCollider2D::AddShape(b2Body& body, Vec2 scale) const {
  if (!Finite(size) || size.x < 0 || size.y < 0 || !Finite(offset)) {
    ReportBadShape(*this, "BoxCollider2D",
                   "size and offset must be numbers, the size not negative");
    return;
  }
  float hx = std::abs(size.x * scale.x) / 2, hy = std::abs(size.y * scale.y) / 2;
  if (!(hx >= kMinExtent && hy >= kMinExtent)) return;
  b2PolygonShape box;
  box.SetAsBox(hx, hy, b2Vec2(offset.x * scale.x, offset.y * scale.y), 0);
  Attach(body, box, *this);
}

void CircleCollider2D::AddShape(b2Body& body, Vec2 scale) const {
  if (!std::isfinite(radius) || radius < 0 || !Finite(offset)) {
    ReportBadShape(*this, "CircleCollider2D",
                   "radius and offset must be numbers, the radius not negative");
    return;
  }
  // A circle stays round: the larger scale axis sizes it.
  float r = radius * std::max(std::abs(scale.x), std::abs(scale.y));
  if (!(r >= kMinExtent)) return;
  b2CircleShape circle;
  circle.m_p.Set(offset.x * scale.x, offset.y * scale.y);
  circle.m_radius = r;
  Attach(body, circle, *this);
}

void PolygonCollider2D::AddShape(b2Body& body, Vec2 scale) const {
  b2Vec2 hull[b2_maxPolygonVertices];
  int count = 0;
  bool finite = Finite(offset) && std::all_of(points.begin(), points.end(), Finite);
  if (points.size() < 3 || points.size() > b2_maxPolygonVertices || !finite ||
      !PolygonHull(points, offset, {1, 1}, hull, count)) {
    ReportBadShape(*this, "PolygonCollider2D",
                   "needs 3 to 8 points around an area, got " + std::to_string(points.size()));
    return;
  }
  if (!PolygonHull(points, offset, scale, hull, count)) return;
  b2PolygonShape polygon;
  polygon.Set(hull, count);
  Attach(body, polygon, *this);
}

void Collider2D::Describe(TypeInfo<Collider2D>& t) {
  t.Field("isTrigger", &Collider2D::isTrigger)
      .Field("offset", &Collider2D::offset)
      .Field("friction", &Collider2D::friction)
      .Field("bounciness", &Collider2D::bounciness);
}

void BoxCollider2D::Describe(TypeInfo<BoxCollider2D>& t) {
  t.Inherit<Collider2D>().Field("size", &BoxCollider2D::size);
}

void CircleCollider2D::Describe(TypeInfo<CircleCollider2D>& t) {
  t.Inherit<Collider2D>().Field("radius", &CircleCollider2D::radius);
}

void PolygonCollider2D::Describe(TypeInfo<PolygonCollider2D>& t) {
  t.Inherit<Collider2D>().Field("points", &PolygonCollider2D::points);
}

void Rigidbody2D::Describe(TypeInfo<Rigidbody2D>& t) {
  t.Field("bodyType", &Rigidbody2D::bodyType)
      .Field("gravityScale", &Rigidbody2D::gravityScale)
      .Field("mass", &Rigidbody2D::mass);
}

}  // namespace eng

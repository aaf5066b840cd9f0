// LeafObject: a leaf that can be cut off: it falls three units a second while it fades out
// over a second, and is then gone from its place, its collider off until Activate.
#pragma once
#include "engine/component.h"
#include "engine/math.h"
#include "engine/ref.h"
#include "engine/type_info.h"

namespace eng {
class BoxCollider2D;
class SpriteRenderer;
}  // namespace eng

namespace evc {

class LeafObject : public eng::Component {
 public:
  eng::Ref<eng::BoxCollider2D> collider;
  eng::Ref<eng::SpriteRenderer> renderer;
  /// Where the leaf hangs (world); the fall starts there.
  eng::Vec3 lastPos;
  bool cut = false;
  /// The leaf's colour before the first frame.
  eng::Color color;
  /// Seconds since the cut.
  float timer = 0;

  static constexpr float kFallSpeed = 3;

  void Start() override;
  void Update() override;
  void Cut();
  /// The leaf can be cut again, hanging at `pos` (its position and colour stay).
  void Activate(eng::Vec3 pos);

  static void Describe(eng::TypeInfo<LeafObject>& t);
};

}  // namespace evc

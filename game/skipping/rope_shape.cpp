#include "game/skipping/rope_shape.h"

#include <cmath>

#include "engine/sprite_renderer.h"

namespace evc {

void RopeShape::Describe(eng::TypeInfo<RopeShape>& t) {
  t.Field("frontOrderShift", &RopeShape::frontOrderShift).Method("Show", &RopeShape::Show);
}

void RopeShape::Awake() {
  parts_.clear();
  pictures_.clear();
  for (const auto& child : gameObject().children()) {
    parts_.push_back({child.get(), child->localPosition()});
    AddPictures(*child);
  }
  Show();
}

void RopeShape::AddPictures(const eng::GameObject& object) {
  for (eng::SpriteRenderer* r : object.GetComponents<eng::SpriteRenderer>())
    pictures_.push_back({r, r->sortingOrder});
  for (const auto& child : object.children()) AddPictures(*child);
}

void RopeShape::Show() {
  const float radians = gameObject().localEulerAngles().x * 3.14159265358979f / 180;
  const float c = std::cos(radians), s = std::sin(radians);
  for (const Part& part : parts_) {
    if (!part.object) continue;
    part.object->SetLocalPosition({part.hanging.x, part.hanging.y * c, part.hanging.z});
  }
  // A point hanging below the axis (y < 0) comes towards the viewer (z < 0) while the sine
  // is positive: the rope rises in front of the jumper and comes down behind her.
  const bool inFront = s > 0;
  for (const Picture& p : pictures_) {
    if (p.renderer) p.renderer->sortingOrder = p.order + (inFront ? frontOrderShift : 0);
  }
}

}  // namespace evc

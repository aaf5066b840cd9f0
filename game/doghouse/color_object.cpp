/*
 * Gives a draggable pot its colour code and a drop that ends with the pot destroyed.
 */
#include "game/doghouse/color_object.h"

#include <string>

#include "engine/engine.h"
#include "engine/physics.h"
#include "engine/scene.h"

namespace evc {

void ColorObject::Describe(eng::TypeInfo<ColorObject>& t) {
  t.Inherit<DraggableObject>().Field("color", &ColorObject::color);
}

void ColorObject::Start() {
  DraggableObject::Start();
  if (color < kFirstColor || color > kLastColor) {
    // A bad code is logged but kept, so Take still returns it.
    engine().log.Error("paint pot '" + gameObject().Path() + "' has colour code " +
                       std::to_string(color) + ", not 1 (red), 2 (yellow) or 3 (blue)");
  }
}

int32_t ColorObject::Take() {
  DraggableObject::Take();
  return color;
}

void ColorObject::Drop(eng::Vec3 pos) {
  // The start is local, matching HomeSpace, while pos is in world space and OnDropEnd applies it.
  startPos = gameObject().localPosition();
  posToLerp = pos;
  BeginDrop();
}

eng::Collider2D* ColorObject::TakeCollider() {
  return gameObject().GetComponent<eng::CircleCollider2D>();
}

void ColorObject::OnDropEnd() {
  gameObject().SetPosition(posToLerp);
  scene().Destroy(&gameObject());
}

}  // namespace evc

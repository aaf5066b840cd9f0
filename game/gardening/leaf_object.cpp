/*
 * Fades and lowers a leaf once Cut has set the flag, then puts it back invisible at lastPos.
 * Activate supplies lastPos and turns on the collider that Cut turns off, so it comes before Cut.
 */
#include "game/gardening/leaf_object.h"

#include "engine/engine.h"
#include "engine/physics.h"
#include "engine/sprite_renderer.h"

namespace evc {

void LeafObject::Describe(eng::TypeInfo<LeafObject>& t) { t.Method("Cut", &LeafObject::Cut); }

void LeafObject::Start() {
  collider = GetComponent<eng::BoxCollider2D>();
  renderer = GetComponent<eng::SpriteRenderer>();
  if (renderer) color = renderer->color;
}

void LeafObject::Cut() {
  if (collider) collider->SetEnabled(false);
  cut = true;
}

void LeafObject::Activate(eng::Vec3 pos) {
  if (collider) collider->SetEnabled(true);
  lastPos = pos;
}

void LeafObject::Update() {
  if (!cut) return;
  timer += engine().time.deltaTime;
  const float t = eng::Clamp01(timer);
  if (renderer) renderer->color = {color.r, color.g, color.b, 1 - t};
  // Worked out from lastPos and the whole time: at 0.5 seconds the leaf is 1.5 units down at half
  // alpha.
  gameObject().SetPosition({lastPos.x, lastPos.y - kFallSpeed * timer, lastPos.z});
  if (timer < 1) return;
  if (renderer) renderer->color = {color.r, color.g, color.b, 0};
  gameObject().SetPosition(lastPos);
  cut = false;
  timer = 0;
}

}  // namespace evc

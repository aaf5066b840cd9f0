/*
 * Glides a house part to its place and fades its paint, with one timer serving both. BeforeMotion
 * records whether the part glides, and after the motion AfterMotion either follows that glide or
 * steps the fade itself.
 */
#include "game/doghouse/construction_item.h"

#include "engine/engine.h"
#include "engine/physics.h"
#include "engine/sprite_renderer.h"
#include "game/chore/carry.h"
#include "game/chore/color_fade.h"
#include "game/doghouse/paint_fade.h"

namespace evc {

void ConstructionItem::Describe(eng::TypeInfo<ConstructionItem>& t) {
  t.Inherit<DraggableObject>();
}

void ConstructionItem::Start() {
  DraggableObject::Start();
  renderer = GetComponent<eng::SpriteRenderer>();
  if (renderer) {
    currentColor = renderer->color;
  } else {
    engine().log.Error("house part '" + gameObject().Path() + "' has no sprite to paint");
  }
  nextColor = currentColor;
}

void ConstructionItem::Drop(eng::Vec3 pos) {
  // Taken in world space, because DropStep blends it with a world target.
  startPos = gameObject().position();
  posToLerp = pos;
  BeginDrop();
}

void ConstructionItem::SetColor(eng::Color color) {
  nextColor = color;
  shouldChangeColor = true;
}

void ConstructionItem::DropStep(float dt) {
  const float t = AdvanceTimer(dt);
  gameObject().SetPosition(eng::Lerp(startPos, posToLerp, t));
  // The slack ends the drop slightly early rather than let timer rounding cost one more step; the
  // part is then set exactly on its target.
  if (lerpTimer >= kGlideSeconds - chore::kTimerSlack) {
    lerpTimer = 0;
    dropped = false;
    chore::SetBoxCollider(gameObject(), true);
    gameObject().SetPosition(posToLerp);
  }
}

// Read before DropStep can clear dropped, so the final step still counts as gliding.
void ConstructionItem::BeforeMotion(float /*dt*/) { glided_ = Gliding(); }

void ConstructionItem::AfterMotion(float dt) {
  if (!shouldChangeColor) return;
  // One timer for the glide and the fade: while the part glides, the glide advances it.
  if (glided_) {
    FollowGlide(renderer.get(), currentColor, nextColor, shouldChangeColor, lerpTimer, Gliding());
  } else {
    StepPaintFade(renderer.get(), currentColor, nextColor, shouldChangeColor, lerpTimer, dt);
  }
}

}  // namespace evc

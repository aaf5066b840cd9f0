/*
 * Fades the brush's tip to a new colour, sharing one timer with the glide home. BeforeMotion steps
 * the fade when no glide runs; otherwise AfterMotion lets the fade follow the glide.
 */
#include "game/doghouse/brush_object.h"

#include "engine/engine.h"
#include "engine/sprite_renderer.h"
#include "game/doghouse/paint_fade.h"
#include "game/tutorial/tutorial_manager.h"

namespace evc {

void BrushObject::Describe(eng::TypeInfo<BrushObject>& t) {
  t.Inherit<DraggableObject>().Field("tutorialManager", &BrushObject::tutorialManager);
}

void BrushObject::Start() {
  DraggableObject::Start();
  renderer = GetComponent<eng::SpriteRenderer>();
  if (renderer) {
    currentColor = renderer->color;
  } else {
    engine().log.Error("brush '" + gameObject().Path() + "' has no sprite to show its paint");
  }
  nextColor = currentColor;
}

void BrushObject::SetColor(eng::Color color) {
  nextColor = color;
  shouldChangeColor = true;
}

void BrushObject::BeforeMotion(float dt) {
  // Noted before the motion, which may clear left as the glide ends; AfterMotion must still treat
  // that last step as a glide.
  glided_ = left;
  // One timer for the glide and the fade: while the brush glides, the glide advances it.
  if (shouldChangeColor && !glided_)
    StepPaintFade(renderer.get(), currentColor, nextColor, shouldChangeColor, lerpTimer, dt);
}

void BrushObject::AfterMotion(float /*dt*/) {
  if (shouldChangeColor && glided_)
    FollowGlide(renderer.get(), currentColor, nextColor, shouldChangeColor, lerpTimer, left);
}

}  // namespace evc

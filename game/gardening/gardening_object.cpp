/*
 * Shrinks and turns a garden object after its drop. Start keeps the scale to shrink from, and
 * DropStep sets scale and angle each step until lerpTimer reaches the glide time.
 */
#include "game/gardening/gardening_object.h"

#include "engine/object.h"
#include "game/chore/color_fade.h"
#include "game/tutorial/tutorial_manager.h"

namespace evc {

void GardeningObject::Describe(eng::TypeInfo<GardeningObject>& t) {
  t.Inherit<DraggableObject>()
      .Field("tutorialManager", &GardeningObject::tutorialManager)
      .Method("Drop", &GardeningObject::Drop);
}

void GardeningObject::Start() {
  DraggableObject::Start();
  startScale = gameObject().localScale();
  endScale = startScale * 0.1f;
}

void GardeningObject::DropStep(float dt) {
  const float t = AdvanceTimer(dt);
  eng::GameObject& o = gameObject();
  o.SetLocalScale(eng::Lerp(startScale, endScale, t));
  // A steady turn a second, not the family's speeding spin.
  eng::Vec3 angles = o.localEulerAngles();
  angles.z += 360 * dt;
  o.SetLocalEulerAngles(angles);
  // The slack lets a timer that rounding leaves just short of kGlideSeconds count as finished.
  if (lerpTimer < kGlideSeconds - chore::kTimerSlack) return;
  lerpTimer = 0;
  dropped = false;
  // Other objects end their drop here, with `left` and their home untouched.
  if (o.name() != "Seed") return;
  if (tutorialManager) tutorialManager->ShowTutorial(kSeedHint);
  left = false;
  endPos = o.position();
  startPos = endPos;
}

}  // namespace evc

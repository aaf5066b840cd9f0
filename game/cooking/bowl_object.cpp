/*
 * Turns its object a little in each fixed step while isMixing is set.
 */
#include "game/cooking/bowl_object.h"

#include "engine/engine.h"

namespace evc {

void BowlObject::Describe(eng::TypeInfo<BowlObject>& t) {
  t.Field("isMixing", &BowlObject::isMixing)
      .Method("StartMixing", &BowlObject::StartMixing)
      .Method("StopMixing", &BowlObject::StopMixing);
}

void BowlObject::FixedUpdate() {
  if (!isMixing) return;
  eng::Vec3 angles = gameObject().localEulerAngles();
  // Scaled by the step, so a step of 0.02 s adds 0.2 degrees.
  angles.z += engine().time.fixedDeltaTime * kDegreesPerSecond;
  gameObject().SetLocalEulerAngles(angles);
}

}  // namespace evc

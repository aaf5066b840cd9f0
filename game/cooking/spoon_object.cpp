#include "game/cooking/spoon_object.h"

#include "engine/object.h"
#include "game/chore/color_fade.h"

namespace evc {

void SpoonObject::Describe(eng::TypeInfo<SpoonObject>& t) {
  t.Inherit<DraggableObject>().Method("Drop", &SpoonObject::Drop);
}

void SpoonObject::Start() {
  DraggableObject::Start();
  endSize = kDroppedSize;
}

void SpoonObject::DropStep(float dt) {
  // Grows from the size it had before the first frame, whatever it has now: a second
  // drop starts small again.
  const float t = AdvanceTimer(dt);
  gameObject().SetLocalScale(eng::Lerp(startSize, endSize, t));
  if (lerpTimer >= kGlideSeconds - chore::kTimerSlack) {
    lerpTimer = 0;
    dropped = false;
    gameObject().SetLocalScale(endSize);
  }
}

}  // namespace evc

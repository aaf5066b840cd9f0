/*
 * Fades a dirt spot in steps: Clean sets the two end colours and raises colorLerp, and FixedUpdate
 * then moves the sprite between them until the fade reports its end.
 */
#include "game/cleaning/dirty_object_script.h"

#include <algorithm>

#include "engine/engine.h"
#include "engine/sprite_renderer.h"
#include "game/chore/color_fade.h"
#include "game/sound/sound_manager.h"

namespace evc {

void DirtyObjectScript::Describe(eng::TypeInfo<DirtyObjectScript>& t) {
  t.Field("soundManager", &DirtyObjectScript::soundManager)
      .Method("Clean", &DirtyObjectScript::Clean);
}

void DirtyObjectScript::Start() {
  spriteRenderer = GetComponent<eng::SpriteRenderer>();
  cleaningRatio = 0.1f;
  if (!spriteRenderer) engine().log.Error("dirt spot '" + gameObject().Path() + "' has no sprite");
}

void DirtyObjectScript::Clean() {
  if (!spriteRenderer) return;
  startColor = spriteRenderer->color;
  // Only alpha differs from the start: 0.55 heads for 0.45, while 0.05 heads for 0 and not -0.05.
  endColor = startColor;
  // A spot cleaned past clear stays clear rather than heading for a negative alpha.
  endColor.a = std::max(0.0f, startColor.a - cleaningRatio);
  colorLerp = true;
}

void DirtyObjectScript::FixedUpdate() {
  if (!colorLerp || !spriteRenderer) return;
  if (chore::StepColorFade(spriteRenderer->color, startColor, endColor, lerpTimer,
                           engine().time.fixedDeltaTime)) {
    // Lowered on the step that ends the fade, so later steps return early and the sound plays once
    // per fade.
    colorLerp = false;
    if (auto* sounds = PlayerIn<SoundManager>(soundManager.get())) sounds->PlaySound(1);
  }
}

}  // namespace evc

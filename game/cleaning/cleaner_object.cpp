#include "game/cleaning/cleaner_object.h"

#include "engine/engine.h"
#include "engine/sprite_renderer.h"
#include "game/chore/color_fade.h"
#include "game/sound/sound_manager.h"
#include "game/tutorial/tutorial_manager.h"

namespace evc {

void CleanerObject::Describe(eng::TypeInfo<CleanerObject>& t) {
  t.Inherit<DraggableObject>()
      .Field("tutorialManager", &CleanerObject::tutorialManager)
      .Field("soundManager", &CleanerObject::soundManager)
      .Method("Clean", &CleanerObject::Clean);
}

void CleanerObject::Start() {
  DraggableObject::Start();
  spriteRenderer = GetComponent<eng::SpriteRenderer>();
  cleaningRatio = kCleaningRatio;
  if (!spriteRenderer) engine().log.Error("sponge '" + gameObject().Path() + "' has no sprite");
}

void CleanerObject::Clean() {
  if (!spriteRenderer) return;
  const eng::Color now = spriteRenderer->color;
  startColor = now;
  // Brighter than white is kept as it is: it is how the sponge knows it was white already.
  endColor = {now.r + cleaningRatio, now.g + cleaningRatio, now.b + cleaningRatio, 1};
  colorLerp = true;
  if (auto* sounds = PlayerIn<SoundManager>(soundManager.get())) sounds->PlaySound(1);
  if (now.r >= 1 && tutorialManager) tutorialManager->ShowTutorial(1);
}

void CleanerObject::BeforeMotion(float dt) {
  if (!colorLerp || !spriteRenderer) return;
  // The fade shares lerpTimer with the glide home, as the sponge always has.
  if (chore::StepColorFade(spriteRenderer->color, startColor, endColor, lerpTimer, dt))
    colorLerp = false;
}

}  // namespace evc

/*
 * Adds the spraying to the shared dragging through two hooks: one runs on each step while the
 * bottle is carried and tests the distance to the sponge, the other hides the spray once the
 * bottle is home.
 */
#include "game/cleaning/cleaning_object.h"

#include "engine/animation.h"
#include "engine/sprite_renderer.h"
#include "game/sound/sound_manager.h"
#include "game/tutorial/tutorial_manager.h"

namespace evc {

void CleaningObject::Describe(eng::TypeInfo<CleaningObject>& t) {
  t.Inherit<DraggableObject>()
      .Field("spreyAnimation", &CleaningObject::spreyAnimation)
      .Field("cleaningObject", &CleaningObject::cleaningObject)
      .Field("cleanSponge", &CleaningObject::cleanSponge)
      .Field("soundManager", &CleaningObject::soundManager)
      .Field("sprey", &CleaningObject::sprey)
      .Field("tm", &CleaningObject::tm)
      .Field("shouldSpray", &CleaningObject::shouldSpray)
      .Field("startColor", &CleaningObject::startColor)
      .Field("endColor", &CleaningObject::endColor);
}

void CleaningObject::WhileTaken() {
  if (tm) tm->ShowTutorial(2);
  if (!cleaningObject || !cleanSponge) return;
  // The base class moves the object after this hook, so the distance is the one before this step's
  // move. Exactly 0.6 still sprays.
  if (eng::Distance(cleaningObject->position(), cleanSponge->position()) > kSprayDistance) return;
  // Every step near the sponge starts the spray again, so it keeps going while held there.
  if (spreyAnimation) spreyAnimation->SetTrigger("Spray");
  if (auto* sounds = PlayerIn<SoundManager>(soundManager.get())) sounds->PlaySound(0);
  eng::Vec3 angles = cleaningObject->eulerAngles();
  // Only z is set; the part keeps its x and y angles.
  angles.z = kSprayTilt;
  cleaningObject->SetEulerAngles(angles);
}

void CleaningObject::OnArrivedHome() {
  // Only alpha changes, so the spray keeps its tint.
  if (sprey) sprey->color.a = 0;
}

}  // namespace evc

/*
 * Play fires the bursts, the cheer and the panel together, then leaves HideLater to take the panel
 * down; hideRoutine_ links the two, holding the pending countdown or -1.
 */
#include "game/chore/celebration.h"

#include "engine/engine.h"
#include "engine/particles.h"
#include "engine/scene.h"
#include "game/sound/other_sounds.h"

namespace evc {

void Celebration::Describe(eng::TypeInfo<Celebration>& t) {
  t.Field("panel", &Celebration::panel)
      .Field("bursts", &Celebration::bursts)
      .Field("seconds", &Celebration::seconds)
      .Method("Play", &Celebration::Play);
}

void Celebration::Play() {
  for (auto& burst : bursts)
    if (burst) burst->Play();
  if (auto* cheer = GetComponent<OtherSounds>()) {
    cheer->PlaySound(kCheerSound);
  } else {
    engine().log.Error("celebration '" + gameObject().Path() +
                       "' has no OtherSounds to cheer with");
  }
  if (panel) {
    // Hidden and shown again, so that a second praise in a row is said again.
    panel->SetActive(false);
    panel->SetActive(true);
  }
  // Without this, a second Play 2 s into the default 2.5 s would lose its panel after 0.5 s.
  if (hideRoutine_ >= 0) StopRoutine(hideRoutine_);
  hideRoutine_ = StartRoutine(HideLater());
}

bool Celebration::IsShowing() const { return panel && panel->activeSelf(); }

eng::Routine Celebration::HideLater() {
  co_await eng::WaitSeconds(seconds);
  // The countdown is over, so a later Play finds no routine to stop.
  hideRoutine_ = -1;
  if (panel) panel->SetActive(false);
}

}  // namespace evc

/*
 * Triggers the splash animation and runs a timed routine that opens the menu.
 */
#include "game/shell/splash.h"

#include "engine/animation.h"
#include "engine/engine.h"
#include "game/shell/keys.h"

namespace evc {

void Splash::Describe(eng::TypeInfo<Splash>& t) { t.Field("SplashFlag", &Splash::SplashFlag); }

void Splash::Start() {
  if (auto* animator = GetComponent<eng::Animator>()) {
    animator->SetTrigger(kTrigger);
  } else {
    engine().log.Error("Splash on '" + gameObject().Path() + "' has no Animator");
  }
  // Started even without an Animator, so the launch scene still leads to the menu.
  StartRoutine(OpenMenu());
}

eng::Routine Splash::OpenMenu() {
  // Waits 1.3 seconds, then 1.0 after the prefetch: 2.3 in all.
  co_await eng::WaitSeconds(kSeconds - kMenuArtLead);
  engine().scenes.Prefetch(scenes::kMainMenu);
  co_await eng::WaitSeconds(kMenuArtLead);
  engine().scenes.LoadScene(scenes::kMainMenu);
}

}  // namespace evc

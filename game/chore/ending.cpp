/*
 * Ends a chore game by one of two ways that meet in LoadThrough. Congratulate shows the panel at
 * once and leaves the wait, the hiding and the load to a routine; BackToMenu loads without
 * waiting. A last-game value is stored before the load starts.
 */
#include "game/chore/ending.h"

#include <string>

#include "engine/component.h"
#include "engine/engine.h"
#include "engine/scene.h"
#include "engine/ui.h"
#include "game/shell/keys.h"
#include "game/shell/loading_screen.h"

namespace evc::chore {

void ShowCongratulation(const Congratulation& c) {
  if (c.canvas) c.canvas->sortingOrder = c.sortingOrder;
  if (c.panel) c.panel->SetActive(true);
}

// Takes `c` by value: the caller's struct may be a local that is gone before the wait ends.
eng::Routine FinishAfterCongratulation(eng::Component& owner, Congratulation c) {
  // The panel and the loading screen are the scene's; either may go while we wait.
  eng::Ref<eng::GameObject> panel = c.panel;
  eng::Ref<LoadingScreen> loadingScreen = c.loadingScreen;
  co_await eng::WaitSeconds(c.seconds);
  if (panel) panel->SetActive(false);
  eng::Engine& engine = owner.engine();
  // Tests whether a value was given, not the value itself: 0 is written, while an unset one leaves
  // the stored entry alone.
  if (c.lastGame) engine.prefs.SetInt(keys::kLastGame, *c.lastGame);
  LoadThrough(engine, loadingScreen.get(), c.nextScene);
}

int Congratulate(eng::Component& owner, const Congratulation& c) {
  ShowCongratulation(c);
  // The id lets the owner stop the routine before it loads.
  return owner.StartRoutine(FinishAfterCongratulation(owner, c));
}

void LoadThrough(eng::Engine& engine, LoadingScreen* loadingScreen, int scene) {
  if (loadingScreen) {
    loadingScreen->Load(scene);
    return;
  }
  engine.log.Error("no loading screen in scene '" +
                   (engine.activeScene() ? engine.activeScene()->name() : std::string()) +
                   "'; loading scene " + std::to_string(scene) + " without its bar");
  engine.scenes.LoadPrepared(scene);
}

void BackToMenu(eng::Engine& engine, LoadingScreen* loadingScreen, int lastGame) {
  engine.prefs.SetInt(keys::kLastGame, lastGame);
  LoadThrough(engine, loadingScreen, scenes::kMainMenu);
}

}  // namespace evc::chore

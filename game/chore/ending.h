// How a chore game ends: the congratulation over a raised canvas, then the loading
// screen; and the back button's way to the menu.
#pragma once
#include <optional>

#include "engine/routine.h"

namespace eng {
class Canvas;
class Component;
class Engine;
class GameObject;
}  // namespace eng

namespace evc {
class LoadingScreen;
}

namespace evc::chore {

/// What one game's congratulation does; each manager fills in its own values.
struct Congratulation {
  /// The panel shown while the child is praised (`tebrikler`).
  eng::GameObject* panel = nullptr;
  /// The canvas raised so that the panel draws above the scene, and its new order.
  eng::Canvas* canvas = nullptr;
  int sortingOrder = 10000;
  /// Game seconds the panel stays up.
  float seconds = 2;
  LoadingScreen* loadingScreen = nullptr;
  /// The build index loaded afterwards.
  int nextScene = 1;
  /// Written under "lastgame" just before the load, when the game writes one.
  std::optional<int> lastGame;
};

/// Raises the canvas and shows the panel at once (the part a game may want to do
/// before other end-of-game steps), without waiting.
void ShowCongratulation(const Congratulation& c);
/// The routine that waits `seconds` of game time, hides the panel, writes "lastgame"
/// if asked and loads the next scene through the loading screen. Start it with
/// `owner.StartRoutine(...)`; `owner` must outlive it (the manager does).
eng::Routine FinishAfterCongratulation(eng::Component& owner, Congratulation c);
/// ShowCongratulation then FinishAfterCongratulation, started on `owner`; the routine id.
int Congratulate(eng::Component& owner, const Congratulation& c);

/// Loads `scene` through `loadingScreen`. A scene without one goes straight to the
/// scene (an error logged), so the child is never stuck.
void LoadThrough(eng::Engine& engine, LoadingScreen* loadingScreen, int scene);

/// The back button: writes `lastGame` under "lastgame", then loads the menu through
/// the loading screen. Games with preparations do them first.
void BackToMenu(eng::Engine& engine, LoadingScreen* loadingScreen, int lastGame);

}  // namespace evc::chore

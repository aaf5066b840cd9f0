// The menu's button presses: the frame in which a press opens a panel (the characters after
// the play button, a character's games after that) must stay well within a 60 Hz frame, as
// the child sees the answer to a press at once.
#include <benchmark/benchmark.h>

#include <string>

#include "bench/game_scene_bench.h"
#include "engine/ui.h"

namespace {

// The press of a menu button, down and up on its middle; returns whether it was there.
bool Press(evc_bench::GameScene& menu, const std::string& name) {
  eng::GameObject* button = menu.scene().Find(name);
  if (!button) return false;
  eng::Vec2 at = eng::CanvasToScreen(button->position().xy(), menu.engine().screenSize);
  menu.Down(at);
  menu.Up(at);
  return true;
}

// Arg 0: the play button opens the characters; arg 1: a character's button opens its games.
void BM_MenuPanelOpen(benchmark::State& state) {
  const bool character = state.range(0) == 1;
  for (auto _ : state) {
    state.PauseTiming();
    evc_bench::GameScene menu(1);
    menu.Frames(200);  // the main buttons' entrance
    if (character && !Press(menu, "Play")) state.SkipWithError("no play button");
    menu.Frames(30);
    state.ResumeTiming();
    if (!Press(menu, character ? "Pira" : "Play")) state.SkipWithError("no such button");
    state.PauseTiming();
    menu.Frames(1);
    state.ResumeTiming();
  }
}
BENCHMARK(BM_MenuPanelOpen)->Arg(0)->Arg(1)->Iterations(20)->Unit(benchmark::kMillisecond);

}  // namespace

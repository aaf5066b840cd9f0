// The pet care scene at its busiest: the soap rubbed over the cat, the lather pouring, the
// cat purring, the bar moving and the hint gone. One frame of the game's own work (no
// drawing), which should stay far below the 16 ms of a 60 Hz frame.
#include <benchmark/benchmark.h>

#include "bench/game_scene_bench.h"
#include "engine/particles.h"
#include "engine/ui.h"
#include "game/petcare/pet_care_manager.h"

namespace {

void BM_PetCareSoapingFrame(benchmark::State& state) {
  evc_bench::GameScene game(2);
  auto* pc = game.scene().Find("Manager")->GetComponent<evc::PetCareManager>();
  pc->currentType = evc::PetCareManager::kSoap;
  game.Down(game.ScreenOf("1"));
  game.Move(game.ScreenOf("Pet"));
  game.Frames(120);  // the lather has filled the air
  for (auto _ : state) game.Frames(1);
  state.counters["lather"] = static_cast<double>(pc->particleEffect->particles().size());
  state.counters["fill"] = pc->bar->fillAmount();
}
BENCHMARK(BM_PetCareSoapingFrame);

}  // namespace

// The garden at its busiest: every slot with a flower growing or swaying, its timer
// running, and the watering can carried over the bed under the finger. One frame of the
// game's own work (no drawing), which should stay far below the 16 ms of a 60 Hz frame.
#include <benchmark/benchmark.h>

#include "bench/game_scene_bench.h"
#include "engine/animation.h"
#include "game/gardening/gardening_manager.h"
#include "game/gardening/soil_slot.h"

namespace {

void BM_GardeningGrowingFrame(benchmark::State& state) {
  evc_bench::GameScene game(4);
  auto* gm = game.scene().Find("Manager")->GetComponent<evc::GardeningManager>();
  int kind = 1;
  for (auto& slot : gm->slots) {
    slot->digged = slot->gotSeed = slot->gotWater = slot->plantOnProgress = true;
    slot->startTimer = true;
    slot->seedType = kind;
    auto* growth = slot->GetComponent<eng::Animator>();
    growth->SetController("Animators/" + std::to_string(kind));
    growth->SetEnabled(true);
    slot->gameObject().SetLocalScale({0.5f, 0.5f, 0.5f});
    kind = kind % evc::GardeningManager::kKinds + 1;
  }
  game.Down(game.ScreenOf("Su"));
  game.Move(game.ScreenOf(gm->slots[2]->gameObject().position()));
  game.Frames(2);
  for (auto _ : state) game.Frames(1);
  state.counters["carried"] = gm->objectOnMove ? 1 : 0;
}
BENCHMARK(BM_GardeningGrowingFrame);

}  // namespace

// One frame of the dancing game at its busiest: the lane full of arrows sliding one
// physics step a frame, a move judged every frame (the score, the cat's animation, a
// sound), then the frame's draw list. The stage should leave most of a 16 ms frame free.
#include <benchmark/benchmark.h>

#include "bench/game_bench_support.h"
#include "engine/draw_list.h"
#include "game/shell/keys.h"

namespace {

void BM_DanceFrame(benchmark::State& state) {
  auto engine = evc_bench::MakeGameEngine(evc::scenes::kDancing, {{evc::keys::kDanceTut, 1}});
  if (!engine) {
    state.SkipWithError("the dancing scene did not load");
    return;
  }
  // Ten seconds in, arrows stretch from the entry to the exit.
  for (int i = 0; i < 600; ++i) {
    engine->input.BeginFrame();
    engine->Frame(1.0f / 60);
  }
  eng::DrawList list;
  int frame = 0;
  for (auto _ : state) {
    engine->input.BeginFrame();
    engine->input.PressKey(static_cast<eng::Key>(frame++ % 4));
    engine->Frame(1.0f / 60);
    eng::BuildDrawList(*engine->activeScene(), {1920, 1080}, list);
    benchmark::DoNotOptimize(list.items.data());
  }
  state.counters["items"] = static_cast<double>(list.items.size());
}
BENCHMARK(BM_DanceFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

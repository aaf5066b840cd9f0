// One frame of the skipping-rope game at its busiest: the girl in the air, the rope turning
// (a hundred beads laid out again for its angle, its trigger against her feet), the arms
// following, then the frame's draw list.
#include <benchmark/benchmark.h>

#include "bench/game_bench_support.h"
#include "engine/draw_list.h"
#include "game/shell/keys.h"

namespace {

void BM_SkipFrame(benchmark::State& state) {
  auto engine = evc_bench::MakeGameEngine(evc::scenes::kSkippingRope, {{"SkipHint0", 0}});
  if (!engine) {
    state.SkipWithError("the skipping scene did not load");
    return;
  }
  eng::DrawList list;
  int frame = 0;
  for (auto _ : state) {
    engine->input.BeginFrame();
    // An upward swipe every second: she is in the air most of the time.
    switch (frame++ % 60) {
      case 0:
        engine->input.PointerDown({960, 300});
        break;
      case 1:
        engine->input.PointerMove({960, 450});
        break;
      case 2:
        engine->input.PointerUp({960, 450});
        break;
      default:
        break;
    }
    engine->Frame(1.0f / 60);
    eng::BuildDrawList(*engine->activeScene(), {1920, 1080}, list);
    benchmark::DoNotOptimize(list.items.data());
  }
  state.counters["items"] = static_cast<double>(list.items.size());
}
BENCHMARK(BM_SkipFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

// The dog house's busiest frame: the house built, the paints in, and the brush held and
// stroked back and forth over the house, so that every frame does the point test under the
// brush, writes its log line and re-aims a part's fade, while the parts, the brush and the
// palette fade. The scene is reached by replaying the scripted child up to its first stroke.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "bench/game_scene_bench.h"
#include "engine/engine.h"
#include "engine/scene.h"
#include "engine/scene_manager.h"
#include "engine/script.h"
#include "game/doghouse/dog_house_manager.h"

namespace {

constexpr float kFrame = 1.0f / 60;

std::unique_ptr<eng::Engine> PaintingDogHouse() {
  auto engine = evc_bench::EngineOnScene(5);
  const auto events = evc_bench::ScriptEvents("doghouse_build_paint.txt");
  long firstStroke = 0;
  for (const auto& e : events) {
    if (e.target == "SolCati" && e.type == eng::ScriptEvent::Type::Move) {
      firstStroke = e.frame;
      break;
    }
  }
  eng::ScriptPlayer player(events);
  for (long frame = 0; frame <= firstStroke; ++frame) {
    engine->input.BeginFrame();
    player.Apply(*engine, frame);
    engine->Frame(kFrame);
  }
  return engine;
}

void BM_DogHousePaintingFrame(benchmark::State& state) {
  auto engine = PaintingDogHouse();
  eng::Scene& scene = *engine->activeScene();
  // Back and forth over the two roof halves, the door and the floor, still holding the brush.
  const char* strokes[] = {"Parcalar/SolCati", "Parcalar/Kapi", "Parcalar/SagCati",
                           "Parcalar/Zemin"};
  eng::Vec2 at[4];
  for (int i = 0; i < 4; ++i) {
    eng::ScriptEvent e;
    e.target = scene.FindPath(strokes[i])->name();
    at[i] = eng::ResolvePosition(*engine, e).value_or(eng::Vec2{});
  }
  auto* manager = scene.FindPath("Manager")->GetComponent<evc::DogHouseManager>();
  if (!manager->brushPickedUp || manager->numberOfToolsInserted != 8) {
    state.SkipWithError("the scripted child did not reach the painting with the brush in hand");
    return;
  }
  int i = 0;
  for (auto _ : state) {
    engine->input.BeginFrame();
    engine->input.PointerMove(at[i++ % 4]);
    engine->Frame(kFrame);
  }
}
BENCHMARK(BM_DogHousePaintingFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

// Cost of scene files: loading a scene whose content is mostly repeated from templates (rows
// of balls, dirt spots, soil slots), the game's own scenes, and making one object from a
// template while the game runs (a balloon, a shot), which happens during play and must stay
// far below a frame.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <string>

#include "bench/bench_support.h"
#include "bench/game_scene_bench.h"
#include "engine/engine.h"
#include "engine/frame_stats.h"
#include "engine/scene.h"
#include "engine/scene_file.h"

namespace {

using evc_bench::MakeEngine;

// `rows` rows of ten balls, each a template copy with a child, a collider, a sprite and a
// reference to its own child; and a canvas whose button refers back into the rows.
std::string RowsScene(int rows) {
  std::string ball = R"({"name": "Ball", "tag": "Ball", "layer": "ball", "components": [
      {"type": "SpriteRenderer", "color": "#ff8080", "sortingOrder": 2},
      {"type": "CircleCollider2D", "radius": 0.4},
      {"type": "Button", "onClick": [{"target": "./Glow", "method": "Pop"}]}],
    "children": [{"name": "Glow", "active": false, "components": [{"type": "SpriteRenderer"}]}]})";
  std::string text = R"({"name": "rows", "templates": {"ball": )" + ball + R"(}, "objects": [)";
  for (int r = 0; r < rows; ++r) {
    if (r) text += ",";
    text += R"({"name": "Row)" + std::to_string(r) + R"(", "position": [0, )" + std::to_string(r) +
            R"(], "children": [{"template": "ball", "repeat": [)";
    for (int i = 0; i < 10; ++i) {
      if (i) text += ",";
      text +=
          R"({"name": ")" + std::to_string(i) + R"(", "position": [)" + std::to_string(i) + ", 0]}";
    }
    text += "]}]}";
  }
  text += R"(, {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [{"name": "Fire",
      "components": [{"type": "Button", "onClick": [{"target": "Row0/5", "method": "Pop"}]}]}]}]})";
  return text;
}

void BM_LoadSceneFromText(benchmark::State& state) {
  auto engine = MakeEngine();
  std::string text = RowsScene(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    eng::SceneLoadResult result = eng::LoadSceneFromText(*engine, text, "rows.json");
    if (!result.scene) state.SkipWithError(result.error.c_str());
    benchmark::DoNotOptimize(result.scene.get());
  }
  // Two objects per ball.
  state.counters["objects"] = static_cast<double>(state.range(0) * 20);
  state.SetItemsProcessed(state.iterations() * state.range(0) * 20);
}
BENCHMARK(BM_LoadSceneFromText)->Arg(5)->Arg(50)->Unit(benchmark::kMillisecond);

void BM_InstantiateTemplate(benchmark::State& state) {
  auto engine = MakeEngine();
  if (!engine->scenes.LoadFixture(RowsScene(1))) state.SkipWithError("the scene was refused");
  eng::Scene& scene = *engine->activeScene();
  eng::Prefab ball = scene.TemplateNamed("ball");
  eng::GameObject* parent = scene.FindPath("Row0");
  int made = 0;
  for (auto _ : state) {
    eng::GameObject* o = scene.Instantiate(ball, parent);
    benchmark::DoNotOptimize(o);
    scene.Destroy(o);
    // Destroyed in batches, as the end of a frame would, so that the tree stays small.
    if (++made % 64 == 0) scene.FlushDestroyed();
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_InstantiateTemplate)->Unit(benchmark::kMicrosecond);

}  // namespace

// Loading a scene of the game from its file, as a scene change does on the main thread:
// the splash (0), the menu (1, the largest after the kitchen's dishes), cooking (3), a
// cleaning room (11).
void BM_LoadGameScene(benchmark::State& state) {
  evc_bench::GameScene game(0);
  const int index = static_cast<int>(state.range(0));
  for (auto _ : state) {
    if (!game.engine().scenes.LoadSceneNow(index)) state.SkipWithError("the scene was refused");
    benchmark::DoNotOptimize(game.engine().activeScene());
  }
}
BENCHMARK(BM_LoadGameScene)->Arg(0)->Arg(1)->Arg(3)->Arg(11)->Unit(benchmark::kMillisecond);

// A change of scene spread over frames: the scene is built ahead, a step at a time, while
// the loading bar runs. The largest single step of building scene N (one object with its
// components, or the references at the end) bounds what any frame of the bar carries on top
// of its slice; "steps" counts them.
void BM_LargestBuildStep(benchmark::State& state) {
  evc_bench::GameScene game(0);
  eng::Engine& engine = game.engine();
  const std::string& file = engine.scenes.table().at(static_cast<int>(state.range(0)));
  std::string error;
  auto data = eng::ParseSceneText(*engine.resources.ReadText(file), file, error);
  if (!data) state.SkipWithError(error.c_str());
  int steps = 0;
  for (auto _ : state) {
    eng::SceneBuild build(engine, *data, file, data);
    double worst = 0;
    steps = 0;
    for (bool done = false; !done; ++steps) {
      double start = eng::FrameStats::WallNow();
      done = build.Step(0);
      worst = std::max(worst, eng::FrameStats::WallNow() - start);
    }
    state.SetIterationTime(worst);
    benchmark::DoNotOptimize(build.Take().scene.get());
  }
  state.counters["steps"] = steps;
}
BENCHMARK(BM_LargestBuildStep)->Arg(1)->Arg(3)->Arg(10)->UseManualTime()->Unit(benchmark::kMillisecond);

// The load itself once the scene was built ahead (Prefetch, then slices until built): what
// the frame that changes scene still does, Awake of the new scene and the old one's end.
// Against BM_LoadGameScene, the same load built at once.
void BM_LoadSceneBuiltAhead(benchmark::State& state) {
  evc_bench::GameScene game(0);
  eng::SceneManager& scenes = game.engine().scenes;
  const int index = static_cast<int>(state.range(0));
  for (auto _ : state) {
    state.PauseTiming();
    scenes.Prefetch(index);
    while (scenes.PrepareSlice(1)) {
    }
    state.ResumeTiming();
    if (!scenes.LoadSceneNow(index)) state.SkipWithError("the scene was refused");
    benchmark::DoNotOptimize(game.engine().activeScene());
  }
}
BENCHMARK(BM_LoadSceneBuiltAhead)->Arg(1)->Arg(3)->Arg(11)->Unit(benchmark::kMillisecond);

// Cost of the engine's own bookkeeping in a frame, apart from physics and tweens: the
// per-frame and per-step passes over every behaviour, routines waiting a frame, objects
// made and destroyed every frame (balloons, balls), finding by name and world positions
// down a parent chain.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "bench/bench_support.h"
#include "engine/component.h"
#include "engine/engine.h"
#include "engine/scene.h"

namespace {

class Ticker : public eng::Component {
 public:
  void Update() override { ++updates; }
  void FixedUpdate() override { ++steps; }
  eng::Routine Blink() {
    while (true) {
      co_await eng::NextFrame();
      ++blinks;
    }
  }
  long updates = 0, steps = 0, blinks = 0;
};

using evc_bench::MakeEngine;

// Groups of a parent and four children, every object with a behaviour, one in ten of
// them running a routine that waits a frame.
void BM_FrameOfBehaviours(benchmark::State& state) {
  auto engine = MakeEngine();
  eng::Scene& scene = *engine->activeScene();
  int objects = static_cast<int>(state.range(0));
  for (int i = 0; i < objects; i += 5) {
    eng::GameObject* group = scene.CreateObject("group" + std::to_string(i));
    auto* t = group->AddComponent<Ticker>();
    t->StartRoutine(t->Blink());
    for (int k = 1; k < 5; ++k)
      scene.CreateObject("item" + std::to_string(i + k), group)->AddComponent<Ticker>();
  }
  for (auto _ : state) engine->Frame(1.0f / 60);
  state.SetItemsProcessed(state.iterations() * objects);
}
BENCHMARK(BM_FrameOfBehaviours)->Arg(100)->Arg(1000);

// Fifty objects with a behaviour made and destroyed again in every frame.
void BM_MakeAndDestroyEachFrame(benchmark::State& state) {
  auto engine = MakeEngine();
  eng::Scene& scene = *engine->activeScene();
  for (int i = 0; i < 200; ++i)
    scene.CreateObject("still" + std::to_string(i))->AddComponent<Ticker>();
  for (auto _ : state) {
    for (int i = 0; i < 50; ++i) {
      eng::GameObject* o = scene.CreateObject("balloon");
      o->AddComponent<Ticker>();
      scene.Destroy(o);
    }
    engine->Frame(1.0f / 60);
  }
  state.SetItemsProcessed(state.iterations() * 50);
}
BENCHMARK(BM_MakeAndDestroyEachFrame);

// The last of 1000 objects by name: the worst case of a depth-first search.
void BM_FindByName(benchmark::State& state) {
  auto engine = MakeEngine();
  eng::Scene& scene = *engine->activeScene();
  for (int i = 0; i < 100; ++i) {
    eng::GameObject* group = scene.CreateObject("group" + std::to_string(i));
    for (int k = 0; k < 9; ++k) scene.CreateObject("item" + std::to_string(i * 9 + k), group);
  }
  for (auto _ : state) benchmark::DoNotOptimize(scene.Find("item899"));
}
BENCHMARK(BM_FindByName);

// World position of an object six levels down, each level moved, turned and scaled.
void BM_WorldPositionDeep(benchmark::State& state) {
  auto engine = MakeEngine();
  eng::Scene& scene = *engine->activeScene();
  eng::GameObject* o = nullptr;
  for (int depth = 0; depth < 6; ++depth) {
    o = scene.CreateObject("level" + std::to_string(depth), o);
    o->SetLocalPosition({1, 2, 0});
    o->SetLocalEulerAngles({0, 0, 15});
    o->SetLocalScale({1.1f, 0.9f, 1});
  }
  for (auto _ : state) benchmark::DoNotOptimize(o->position());
}
BENCHMARK(BM_WorldPositionDeep);

}  // namespace

// Cost of one engine frame in a busy scene: 200 colliders, a quarter of them triggers,
// with 50 of their objects gliding or turning under tweens, at 60 frames a second.
// The frame should stay well under 50 µs of CPU time in an optimised build.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "bench/bench_support.h"
#include "engine/engine.h"
#include "engine/physics.h"
#include "engine/scene.h"
#include "engine/tween.h"

namespace {

constexpr int kColumns = 20, kRows = 10;  // 200 objects
constexpr float kSpacing = 1.2f;

// Back and forth between two places, for as long as the benchmark runs.
void Patrol(eng::Tweens& tweens, eng::GameObject& o, eng::Vec3 from, eng::Vec3 to) {
  tweens.MoveTo(o, to, 2).Linear().OnComplete(
      [&tweens, &o, from, to] { Patrol(tweens, o, to, from); });
}

// Turning to and fro about z.
void Sway(eng::Tweens& tweens, eng::GameObject& o, float from, float to) {
  tweens.RotateTo(o, {0, 0, to}, 1.5f).OnComplete([&tweens, &o, from, to] {
    Sway(tweens, o, to, from);
  });
}

class BusyScene {
 public:
  BusyScene() : engine_(evc_bench::MakeEngine()) {
    eng::Scene& scene = *engine_->activeScene();
    int moving = 0;
    for (int row = 0; row < kRows; ++row) {
      for (int col = 0; col < kColumns; ++col) {
        int i = row * kColumns + col;
        eng::GameObject* o = scene.CreateObject("item" + std::to_string(i));
        eng::Vec3 home{col * kSpacing, row * kSpacing, 0};
        o->SetPosition(home);
        eng::Collider2D* c = nullptr;
        if (i % 2 == 0) {
          auto* box = o->AddComponent<eng::BoxCollider2D>();
          box->size = {0.8f, 0.6f};
          c = box;
        } else {
          auto* circle = o->AddComponent<eng::CircleCollider2D>();
          circle->radius = 0.4f;
          c = circle;
        }
        c->isTrigger = i % 4 == 1;
        // Every fourth object moves: half glide in and out of the trigger on their left,
        // half turn.
        if (i % 4 == 2 && moving < 50) {
          if (moving % 2 == 0) {
            Patrol(scene.tweens(), *o, home, home - eng::Vec3{kSpacing, 0, 0});
          } else {
            Sway(scene.tweens(), *o, 0, 120);
          }
          ++moving;
        }
      }
    }
    // Past the first frame, where components start.
    for (int i = 0; i < 10; ++i) engine_->Frame(kFrame);
  }

  eng::Engine& engine() { return *engine_; }
  eng::Scene& scene() { return *engine_->activeScene(); }
  static constexpr float kFrame = 1.0f / 60;

 private:
  std::unique_ptr<eng::Engine> engine_;
};

void BM_EngineFrame(benchmark::State& state) {
  BusyScene busy;
  for (auto _ : state) busy.engine().Frame(BusyScene::kFrame);
  state.counters["colliders"] = static_cast<double>(busy.scene().physics().ColliderCount());
  state.counters["tweens"] = static_cast<double>(busy.scene().tweens().Count());
}
BENCHMARK(BM_EngineFrame);

// The press handling of every chore game: one point test under the finger.
void BM_PointTest(benchmark::State& state) {
  BusyScene busy;
  eng::Physics2D& physics = busy.scene().physics();
  int i = 0;
  for (auto _ : state) {
    float x = static_cast<float>(i % kColumns) * kSpacing,
          y = static_cast<float>(i % kRows) * kSpacing;
    benchmark::DoNotOptimize(physics.PointTest({x + 0.1f, y}));
    ++i;
  }
}
BENCHMARK(BM_PointTest);

}  // namespace

// One frame of each balloon game at its busiest, on its real scene with both hints long
// passed. Balloon pop: half a dozen balloons in the air and a tap every frame (a point
// test, a pop, a burst of confetti or puffs). Balloon shooter: a ball in flight among the
// hanging rows, bouncing off the posts, landing and searching its group, shot after shot.
// Compare with the engine's own frame (engine_bench.cpp): the games' rules should add
// little to it.
#include <benchmark/benchmark.h>

#include <initializer_list>
#include <memory>
#include <string>

#include "bench/game_scene_bench.h"
#include "engine/camera.h"
#include "engine/engine.h"
#include "engine/preferences.h"
#include "engine/scene.h"
#include "game/balloonpop/baloon_manager.h"
#include "game/shell/keys.h"
#include "game/shooter/brick_braker_manager.h"

namespace {

constexpr float kFrame = 1.0f / 60;

class Game {
 public:
  Game(int sceneIndex, std::initializer_list<const char*> passedHints) {
    engine_ = evc_bench::EngineOnScene(sceneIndex, 1, passedHints);
  }
  eng::Engine& engine() { return *engine_; }
  eng::Scene& scene() { return *engine_->activeScene(); }
  eng::Vec2 Screen(const eng::GameObject& o, eng::Vec2 offset = {}) {
    return eng::Camera::Main(scene())->WorldToScreenPoint(o.position()).xy() + offset;
  }
  /// One frame; the finger goes down at `at` in it, or comes up there.
  void Frame() { Frame(nullptr, false); }
  void Down(eng::Vec2 at) { Frame(&at, true); }
  void Up(eng::Vec2 at) { Frame(&at, false); }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) Frame();
  }

 private:
  void Frame(const eng::Vec2* at, bool down) {
    engine_->input.BeginFrame();
    if (at && down) engine_->input.PointerDown(*at);
    if (at && !down) engine_->input.PointerUp(*at);
    engine_->Frame(kFrame);
  }

  std::unique_ptr<eng::Engine> engine_;
};

void BM_BalloonPopFrame(benchmark::State& state) {
  Game game(evc::scenes::kBalloonPop, {"BalloonPopHint0", "BalloonPopHint1"});
  // Six seconds in, the sky is full: a balloon a second, each about five seconds up.
  game.Frames(360);
  auto* manager = game.scene().Find("Manager")->GetComponent<evc::BaloonManager>();
  int popped = 0, frame = 0;
  eng::Vec2 at;
  for (auto _ : state) {
    // Every other frame a tap on the good balloon next to go up again, the oldest in the air.
    if (frame++ % 2 == 0) {
      const auto& set = manager->goodBaloons;
      at = game.Screen(*set[static_cast<size_t>(manager->goodBaloonIndex) % set.size()], {0, 60});
      const int before = manager->baloonCount;
      game.Down(at);
      popped += manager->baloonCount > before;
    } else {
      game.Up(at);
    }
  }
  state.counters["pops"] = popped;
  if (popped == 0) state.SkipWithError("no balloon was popped: the figure measures an idle sky");
}
BENCHMARK(BM_BalloonPopFrame)->Iterations(600)->Unit(benchmark::kMicrosecond);

void BM_BalloonShooterFrame(benchmark::State& state) {
  Game game(evc::scenes::kBalloonShooter, {"ShooterHint0"});
  game.Frames(2);
  auto* man = game.scene().Find("BrickBrakerManager")->GetComponent<evc::BrickBrakerManager>();
  const eng::Vec2 plat = game.Screen(*game.scene().Find("plat"));
  // Shots to the left and the right of the rows, off the posts, and straight up.
  const float aims[] = {60, 120, 90, 40, 140};
  int shot = 0;
  for (auto _ : state) {
    if (man->gameover) {
      state.SkipWithError("the game ended: the figure would measure the way back");
      break;
    }
    if (man->check) {
      game.Up(plat);  // fired
    } else if (man->currentBall) {
      man->gun->SetEulerAngles({0, 0, aims[shot++ % 5]});
      game.Down(plat);
    } else {
      game.Frame();
    }
  }
  state.counters["shots"] = shot;
  if (shot < 3) state.SkipWithError("too few shots: the figure measures a waiting gun");
}
// A shot a little over a second: ten shots, then the middle column grows near the gun.
BENCHMARK(BM_BalloonShooterFrame)->Iterations(660)->Unit(benchmark::kMicrosecond);

}  // namespace

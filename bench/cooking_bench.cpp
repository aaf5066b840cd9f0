// The kitchen's busiest frame: the bowl full and the mixer stirring under the finger, with
// a point test, a counted stir and a fresh shake of the mixer every frame and the mixer's
// sound looping.
#include <benchmark/benchmark.h>

#include <string>

#include "bench/game_scene_bench.h"
#include "engine/camera.h"
#include "engine/engine.h"
#include "engine/scene.h"
#include "engine/script.h"
#include "engine/tween.h"
#include "game/cooking/cooking_manager.h"

namespace {

constexpr float kScriptFrame = 0.05f;  // the scripted child's frames
constexpr float kFrame = 1.0f / 60;

class StirringKitchen {
 public:
  StirringKitchen() {
    engine_ = evc_bench::EngineOnScene(3);
    // The scripted child pours the waffle's ingredients and picks up the mixer.
    eng::ScriptPlayer player(evc_bench::ScriptEvents("cooking_all_dishes.txt"));
    manager_ = engine_->activeScene()->Find("Manager")->GetComponent<evc::CookingManager>();
    for (long frame = 0; !manager_->blenderPickedUp && frame < 2000; ++frame) {
      engine_->input.BeginFrame();
      player.Apply(*engine_, frame);
      engine_->Frame(kScriptFrame);
    }
    eng::Scene& s = *engine_->activeScene();
    bowl_ = eng::Camera::Main(s)->WorldToScreenPoint(s.Find("Kase")->position()).xy();
  }

  void Frame() {
    // The mixing would end at 13 stirs: the bench keeps the child stirring.
    if (manager_->mixCounter > evc::CookingManager::kMixDone - 8) manager_->mixCounter = 0;
    engine_->input.BeginFrame();
    engine_->input.PointerMove(bowl_ + eng::Vec2{(odd_ = !odd_) ? 6.0f : 0.0f, 0});
    engine_->Frame(kFrame);
  }
  eng::Scene& scene() { return *engine_->activeScene(); }
  const evc::CookingManager& manager() const { return *manager_; }

 private:
  std::unique_ptr<eng::Engine> engine_;
  evc::CookingManager* manager_ = nullptr;
  eng::Vec2 bowl_;
  bool odd_ = false;
};

void BM_CookingFrameWhileStirring(benchmark::State& state) {
  StirringKitchen kitchen;
  if (!kitchen.manager().blenderPickedUp) {
    state.SkipWithError("the scripted child never picked up the mixer");
    return;
  }
  for (auto _ : state) kitchen.Frame();
  state.counters["tweens"] = static_cast<double>(kitchen.scene().tweens().Count());
  state.counters["stirs"] = kitchen.manager().mixCounter / evc::CookingManager::kStirStep;
}
BENCHMARK(BM_CookingFrameWhileStirring);

}  // namespace

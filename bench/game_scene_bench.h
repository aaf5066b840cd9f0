// What the game-scene benchmarks start from: the game's types registered, an engine on the
// game's assets with a scene of the build table loaded, and the finger put where a child
// would put it.
#pragma once
#include <memory>
#include <string>

#include "engine/camera.h"
#include "engine/engine.h"
#include "engine/registry.h"
#include "engine/scene.h"
#include "game/register.h"

namespace evc_bench {

class GameScene {
 public:
  explicit GameScene(int buildIndex, uint64_t seed = 1) {
    static bool registered = [] {
      RegisterGameTypes(eng::Registry::Global());
      return true;
    }();
    (void)registered;
    eng::EngineConfig config;
    config.assetsRoot = std::string(EVC_SOURCE_DIR) + "/assets";
    config.seed = seed;
    engine_ = std::make_unique<eng::Engine>(config);
    engine_->scenes.LoadBuildTable("scenes/build.json");
    engine_->scenes.LoadSceneNow(buildIndex);
    Frames(2);
  }

  eng::Engine& engine() { return *engine_; }
  eng::Scene& scene() { return *engine_->activeScene(); }
  /// The screen point of a world point.
  eng::Vec2 ScreenOf(eng::Vec3 world) {
    return eng::Camera::Main(scene())->WorldToScreenPoint(world).xy();
  }
  eng::Vec2 ScreenOf(const std::string& name) { return ScreenOf(scene().Find(name)->position()); }

  void Down(eng::Vec2 p) {
    Input([&] { engine_->input.PointerDown(p); });
  }
  void Move(eng::Vec2 p) {
    Input([&] { engine_->input.PointerMove(p); });
  }
  void Up(eng::Vec2 p) {
    Input([&] { engine_->input.PointerUp(p); });
  }
  /// Runs `n` frames of 1/60 s with the pointer as it is.
  void Frames(int n) {
    for (int i = 0; i < n; ++i) Input([] {});
  }

  static constexpr float kFrame = 1.0f / 60;

 private:
  template <class F>
  void Input(F&& f) {
    engine_->input.BeginFrame();
    f();
    engine_->Frame(kFrame);
  }
  std::unique_ptr<eng::Engine> engine_;
};

}  // namespace evc_bench

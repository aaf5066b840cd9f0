// What the game-scene benchmarks start from: the game's types registered, an engine on the
// game's assets with a scene of the build table loaded, and the finger put where a child
// would put it.
#pragma once
#include <fstream>
#include <initializer_list>
#include <memory>
#include <sstream>
#include <string>

#include "engine/camera.h"
#include "engine/engine.h"
#include "engine/registry.h"
#include "engine/scene.h"
#include "engine/script.h"
#include "game/register.h"

namespace evc_bench {

/// An engine on the game's assets, the game's types registered, with the scene of the build
/// table at `buildIndex` loaded; the hint keys in `passedHints` are stored as seen first.
inline std::unique_ptr<eng::Engine> EngineOnScene(
    int buildIndex, uint64_t seed = 1, std::initializer_list<const char*> passedHints = {}) {
  static bool registered = [] {
    RegisterGameTypes(eng::Registry::Global());
    return true;
  }();
  (void)registered;
  eng::EngineConfig config;
  config.assetsRoot = std::string(EVC_SOURCE_DIR) + "/assets";
  config.seed = seed;
  auto engine = std::make_unique<eng::Engine>(config);
  for (const char* key : passedHints) engine->prefs.SetInt(key, 0);
  engine->scenes.LoadBuildTable("scenes/build.json");
  engine->scenes.LoadSceneNow(buildIndex);
  return engine;
}

/// The scripted input of tests/scripts/`name`, parsed.
inline std::vector<eng::ScriptEvent> ScriptEvents(const std::string& name) {
  std::ifstream in(std::string(EVC_SOURCE_DIR) + "/tests/scripts/" + name);
  std::stringstream text;
  text << in.rdbuf();
  std::string error;
  auto events = eng::ParseScript(text.str(), error);
  return events ? std::move(*events) : std::vector<eng::ScriptEvent>{};
}

class GameScene {
 public:
  explicit GameScene(int buildIndex, uint64_t seed = 1) : engine_(EngineOnScene(buildIndex, seed)) {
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

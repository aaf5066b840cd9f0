// Test harness: an engine on the repo's assets (or a fixture), driven frame by frame
// like the headless runner, with the pointer pressed where a child would press.
#pragma once
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/camera.h"
#include "engine/engine.h"
#include "engine/registry.h"
#include "engine/scene.h"
#include "engine/ui.h"

namespace evc_test {

inline std::string SourcePath(const std::string& rel) { return std::string(EVC_SOURCE_DIR) + "/" + rel; }

/// The whole content of a file ("" when it cannot be read).
inline std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

/// A fresh temporary folder, removed with everything in it at the end of the test.
class TempDir {
 public:
  TempDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "evc_test_XXXXXX").string();
    if (!mkdtemp(pattern.data())) ADD_FAILURE() << "cannot make a temporary folder";
    path_ = pattern;
  }
  ~TempDir() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  std::string operator/(const std::string& rel) const { return (path_ / rel).string(); }
  const std::filesystem::path& path() const { return path_; }

  /// Writes a file under the folder, making its directories; returns its full path.
  std::string Write(const std::string& rel, const std::string& text) const {
    auto p = path_ / rel;
    std::filesystem::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << text;
    return p.string();
  }

 private:
  std::filesystem::path path_;
};

/// The object at `path` in a scene dump (engine/scene_dump.h); fails the test when there is none.
inline nlohmann::json DumpedObject(const nlohmann::json& dump, const std::string& path) {
  for (const nlohmann::json& o : dump["objects"])
    if (o["path"] == path) return o;
  ADD_FAILURE() << "no object " << path << " in the dump";
  return nlohmann::json::object();
}
/// The dumped fields of the first component of `type` on a dumped object.
inline nlohmann::json DumpedFields(const nlohmann::json& object, const std::string& type) {
  for (const nlohmann::json& c : object["components"])
    if (c["type"] == type) return c["fields"];
  ADD_FAILURE() << "no " << type << " on " << object["path"];
  return nlohmann::json::object();
}

/// Registers the game's component types once (defined in tests/harness.cpp).
void RegisterGameOnce();

class Harness {
 public:
  /// `assetsRoot`: another assets folder (a copy with a file taken out); the repo's by default.
  explicit Harness(std::string prefsPath = "", uint64_t seed = 1, std::string assetsRoot = "") {
    RegisterGameOnce();
    eng::EngineConfig cfg;
    cfg.assetsRoot = assetsRoot.empty() ? SourcePath("assets") : std::move(assetsRoot);
    cfg.prefsPath = std::move(prefsPath);
    cfg.seed = seed;
    engine_ = std::make_unique<eng::Engine>(cfg);
    engine_->log.KeepLines(true);
  }

  eng::Engine& engine() { return *engine_; }
  eng::Scene& scene() { return *engine_->activeScene(); }
  eng::Log& log() { return engine_->log; }
  eng::Preferences& prefs() { return engine_->prefs; }

  /// Loads a fixture scene from JSON text; fails the test when it is refused.
  bool LoadFixture(const std::string& json) { return engine_->scenes.LoadFixture(json); }
  /// Loads a scene of the build table by index, at once.
  bool LoadScene(int index) {
    engine_->scenes.LoadBuildTable("scenes/build.json");
    return engine_->scenes.LoadSceneNow(index);
  }

  /// Runs `n` frames of `dt` real seconds each.
  void Step(int n = 1, float dt = 1.0f / 60) {
    for (int i = 0; i < n; ++i) {
      engine_->input.BeginFrame();
      ApplyQueued();
      engine_->Frame(dt);
    }
  }
  /// Runs frames until `seconds` of real time have passed.
  void StepSeconds(float seconds, float dt = 1.0f / 60) { Step(static_cast<int>(seconds / dt + 0.5f), dt); }

  // Pointer actions take effect in the next stepped frame.
  void Down(eng::Vec2 screen) { queued_ = {1, screen}; }
  void Move(eng::Vec2 screen) { queued_ = {2, screen}; }
  void Up(eng::Vec2 screen) { queued_ = {3, screen}; }
  /// An arrow key pressed in the next stepped frame.
  void Key(eng::Key key) { queuedKeys_.push_back(key); }
  /// Down, one frame, up, one frame.
  void Tap(eng::Vec2 screen) {
    Down(screen);
    Step();
    Up(screen);
    Step();
  }

  /// Screen pixels of a world point through the main camera.
  eng::Vec2 WorldToScreen(eng::Vec3 world) {
    auto* cam = eng::Camera::Main(scene());
    return cam->WorldToScreenPoint(world).xy();
  }
  /// Screen pixels of an object: through the camera, or through its canvas for UI.
  eng::Vec2 ScreenOf(const eng::GameObject& o) {
    if (eng::Canvas::Of(o)) return eng::CanvasToScreen(o.position().xy(), engine_->screenSize);
    return WorldToScreen(o.position());
  }
  eng::GameObject* Find(const std::string& name) { return scene().Find(name); }
  eng::GameObject* Path(const std::string& path) { return scene().FindPath(path); }

 private:
  void ApplyQueued() {
    switch (queued_.kind) {
      case 1: engine_->input.PointerDown(queued_.p); break;
      case 2: engine_->input.PointerMove(queued_.p); break;
      case 3: engine_->input.PointerUp(queued_.p); break;
      default: break;
    }
    queued_ = {};
    for (eng::Key key : queuedKeys_) engine_->input.PressKey(key);
    queuedKeys_.clear();
  }
  struct Queued {
    int kind = 0;
    eng::Vec2 p;
  } queued_;
  std::vector<eng::Key> queuedKeys_;
  std::unique_ptr<eng::Engine> engine_;
};

}  // namespace evc_test

// The fixture scenes of tests/fixtures/runner (an assets folder of its own) and the small
// components they use. Each component writes what it saw to the debug log, so a run is
// judged, and two runs compared, by their log lines.
#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/camera.h"
#include "engine/engine.h"
#include "engine/physics.h"
#include "engine/registry.h"
#include "engine/scene.h"
#include "engine/tween.h"
#include "tests/harness.h"

namespace evc_test {

/// Logs presses (as world points), keys, pauses and the calls its buttons make.
class RunnerProbe : public eng::Component {
 public:
  static void Describe(eng::TypeInfo<RunnerProbe>& t) {
    t.Method("Count", &RunnerProbe::Count).Method("Add", &RunnerProbe::Add);
  }
  void Update() override {
    const eng::Input& in = engine().input;
    if (in.PointerPressed()) {
      eng::Vec2 p = in.PointerPosition();
      eng::Vec3 w = eng::Camera::Main(scene())->ScreenToWorldPoint({p.x, p.y, 0});
      engine().log.Info("press " + eng::FormatFloat(w.x) + " " + eng::FormatFloat(w.y));
    }
    for (int k = 0; k < 4; ++k)
      if (in.KeyPressed(static_cast<eng::Key>(k))) engine().log.Info("key " + std::to_string(k));
  }
  void OnApplicationPause(bool paused) override {
    engine().log.Info(paused ? "paused" : "resumed");
  }
  void Count() { engine().log.Info("count"); }
  void Add(int n) { engine().log.Info("add " + std::to_string(n)); }
};

/// Moves its object back and forth with tweens, for ever.
class Swinger : public eng::Component {
 public:
  eng::Vec3 from, to;
  static void Describe(eng::TypeInfo<Swinger>& t) {
    t.Field("from", &Swinger::from).Field("to", &Swinger::to).Method("Swing", &Swinger::Swing);
  }
  void Start() override { Swing(); }
  void Swing() {
    out_ = !out_;
    scene().tweens().MoveTo(gameObject(), out_ ? to : from, 0.7f).OnComplete(gameObject(), "Swing");
  }

 private:
  bool out_ = false;
};

/// A tiny chore manager: picks up what is pressed, carries it, sends it home with a tween;
/// its buttons spawn and clear falling balls, hide the crate and reload the scene.
class Grabber : public eng::Component {
 public:
  eng::Prefab ball;
  eng::Ref<eng::GameObject> crate;
  static void Describe(eng::TypeInfo<Grabber>& t) {
    t.Field("ball", &Grabber::ball)
        .Field("crate", &Grabber::crate)
        .Method("Spawn", &Grabber::Spawn)
        .Method("Clear", &Grabber::Clear)
        .Method("ToggleCrate", &Grabber::ToggleCrate)
        .Method("Reload", &Grabber::Reload)
        .Method("ReloadSlowly", &Grabber::ReloadSlowly)
        .Method("Settle", &Grabber::Settle);
  }
  void Update() override {
    if (leaveFrames_ > 0 && --leaveFrames_ == 0) Reload();
    const eng::Input& in = engine().input;
    eng::Vec2 p = in.PointerPosition();
    eng::Vec3 w = eng::Camera::Main(scene())->ScreenToWorldPoint({p.x, p.y, 0});
    w.z = 0;
    if (in.PointerPressed() && !held_) {
      eng::Collider2D* c = scene().physics().PointTest(w.xy());
      if (c && c->gameObject().name() != "Floor") {
        held_ = &c->gameObject();
        home_ = held_->position();
        scene().tweens().Kill(*held_);
        engine().log.Info("grab " + held_->name());
      }
    }
    if (!held_) return;
    if (in.PointerHeld()) {
      held_->SetPosition(w);
      return;
    }
    eng::GameObject& o = *held_;
    auto& home = scene().tweens().MoveTo(o, home_, 0.5f);
    if (o.GetComponent<Swinger>()) {
      home.OnComplete(o, "Swing");
    } else {
      home.OnComplete(gameObject(), "Settle");
    }
    held_ = nullptr;
  }
  void Spawn() {
    if (scene().FindAllWithTag("Spawned").size() >= 12) return;
    scene().Instantiate(ball);
    engine().log.Info("spawn");
  }
  void Clear() {
    for (eng::GameObject* o : scene().FindAllWithTag("Spawned")) scene().Destroy(o);
  }
  void ToggleCrate() {
    if (crate) crate->SetActive(!crate->activeSelf());
  }
  void Reload() { engine().scenes.LoadScene(1); }
  /// Leaves as a game's way out does, 2 s after the first press; pressing again changes nothing.
  void ReloadSlowly() {
    if (leaveFrames_ == 0) leaveFrames_ = 120;
  }
  void Settle() { engine().log.Info("settled"); }

 private:
  eng::Ref<eng::GameObject> held_;
  eng::Vec3 home_;
  int leaveFrames_ = 0;
};

inline void RegisterRunnerFixtures() {
  static bool done = [] {
    auto& r = eng::Registry::Global();
    r.Add<RunnerProbe>("RunnerProbe");
    r.Add<Swinger>("Swinger");
    r.Add<Grabber>("Grabber");
    return true;
  }();
  (void)done;
}

/// The assets folder of the fixture scenes: 0 clicks, 1 playground, 2 a refused file.
inline std::string FixtureAssets() {
  return std::string(EVC_SOURCE_DIR) + "/tests/fixtures/runner";
}

}  // namespace evc_test

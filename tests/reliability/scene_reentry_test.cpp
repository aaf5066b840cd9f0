// A scene load asked for "at once" from game code that runs inside the scene it replaces:
// the scene, its physics world, its tweens and its routines are still at work further up the
// call stack, so the load must wait for the end of the frame instead of destroying them
// there. Each case asks from one of the places where game code runs.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/physics.h"
#include "engine/registry.h"
#include "engine/scene.h"
#include "engine/tween.h"
#include "tests/engine/bare_engine.h"

namespace {

using evc_test::BareEngine;

/// Asks for scene `target` at once from the place named by `hook`, then goes on using
/// itself and its scene, as game code does after such a call.
class ReentryProbe : public eng::Component {
 public:
  std::string hook;
  int target = 1;
  static void Describe(eng::TypeInfo<ReentryProbe>& t) {
    t.Field("hook", &ReentryProbe::hook)
        .Field("target", &ReentryProbe::target)
        .Method("Load", &ReentryProbe::Load);
  }
  void Awake() override { Ask("Awake"); }
  void Start() override {
    Ask("Start");
    if (hook == "Routine") StartRoutine(LoadNextFrame());
    if (hook == "Tween")
      scene().tweens().MoveTo(gameObject(), {1, 0, 0}, 0.05f).OnComplete([this] { Load(); });
    if (hook == "Destroy") scene().Destroy(&gameObject());
  }
  void Update() override { Ask("Update"); }
  void FixedUpdate() override { Ask("FixedUpdate"); }
  void OnTriggerEnter2D(eng::Collider2D&) override { Ask("Trigger"); }
  void OnApplicationPause(bool) override { Ask("Pause"); }
  void OnApplicationQuit() override { Ask("Quit"); }
  void OnDestroy() override {
    Ask("Destroy");
    Ask("Unload");
  }

  void Load() {
    eng::Scene* before = engine().activeScene();
    bool asked = engine().scenes.LoadSceneNow(target);
    engine().log.Info("asked from " + gameObject().name() + " in " + scene().name() +
                      (asked ? "" : ", refused") +
                      (engine().activeScene() == before ? "" : ", scene replaced"));
  }

 private:
  void Ask(const char* where) {
    if (hook == where) Load();
  }
  eng::Routine LoadNextFrame() {
    co_await eng::NextFrame();
    Load();
    engine().log.Info("the routine goes on in " + scene().name());
  }
};

class SceneReentryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    static bool registered = [] {
      eng::Registry::Global().Add<ReentryProbe>("ReentryProbe");
      return true;
    }();
    (void)registered;
    world = std::make_unique<BareEngine>();
    world->Write("scenes/b.json", R"({"name": "b", "objects": [{"name": "Landed"}]})");
    world->Write("scenes/c.json", R"({"name": "c", "objects": [{"name": "Further"}]})");
    auto& scenes = world->engine().scenes;
    scenes.Register(0, "scenes/a.json");
    scenes.Register(1, "scenes/b.json");
    scenes.Register(2, "scenes/c.json");
  }

  /// Scene "a": the probe (with a trigger collider over a plain one) and a button that calls
  /// the probe's Load.
  void WriteSceneA(const std::string& hook, int target) {
    world->Write("scenes/a.json", R"({"name": "a", "objects": [
      {"name": "Caller", "components": [
        {"type": "ReentryProbe", "hook": ")" +
                                      hook + R"(", "target": )" + std::to_string(target) + R"(},
        {"type": "BoxCollider2D", "isTrigger": true}]},
      {"name": "Block", "components": [{"type": "BoxCollider2D"}]},
      {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
        {"name": "Play", "components": [{"type": "RectTransform"}, {"type": "Button",
          "onClick": [{"target": "Caller", "method": "Load"}]}]}]}]})");
  }

  std::string ActiveName() {
    eng::Scene* s = world->engine().activeScene();
    return s ? s->name() : "none";
  }

  std::unique_ptr<BareEngine> world;
};

TEST_F(SceneReentryTest, ALoadAskedForAtOnceFromInsideTheSceneWaitsForTheEndOfTheFrame) {
  const eng::Vec2 kButton{960, 540};  // the canvas centre on a 1920 x 1080 screen
  struct Case {
    const char* hook;
    int target;
    // What sets the hook off once scene "a" is loaded (nothing: the frames alone do).
    std::function<void(BareEngine&)> action;
    std::string landsIn;
    std::vector<std::string> lines;
  };
  const std::string asked = "asked from Caller in a";
  const Case cases[] = {
      {"Start", 1, nullptr, "b", {asked}},
      {"Update", 1, nullptr, "b", {asked}},
      {"FixedUpdate", 1, nullptr, "b", {asked}},
      {"Trigger", 1, nullptr, "b", {asked}},
      {"Routine", 1, nullptr, "b", {asked, "the routine goes on in a"}},
      {"Tween", 1, nullptr, "b", {asked}},
      {"Destroy", 1, nullptr, "b", {asked}},
      {"Click",
       1,
       [&](BareEngine& w) {
         w.Frame(1.0f / 60, [&](eng::Input& in) { in.PointerDown(kButton); });
         w.Frame(1.0f / 60, [&](eng::Input& in) { in.PointerUp(kButton); });
       },
       "b",
       {asked}},
      {"Pause", 1, [](BareEngine& w) { w.engine().SetPaused(true); }, "b", {asked}},
      {"Quit", 1, [](BareEngine& w) { w.engine().Quit(); }, "b", {asked}},
      // Asked while scene "a" is being replaced by "b": "b" comes in whole, then "c".
      {"Unload", 2, [](BareEngine& w) { w.engine().scenes.LoadSceneNow(1); }, "c", {asked}},
      {"Start", 9, nullptr, "a", {"error: no scene with build index 9", asked + ", refused"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.hook) + " asking for " + std::to_string(c.target));
    SetUp();
    WriteSceneA(c.hook, c.target);
    ASSERT_TRUE(world->engine().scenes.LoadSceneNow(0));
    world->log().ClearLines();
    if (c.action) c.action(*world);
    for (int frame = 0; frame < 10; ++frame) world->Frame();
    EXPECT_EQ(ActiveName(), c.landsIn);
    EXPECT_EQ(world->log().Lines(), c.lines);
  }
}

TEST_F(SceneReentryTest, ALoadAskedForWhileASceneIsLoadingFollowsIt) {
  WriteSceneA("Awake", 1);
  ASSERT_TRUE(world->engine().scenes.LoadSceneNow(0));
  EXPECT_EQ(ActiveName(), "a") << "the scene being loaded is not replaced while it wakes";
  EXPECT_EQ(world->engine().scenes.pending(), 1);
  world->Frame();
  EXPECT_EQ(ActiveName(), "b");
  EXPECT_EQ(world->log().Lines(), std::vector<std::string>{"asked from Caller in a"});
}

/// Swaps in a fixture scene from its Update, which only set-up between frames may do.
class FixtureSwapper : public eng::Component {
 public:
  void Update() override {
    bool loaded = engine().scenes.LoadFixture(R"({"name": "swapped"})");
    engine().scenes.SetActive(std::make_unique<eng::Scene>(engine(), "made"));
    engine().log.Info(std::string(loaded ? "swapped" : "kept") + " under " + gameObject().name());
  }
};

TEST_F(SceneReentryTest, FixturesCannotReplaceTheSceneFromInsideAFrame) {
  world->scene().CreateObject("Swapper")->AddComponent<FixtureSwapper>();
  world->Frame();
  EXPECT_EQ(ActiveName(), "test");
  EXPECT_EQ(world->log().Lines(),
            (std::vector<std::string>{
                "error: fixture fixture cannot be loaded while a scene is at work; ask with "
                "LoadScene",
                "error: scene made cannot be made active while a scene is at work; ask with "
                "LoadScene",
                "kept under Swapper"}));
}

TEST_F(SceneReentryTest, ALoadAskedForAsTheEngineEndsIsDropped) {
  WriteSceneA("Unload", 1);
  ASSERT_TRUE(world->engine().scenes.LoadSceneNow(0));
  world.reset();  // the probe asks as its scene goes with the engine
}

}  // namespace

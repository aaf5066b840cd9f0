/*
 * Checks the engine's frame loop by having a probe component write each notice it gets into a list
 * of strings, then comparing that list after a chosen number of frames. The fixture puts one probe
 * into a bare engine's scene. The tests set the fixed step, time scale or active state and pass
 * Frame an explicit frame time, so the test decides how much time goes by.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/engine.h"
#include "engine/registry.h"
#include "engine/scene.h"
#include "tests/engine/bare_engine.h"

namespace {

using Strings = std::vector<std::string>;

class Probe : public eng::Component {
 public:
  static void Describe(eng::TypeInfo<Probe>&) {}
  void Start() override {
    journal->push_back("Start");
    // The routine suspends before its first write, so the frame that starts it leaves no "routine"
    // entry.
    StartRoutine(EveryFrame());
  }
  void FixedUpdate() override {
    ++fixedSteps;
    journal->push_back("FixedUpdate");
  }
  void Update() override { journal->push_back("Update"); }
  void OnDestroy() override { journal->push_back("OnDestroy"); }
  void OnApplicationPause(bool paused) override { journal->push_back(paused ? "Pause" : "Resume"); }
  void OnApplicationQuit() override { journal->push_back("Quit"); }

  eng::Routine EveryFrame() {
    while (true) {
      co_await eng::NextFrame();
      journal->push_back("routine");
    }
  }

  // Goes away with the probe, so it cannot be read once the probe is destroyed.
  Strings own;
  /// Where the notices go; a test points it outside when the probe is to be destroyed.
  Strings* journal = &own;
  int fixedSteps = 0;
};

class EngineFrameTest : public ::testing::Test {
 protected:
  EngineFrameTest() {
    eng::Registry::Global().Add<Probe>("Probe");
    probe = bare_.scene().CreateObject("Probe")->AddComponent<Probe>();
  }
  eng::Engine& engine() { return bare_.engine(); }

  evc_test::BareEngine bare_;
  // Owned by the scene; it dangles once its object is destroyed and the frame has ended.
  Probe* probe = nullptr;
};

TEST_F(EngineFrameTest, OneFrameRunsItsStagesInOrder) {
  Strings journal;
  probe->journal = &journal;
  // Step and frame time are equal, so each frame owes exactly one fixed step.
  bare_.scene().SetFixedStep(0.02f);
  bare_.Frame(0.02f);
  EXPECT_EQ(journal, (Strings{"Start", "FixedUpdate", "Update"}))
      << "Start comes before the first fixed step; a routine started now waits a frame";
  journal.clear();
  bare_.scene().Destroy(&probe->gameObject());
  bare_.Frame(0.02f);
  EXPECT_EQ(journal, (Strings{"FixedUpdate", "Update", "routine", "OnDestroy"}));
}

TEST_F(EngineFrameTest, FixedStepsFollowGameTime) {
  // The steps due are frames * frameTime * timeScale / fixedStep. With 0.05 s frames and a 0.02 s
  // step, the first frame runs 2 and carries 0.01 s over, and the second runs 3, which makes 5.
  // The stall would owe 50 steps but is cut to 8.
  struct Case {
    const char* what;
    float frameTime, fixedStep, timeScale;
    int frames, steps;
  };
  const Case cases[] = {
      {"60 frames a second, 50 steps a second", 1.0f / 60, 0.02f, 1, 60, 50},
      {"one step a frame", 0.02f, 0.02f, 1, 10, 10},
      {"steps carry over between frames", 0.05f, 0.02f, 1, 2, 5},
      {"a scene's own step", 1.0f / 60, 0.05f, 1, 60, 20},
      {"half speed", 0.02f, 0.02f, 0.5f, 10, 5},
      {"frozen", 0.02f, 0.02f, 0, 10, 0},
      {"a stall runs a few steps only", 1.0f, 0.02f, 1, 1, 8},
  };
  for (const auto& c : cases) {
    evc_test::BareEngine fresh;
    fresh.scene().SetFixedStep(c.fixedStep);
    fresh.engine().time.timeScale = c.timeScale;
    auto* p = fresh.scene().CreateObject("P")->AddComponent<Probe>();
    for (int i = 0; i < c.frames; ++i) fresh.Frame(c.frameTime);
    EXPECT_EQ(p->fixedSteps, c.steps) << c.what;
    EXPECT_FLOAT_EQ(fresh.engine().time.fixedDeltaTime, c.fixedStep) << c.what;
  }
}

TEST_F(EngineFrameTest, TimeAdvancesScaledAndUnscaled) {
  engine().time.timeScale = 0.5f;
  bare_.Frame(0.1f);
  bare_.Frame(0.1f);
  const eng::Time& t = engine().time;
  EXPECT_FLOAT_EQ(t.deltaTime, 0.05f);
  EXPECT_FLOAT_EQ(t.unscaledDeltaTime, 0.1f);
  EXPECT_NEAR(t.time, 0.1, 1e-6);
  EXPECT_NEAR(t.realtimeSinceStartup, 0.2, 1e-6);
  EXPECT_EQ(t.frameCount, 2);

  // A clock that reads backwards or nonsense counts as a frame of no time.
  for (float bad : {-1.0f, std::nanf(""), INFINITY}) {
    // The frame itself still counts, hence 2 + 3 = 5 below, but neither clock moves.
    bare_.Frame(bad);
    EXPECT_EQ(t.unscaledDeltaTime, 0) << bad;
    EXPECT_NEAR(t.realtimeSinceStartup, 0.2, 1e-6) << bad;
    EXPECT_NEAR(t.time, 0.1, 1e-6) << bad;
  }
  EXPECT_EQ(t.frameCount, 5);
}

TEST_F(EngineFrameTest, PauseAndQuitReachActiveObjectsOnly) {
  eng::GameObject* hidden = bare_.scene().CreateObject("Hidden");
  auto* asleep = hidden->AddComponent<Probe>();
  hidden->SetActive(false);
  probe->SetEnabled(false);  // a disabled component still hears of the application
  // No frame runs in this test, so the notices must arrive from within these calls.
  engine().SetPaused(true);
  engine().SetPaused(false);
  engine().Quit();
  EXPECT_EQ(probe->own, (Strings{"Pause", "Resume", "Quit"}));
  EXPECT_EQ(asleep->own, Strings{});
}

}  // namespace

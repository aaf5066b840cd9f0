/*
 * Checks how a scene's scheduler resumes, pauses, stops and destroys coroutine routines, one
 * hand-stepped frame at a time. The component's coroutines append to one log as they go, so a test
 * starts a few, steps frames and compares the log, whose order shows who ran when. The scheduler's
 * count tells whether ended routines are gone. Starting a routine runs it to its first wait at
 * once, so its first log line is there before a frame is stepped.
 */
#include "engine/routine.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/engine.h"
#include "engine/registry.h"
#include "engine/scene.h"
#include "tests/engine/bare_engine.h"

namespace {

using Strings = std::vector<std::string>;

class Waiter : public eng::Component {
 public:
  static void Describe(eng::TypeInfo<Waiter>&) {}

  eng::Routine Game(double seconds) {
    log.push_back("game wait");
    co_await eng::WaitSeconds(seconds);
    log.push_back("game done");
    // frameCount still holds the number of frames finished before this one, hence the + 1: a wait
    // that ends in the 138th frame sees 137 and stores 138.
    doneAtFrame = engine().time.frameCount + 1;
  }
  eng::Routine Real(double seconds) {
    co_await eng::WaitRealSeconds(seconds);
    log.push_back("real done");
  }
  eng::Routine Frames(int n) {
    for (int i = 0; i < n; ++i) {
      log.push_back("frame " + std::to_string(engine().time.frameCount));
      co_await eng::NextFrame();
    }
    log.push_back("frames done");
  }
  // Stops itself, or all its owner's routines, from inside.
  eng::Routine StopsItself(bool all) {
    // This first wait lets StartRoutine return, so the test can store the id in selfId before
    // StopRoutine needs it.
    co_await eng::NextFrame();
    log.push_back("stopping");
    if (all) {
      StopAllRoutines();
    } else {
      StopRoutine(selfId);
    }
    // The stop takes effect here at the latest: the coroutine suspends and must not be resumed, so
    // the line after it must not reach the log.
    co_await eng::NextFrame();
    log.push_back("ran on after stop");
  }
  // Starts another routine while the scheduler is running.
  eng::Routine Spawner() {
    co_await eng::NextFrame();
    StartRoutine(Frames(2));
    StartRoutine(Game(0));
    log.push_back("spawned");
  }

  Strings log;
  long doneAtFrame = -1;
  int selfId = 0;
};

class RoutineTest : public ::testing::Test {
 protected:
  RoutineTest() {
    eng::Registry::Global().Add<Waiter>("Waiter");
    object = bare_.scene().CreateObject("Owner");
    waiter = object->AddComponent<Waiter>();
  }
  eng::Engine& engine() { return bare_.engine(); }
  eng::RoutineScheduler& routines() { return bare_.scene().routines(); }
  void Frames(int n, float dt = 1.0f / 60) {
    for (int i = 0; i < n; ++i) bare_.Frame(dt);
  }

  evc_test::BareEngine bare_;
  eng::GameObject* object = nullptr;
  Waiter* waiter = nullptr;
};

TEST_F(RoutineTest, GameSecondsLandOnTheFrameThatReachesThem) {
  waiter->StartRoutine(waiter->Game(2.3));
  EXPECT_EQ(waiter->log, (Strings{"game wait"})) << "runs to its first wait at once";
  // 2.3 s at 60 frames a second is 138 frames. The bound of 140 ends the loop if the wait never
  // finishes.
  for (int frame = 1; frame <= 140 && waiter->doneAtFrame < 0; ++frame) bare_.Frame(1.0f / 60);
  EXPECT_EQ(waiter->doneAtFrame, 138);
  EXPECT_EQ(routines().Count(), 0u) << "a finished routine is removed";
}

TEST_F(RoutineTest, GameTimeFreezesAtScaleZeroAndRealTimeGoesOn) {
  struct Case {
    const char* what;
    bool real;
    float scale;
    float seconds;  // of frames stepped
    bool done;
  };
  const Case cases[] = {
      {"game time at scale 1", false, 1, 1.05f, true},
      {"game time frozen", false, 0, 3, false},
      {"game time at half speed, too early", false, 0.5f, 1.9f, false},
      {"game time at half speed", false, 0.5f, 2.05f, true},
      {"real time at scale 0", true, 0, 1.05f, true},
      {"real time, too early", true, 1, 0.9f, false},
  };
  for (const auto& c : cases) {
    waiter->log.clear();
    // An unfinished routine of the case before, such as the frozen one, could otherwise finish in
    // a later case and put its own "done" in the log.
    routines().StopAll(waiter);
    engine().time.timeScale = c.scale;
    waiter->StartRoutine(c.real ? waiter->Real(1) : waiter->Game(1));
    // Rounds to whole frames: 1.9 s gives 114, which at half speed is 0.95 s of game time, short
    // of the 1 s wait; 2.05 s gives 123 and 1.025 s.
    Frames(static_cast<int>(c.seconds * 60 + 0.5f));
    bool done = !waiter->log.empty() && waiter->log.back().ends_with("done");
    EXPECT_EQ(done, c.done) << c.what;
  }
}

TEST_F(RoutineTest, NextFrameResumesOncePerFrame) {
  waiter->StartRoutine(waiter->Frames(3));
  // Three frames finish the routine; the fourth is spare and brings frameCount to 4, where the
  // next part starts.
  Frames(4);
  EXPECT_EQ(waiter->log, (Strings{"frame 0", "frame 0", "frame 1", "frames done"}))
      << "started before the first frame, it goes on in the first frame";

  waiter->log.clear();
  waiter->StartRoutine(waiter->Spawner());
  Frames(3);
  // The routine started inside a pass ran to its first wait and waited for the next pass.
  EXPECT_EQ(waiter->log,
            (Strings{"frame 4", "game wait", "spawned", "frame 5", "game done", "frames done"}));
}

TEST_F(RoutineTest, RoutinesEndWithTheirOwnerAndPauseWhileItIsHidden) {
  waiter->StartRoutine(waiter->Game(0.5));
  Frames(6);
  object->SetActive(false);
  Frames(60);
  EXPECT_EQ(waiter->log, (Strings{"game wait"})) << "a hidden owner's routine waits";
  object->SetActive(true);
  // Game time ran on while the owner was hidden: 0.1 s before and 1 s during make the 0.5 s wait
  // overdue, so one frame is enough.
  Frames(1);
  EXPECT_EQ(waiter->log, (Strings{"game wait", "game done"}));

  waiter->StartRoutine(waiter->Frames(100));
  EXPECT_EQ(routines().Count(), 1u);
  bare_.scene().Destroy(object);
  Frames(1);
  EXPECT_EQ(routines().Count(), 0u) << "destroyed with its owner";
  Frames(3);  // and never resumed on the freed component (ASan would tell)
}

TEST_F(RoutineTest, ARoutineOfASurvivingObjectGoesOnInTheNextScene) {
  object->DontDestroyOnLoad();
  eng::GameObject* level = bare_.scene().CreateObject("Level");
  auto* stays = level->AddComponent<Waiter>();
  stays->StartRoutine(stays->Frames(100));
  waiter->StartRoutine(waiter->Game(0.5));
  // Six frames use 0.1 s of the 0.5 s wait, so the routine changes scenes in the middle of it; the
  // 30 frames below bring it to 0.6 s.
  Frames(6);

  engine().scenes.SetActive(std::make_unique<eng::Scene>(engine(), "next"));
  engine().activeScene()->RunAwake();
  EXPECT_EQ(routines().Count(), 1u) << "only the survivor's routine came along";
  EXPECT_EQ(&object->scene(), engine().activeScene());
  Frames(30);
  EXPECT_EQ(waiter->log, (Strings{"game wait", "game done"}));
  EXPECT_EQ(routines().Count(), 0u);
}

TEST_F(RoutineTest, StopRoutineFromOutsideAndFromInside) {
  int a = waiter->StartRoutine(waiter->Frames(10));
  waiter->StartRoutine(waiter->Real(100));
  EXPECT_EQ(routines().Count(), 2u);
  waiter->StopRoutine(a);
  waiter->StopRoutine(a);  // twice is harmless
  EXPECT_EQ(routines().Count(), 1u);
  Frames(2);
  EXPECT_EQ(waiter->log, (Strings{"frame 0"}));
  waiter->StopAllRoutines();
  EXPECT_EQ(routines().Count(), 0u);

  for (bool all : {false, true}) {
    waiter->log.clear();
    waiter->selfId = waiter->StartRoutine(waiter->StopsItself(all));
    waiter->StartRoutine(waiter->Frames(3));
    Frames(3);
    // The other routine logged its first line on starting, before the three frames, so that line
    // carries the count from three frames ago.
    EXPECT_EQ(waiter->log.front(), "frame " + std::to_string(engine().time.frameCount - 3));
    EXPECT_EQ(std::count(waiter->log.begin(), waiter->log.end(), "stopping"), 1) << all;
    EXPECT_EQ(std::count(waiter->log.begin(), waiter->log.end(), "ran on after stop"), 0) << all;
    EXPECT_EQ(std::count(waiter->log.begin(), waiter->log.end(), "frames done"), all ? 0 : 1)
        << "StopAll from inside ends the other routine too";
    waiter->StopAllRoutines();
  }
}

}  // namespace

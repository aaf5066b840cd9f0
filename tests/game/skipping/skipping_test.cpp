// The skipping-rope game on a small park: a rope whose low point hangs 2 units under the
// hands (0.2 under the girl's soles), driven frame by frame to where each case needs it,
// and the girl jumping on swipes read through the pointer as a child would. Then the real
// scene: the girl chosen in the menu, the hint, the way back, and the scripted child.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>
#include <ostream>
#include <string>
#include <vector>

#include "engine/animation.h"
#include "engine/audio.h"
#include "game/shell/keys.h"
#include "game/skipping/rope_shape.h"
#include "game/skipping/skipping_manager.h"
#include "tests/game/scripted_child.h"
#include "tests/harness.h"

namespace {

using eng::Vec2;
using evc::SkippingManager;

// The rope turns about the line through its hands (y = 0); its check point hangs 2 below.
// The girl's soles are at -1.8 standing and +0.2 at the top of her jump; the low mark is
// at -1.75. She rises in 0.5 s and comes down in 0.5 s.
constexpr char kPark[] = R"({
  "name": "ParkFixture",
  "objects": [
    {"name": "AnneKol", "rotation": 5, "children": [{"name": "Hand"}]},
    {"name": "Rope", "components": [{"type": "RopeShape"}], "children": [
      {"name": "Check", "position": [3, -2], "components": [
        {"type": "CircleCollider2D", "radius": 0.1, "isTrigger": true},
        {"type": "RopeTriggerScript"}]},
      {"name": "FarEnd", "position": [6, 0]}]},
    {"name": "BabaKol"},
    {"name": "Girl", "position": [3, -1], "components": [
      {"type": "Animator", "controller": "animations/pira_jump.json"}],
     "children": [{"name": "Feet", "position": [0, -0.8], "components": [
      {"type": "BoxCollider2D", "size": [0.6, 0.3], "offset": [0, 0.15]}]}]},
    {"name": "Ball", "position": [3, 2.1], "components": [{"type": "CircleCollider2D", "radius": 0.2}]},
    {"name": "Marks", "children": [
      {"name": "Top", "position": [3, 1]}, {"name": "Bottom", "position": [3, -1]},
      {"name": "Low", "position": [0, -1.75]}, {"name": "Up", "position": [3, 3]}]},
    {"name": "Hand", "active": false},
    {"name": "Tutorial", "components": [{"type": "TutorialManager", "tutorialIndicator": "Hand",
      "TutorialPanel": "Canvas/Hint", "tutorials": [
        {"Target": "Girl", "DragTarget": "Marks/Up", "Message": "jump", "LocalPath": "SkipStep",
         "tutorialType": 1}]}]},
    {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
      {"name": "Counter", "components": [{"type": "RectTransform"}, {"type": "Text", "text": "0"}]},
      {"name": "Hint", "active": false}]},
    {"name": "Manager", "components": [{"type": "SkippingManager", "animator": "Girl",
      "ropeObject": "Rope", "ropeCheck": "Rope/Check", "piraFeet": "Girl/Feet", "test": "Marks/Low",
      "childObject": "Girl", "anneKol": "AnneKol", "babaKol": "BabaKol", "jumpPos": "Marks/Top",
      "landPos": "Marks/Bottom", "jumpSpeed": 2, "landSpeed": 2, "jumpCounterText": "Canvas/Counter",
      "point": "AnneKol/Hand", "point1": "Rope/FarEnd", "tm": "Tutorial"}]}
  ]
})";

constexpr Vec2 kTouch{960, 300};
// Rope angles: 180 over the head, 0 under the feet; 40 is level with the soles + 0.27.
constexpr float kHigh = 178;

class SkippingTest : public ::testing::Test {
 protected:
  void Load(const std::string& park = kPark) {
    ASSERT_TRUE(h.LoadFixture(park));
    Frame(kHigh);
    manager = h.scene().FindObjectOfType<SkippingManager>();
    ASSERT_NE(manager, nullptr);
  }
  /// One frame with the rope put at `angle` first (the game then turns it 1 or 2 more).
  void Frame(float angle) {
    if (eng::GameObject* rope = h.Find("Rope")) {
      rope->SetLocalEulerAngles({angle, 0, 0});
      rope->GetComponent<evc::RopeShape>()->Show();
    }
    h.Step();
  }
  void Frames(int n, float angle) {
    for (int i = 0; i < n; ++i) Frame(angle);
  }
  /// A touch that travels `dy` pixels up (down when negative), in `steps` frames.
  void Swipe(float dy, int steps = 1, float angle = kHigh) {
    h.Down(kTouch);
    Frame(angle);
    for (int i = 1; i <= steps; ++i) {
      h.Move(kTouch + Vec2{0, dy * i / steps});
      Frame(angle);
    }
    h.Up(kTouch + Vec2{0, dy});
    Frame(angle);
  }
  /// A whole jump with the rope held at `angle`, until she stands again.
  void JumpWithRopeAt(float angle) {
    Swipe(150, 1, angle);
    while (manager->shouldJump || manager->shouldLand) Frame(angle);
  }
  float GirlY() { return h.Find("Girl")->position().y; }
  std::string CounterShown() { return h.Path("Canvas/Counter")->GetComponent<eng::Text>()->text; }
  int LinesSaying(const std::string& text) {
    const auto& lines = h.log().Lines();
    return static_cast<int>(std::count(lines.begin(), lines.end(), text));
  }

  evc_test::Harness h;
  SkippingManager* manager = nullptr;
};

struct SwipeCase {
  const char* name;
  float screenHeight;
  std::vector<float> path;  ///< the touch's height above the press, one a frame
  bool jumps;
};

// A failing case names itself, not its bytes.
void PrintTo(const SwipeCase& c, std::ostream* os) { *os << c.name; }

class SwipeThresholdTest : public SkippingTest, public ::testing::WithParamInterface<SwipeCase> {};

TEST_P(SwipeThresholdTest, OnlyAnUpwardSwipeLongerThanAFifteenthOfTheScreenJumps) {
  const SwipeCase& c = GetParam();
  h.engine().screenSize = {c.screenHeight * 16 / 9, c.screenHeight};
  Load();
  EXPECT_EQ(manager->moveThreshold, static_cast<float>(static_cast<int>(c.screenHeight) / 15));
  h.Down(kTouch);
  Frame(kHigh);
  for (float y : c.path) {
    h.Move(kTouch + Vec2{0, y});
    Frame(kHigh);
  }
  EXPECT_EQ(manager->shouldJump, c.jumps);
  EXPECT_EQ(h.Find("Girl")->GetComponent<eng::Animator>()->CurrentStateName(),
            c.jumps ? "Jump" : "Stand");
}

INSTANTIATE_TEST_SUITE_P(
    Skipping, SwipeThresholdTest,
    ::testing::Values(SwipeCase{"Exactly72Of1080", 1080, {72}, false},
                      SwipeCase{"Past72Of1080", 1080, {73}, true},
                      // A slow swipe: the height from the press is what counts.
                      SwipeCase{"SlowTo73", 1080, {20, 40, 60, 72, 73}, true},
                      SwipeCase{"SlowTo72", 1080, {20, 40, 60, 72, 72}, false},
                      SwipeCase{"Past48Of720", 720, {49}, true},
                      SwipeCase{"SidewaysIsNoJump", 1080, {0, 0}, false},
                      // Down first: the touch is spent, coming back up does nothing.
                      SwipeCase{"DownThenUp", 1080, {-80, 0, 200}, false},
                      SwipeCase{"DownWithinTheThresholdThenUp", 1080, {-60, 80}, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SkippingTest, ANewTouchAfterADownwardSwipeJumps) {
  Load();
  Swipe(-150);
  EXPECT_FALSE(manager->shouldJump);
  Swipe(150);
  EXPECT_TRUE(manager->shouldJump || manager->shouldLand);
}

TEST_F(SkippingTest, TheGirlRisesAndFallsAtHerSpeedsAndSwipesWaitForHerToLand) {
  Load();
  const float bottom = h.Path("Marks/Bottom")->position().y;
  const float top = h.Path("Marks/Top")->position().y;
  h.Down(kTouch);
  Frame(kHigh);
  h.Move(kTouch + Vec2{0, 150});
  Frame(kHigh);
  ASSERT_TRUE(manager->shouldJump);
  int rising = 1, falling = 0;
  float last = GirlY();
  EXPECT_GT(last, bottom);
  while (manager->shouldJump) {
    // A new touch and swipe in the air is ignored: she goes on rising, at the same pace.
    if (rising == 10) h.Up(kTouch);
    if (rising == 11) h.Down(kTouch);
    if (rising == 12) h.Move(kTouch + Vec2{0, 150});
    Frame(kHigh);
    ++rising;
    EXPECT_GT(GirlY(), last);
    last = GirlY();
  }
  EXPECT_FLOAT_EQ(GirlY(), top);
  while (manager->shouldLand) {
    Frame(kHigh);
    ++falling;
    EXPECT_LT(GirlY(), last);
    last = GirlY();
  }
  EXPECT_FLOAT_EQ(GirlY(), bottom);
  // Half a second each way at 60 frames a second (a frame more where the sum of the
  // frame times falls a hair short of 1).
  EXPECT_NEAR(rising, 30, 1);
  EXPECT_NEAR(falling, 30, 1);
  // Standing again, she jumps on the next swipe.
  h.Up(kTouch);
  Frame(kHigh);
  Swipe(150);
  EXPECT_TRUE(manager->shouldJump);
}

TEST_F(SkippingTest, AJumpOverTheRopeCountsOnceThoughTheRopeLingersNearHerFeet) {
  Load();
  // The rope is level with her soles + 0.12 as she takes off, and stays there: each frame of
  // her rise it is within the counting height, but the pass counts once.
  JumpWithRopeAt(32);
  EXPECT_EQ(manager->jumpCounter, 1);
  EXPECT_EQ(CounterShown(), "1");
  EXPECT_EQ(manager->mistakeMade, 0);
}

TEST_F(SkippingTest, TheRopeComingDownUnderARisingGirlCountsAndEachPassAgain) {
  Load();
  for (int pass = 1; pass <= 3; ++pass) {
    Swipe(150);
    // The rope sweeps down from over her head and under her feet while she is in the air.
    for (float angle = 300; manager->shouldJump || manager->shouldLand; angle += 2)
      Frame(std::fmod(angle, 360.0f));
    Frames(5, kHigh);
    EXPECT_EQ(manager->jumpCounter, pass);
  }
  EXPECT_EQ(CounterShown(), "3");
}

TEST_F(SkippingTest, TheThirdJumpThatClearsNothingStartsTheCountAgain) {
  Load();
  manager->jumpCounter = 5;
  for (int mistake = 1; mistake <= 3; ++mistake) {
    // Jumping while the rope is over her head clears nothing.
    JumpWithRopeAt(kHigh);
    EXPECT_EQ(manager->mistakeMade, mistake % 3);
    EXPECT_EQ(manager->jumpCounter, mistake < 3 ? 5 : 0);
  }
  EXPECT_EQ(CounterShown(), "0");
  // The fourth is the first of a new round.
  JumpWithRopeAt(kHigh);
  EXPECT_EQ(manager->mistakeMade, 1);
}

TEST_F(SkippingTest, StandingStillWhileTheRopePassesLowStartsTheCountAgain) {
  Load();
  manager->jumpCounter = 4;
  // The rope over and in front of her: nothing happens.
  for (float angle = 180; angle < 320; angle += 2) Frame(angle);
  EXPECT_EQ(manager->jumpCounter, 4);
  for (float angle = 320; angle < 400; angle += 1) Frame(std::fmod(angle, 360.0f));
  EXPECT_EQ(manager->jumpCounter, 0);
  EXPECT_EQ(CounterShown(), "0");
}

TEST_F(SkippingTest, AJumpAfterStandingStillCountsItsPassOnce) {
  Load();
  manager->jumpCounter = 4;
  // She stands while the rope passes under her feet: the count starts again.
  for (float angle = 320; angle < 400; angle += 1) Frame(std::fmod(angle, 360.0f));
  ASSERT_EQ(manager->jumpCounter, 0);
  // Then she jumps over the next pass: one count, shown once and kept.
  Swipe(150, 1, 300);
  int shown = 0;
  std::string last = CounterShown();
  for (float angle = 300; manager->shouldJump || manager->shouldLand; angle += 2) {
    Frame(std::fmod(angle, 360.0f));
    if (CounterShown() != last) ++shown, last = CounterShown();
    EXPECT_LE(manager->jumpCounter, 1);
  }
  Frames(5, kHigh);
  EXPECT_EQ(manager->jumpCounter, 1);
  EXPECT_EQ(shown, 1);
}

TEST_F(SkippingTest, TheRopeTurnsByTheFrameSlowerNearHerFeet) {
  Load();
  eng::GameObject* rope = h.Find("Rope");
  struct Turn {
    float from, by;
  };
  // 40 degrees: the check point is 0.27 above her soles; 90: level with the hands.
  for (Turn t : {Turn{90, 2}, Turn{40, 1}, Turn{0, 1}, Turn{350, 1}, Turn{180, 2}, Turn{359, 1}}) {
    Frame(t.from);
    EXPECT_FLOAT_EQ(rope->localEulerAngles().x, std::fmod(t.from + t.by, 360.0f)) << t.from;
  }
  // The check point follows the turn, and the rope is held at the mother's hand.
  Frame(88);
  EXPECT_NEAR(h.Path("Rope/Check")->position().y, rope->position().y, 1e-4);
  EXPECT_EQ(rope->position(), h.Path("AnneKol/Hand")->position());
  EXPECT_EQ(h.Find("BabaKol")->position(), h.Path("Rope/FarEnd")->position());
}

TEST_F(SkippingTest, TheMothersArmSwingsBackAndForth) {
  Load();
  eng::GameObject* arm = h.Find("AnneKol");
  float highest = 0, lowest = 90;
  for (int i = 0; i < 120; ++i) {
    Frame(kHigh);
    highest = std::max(highest, arm->localEulerAngles().z);
    lowest = std::min(lowest, arm->localEulerAngles().z);
  }
  // 30 degrees a second between 5 and 20: there and back in two seconds.
  EXPECT_NEAR(highest, SkippingManager::kArmSwingTo, 0.6f);
  EXPECT_NEAR(lowest, 5, 0.6f);
}

TEST_F(SkippingTest, WhatTheRopeTouchesIsLogged) {
  Load();
  h.log().ClearLines();
  // Down through her shoes, under her soles and up through them again: two touches.
  for (float angle = 320; angle < 400; angle += 1) Frame(std::fmod(angle, 360.0f));
  EXPECT_EQ(LinesSaying("Feet"), 2);
  EXPECT_EQ(LinesSaying("Ball"), 0);
  // Over her head through the ball.
  for (float angle = 150; angle < 210; angle += 2) Frame(angle);
  EXPECT_EQ(LinesSaying("Ball"), 1);
  EXPECT_EQ(LinesSaying("Feet"), 2);
}

TEST_F(SkippingTest, ARopeWithoutItsCheckPointIsReportedOnceAndTheGirlStillJumps) {
  nlohmann::json park = nlohmann::json::parse(kPark);
  for (auto& object : park["objects"]) {
    if (object["name"] == "Manager") object["components"][0]["ropeCheck"] = nullptr;
  }
  Load(park.dump());
  Frames(100, kHigh);
  // She still jumps, up to the top and down again.
  const float bottom = GirlY();
  Swipe(150);
  EXPECT_GT(GirlY(), bottom);
  Frames(60 * 2, kHigh);
  EXPECT_FALSE(manager->shouldJump || manager->shouldLand);
  EXPECT_FLOAT_EQ(GirlY(), bottom);
  int reports = 0;
  for (const std::string& line : h.log().Lines())
    reports += line.find("no check point") != std::string::npos;
  EXPECT_EQ(reports, 1);
  EXPECT_EQ(manager->jumpCounter, 0);
}

TEST_F(SkippingTest, TheFirstUpwardSwipePassesTheHint) {
  Load();
  EXPECT_TRUE(h.Path("Canvas/Hint")->activeSelf());
  Swipe(-150);
  EXPECT_TRUE(h.Path("Canvas/Hint")->activeSelf());
  Swipe(50);
  EXPECT_TRUE(h.Path("Canvas/Hint")->activeSelf());
  Swipe(150);
  EXPECT_FALSE(h.Path("Canvas/Hint")->activeSelf());
  EXPECT_EQ(h.prefs().GetInt("SkipStep", 1), 0);
}

// --- the real scene ---------------------------------------------------------------------

struct GirlCase {
  const char* name;
  int karakter;  ///< -99: never chosen
  const char* animations;
};

void PrintTo(const GirlCase& c, std::ostream* os) { *os << c.name; }

class ChosenGirlTest : public ::testing::TestWithParam<GirlCase> {};

TEST_P(ChosenGirlTest, TheGirlChosenInTheMenuSkips) {
  evc_test::Harness h;
  if (GetParam().karakter != -99) h.prefs().SetInt(evc::keys::kKarakter, GetParam().karakter);
  ASSERT_TRUE(h.LoadScene(evc::scenes::kSkippingRope));
  h.Step();
  auto* animator = h.Find("Kiz")->GetComponent<eng::Animator>();
  ASSERT_NE(animator->controller, nullptr);
  EXPECT_EQ(animator->controller->path, GetParam().animations);
}

INSTANTIATE_TEST_SUITE_P(Skipping, ChosenGirlTest,
                         ::testing::Values(GirlCase{"NeverChosen", -99,
                                                    "animations/pira_jump.json"},
                                           GirlCase{"None", -1, "animations/pira_jump.json"},
                                           GirlCase{"Pira", 0, "animations/pira_jump.json"},
                                           GirlCase{"Seli", 1, "animations/seli_jump.json"},
                                           GirlCase{"Unknown", 5, "animations/seli_jump.json"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(SkippingSceneTest, TheBackButtonAndAPauseLeaveTheirValues) {
  evc_test::Harness h;
  h.prefs().SetInt(evc::keys::kKarakter, 1);
  ASSERT_TRUE(h.LoadScene(evc::scenes::kSkippingRope));
  h.Step(10);
  EXPECT_TRUE(h.Path("HintCanvas/Hint")->activeSelf());
  h.engine().SetPaused(true);
  EXPECT_EQ(h.prefs().GetInt(evc::keys::kLastGame, 0), -1);
  EXPECT_EQ(h.prefs().GetInt(evc::keys::kKarakter, 0), -1);
  h.engine().SetPaused(false);
  h.Tap(h.ScreenOf(*h.Path("RopeCanvas/Back")));
  EXPECT_EQ(h.prefs().GetInt(evc::keys::kLastGame, 0), SkippingManager::kLastGame);
  h.StepSeconds(2.2f);
  EXPECT_EQ(h.scene().buildIndex(), evc::scenes::kMainMenu);
}

// The scripted child of tests/scripts/skipping.txt: through the game binary (no error
// line, the hint done, back at the toy box), then in the test's own engine to see the
// counter it reaches.
TEST(SkippingSceneTest, TheScriptedChildSkipsForAMinute) {
  const std::string script = "tests/scripts/skipping.txt";
  const auto stored = evc_test::RunScriptThroughBinary(script, evc::scenes::kSkippingRope);
  EXPECT_EQ(stored.value("SkipHint0", 1), 0);
  EXPECT_EQ(stored.value(evc::keys::kLastGame, 0), SkippingManager::kLastGame);

  evc_test::Harness h;
  ASSERT_TRUE(h.LoadScene(evc::scenes::kSkippingRope));
  auto* manager = h.scene().FindObjectOfType<SkippingManager>();
  int best = 0;
  const long frames =
      evc_test::PlayScriptInEngine(h, script, [&] { best = std::max(best, manager->jumpCounter); });
  EXPECT_GE(frames, 60 * 60);
  EXPECT_GE(best, 5);
  // Every jump springs, every cleared pass plings, the jump far too early says "oh-oh".
  const auto& played = dynamic_cast<eng::HeadlessAudio&>(h.engine().audio()).played();
  auto heard = [&](const std::string& clip) {
    return std::count(played.begin(), played.end(), clip);
  };
  EXPECT_GE(heard("sounds/skipping/jump.wav"), heard("sounds/skipping/count.wav"));
  EXPECT_GE(heard("sounds/skipping/count.wav"), best);
  EXPECT_GE(heard("sounds/skipping/mistake.wav"), 1);
}

}  // namespace

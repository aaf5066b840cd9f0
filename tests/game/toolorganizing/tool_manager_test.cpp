// The tool board's manager on a small board of its own, played through the pointer as a
// child would: the distance that decides between a tool's place and its home (z included),
// the slide into place, the glide home, the board switch 4 s after a set is full, the
// ending and the ways out, the hint passed by any press, and tools that have no place.
#include "game/toolorganizing/tool_manager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/audio.h"
#include "engine/log.h"
#include "engine/physics.h"
#include "engine/sprite_renderer.h"
#include "engine/ui.h"
#include "game/chore/tool_target_script.h"
#include "game/shell/keys.h"
#include "game/shell/loading_screen.h"
#include "game/tutorial/tutorial_manager.h"
#include "tests/harness.h"

namespace {

using eng::Vec2;
using eng::Vec3;
using evc::ToolManager;

// Two sets of six tools in a row along the bottom (A1..A6, B1..B6, the second set hidden),
// their places in a row near the top, each turned to the angle its tool takes there. Two
// stray objects with colliders stand for a scene's mistakes: one with no toolTargetScript,
// one whose script names no place. 100 pixels to a world unit.
constexpr char kBoard[] = R"({
  "name": "ToolBoardFixture",
  "templates": {
    "tool": {"components": [
      {"type": "SpriteRenderer", "sprite": "sprites/toolorganizing/hammer.svg"},
      {"type": "BoxCollider2D", "size": [1.2, 1]},
      {"type": "toolTargetScript"}]}
  },
  "objects": [
    {"name": "Main Camera", "tag": "MainCamera", "position": [0, 0, -10],
     "components": [{"type": "Camera", "orthographicSize": 5.4}]},
    {"name": "Board1", "children": [{"repeat": [
      {"name": "P1", "position": [-6, 3]}, {"name": "P2", "position": [-4, 3]},
      {"name": "P3", "position": [-2, 3]}, {"name": "P4", "position": [2, 3]},
      {"name": "P5", "position": [4, 3]}, {"name": "P6", "position": [6, 3]}]}]},
    {"name": "Board2", "active": false, "children": [{"repeat": [
      {"name": "Q1", "position": [-6, 3]}, {"name": "Q2", "position": [-4, 3]},
      {"name": "Q3", "position": [-2, 3]}, {"name": "Q4", "position": [2, 3]},
      {"name": "Q5", "position": [4, 3]}, {"name": "Q6", "position": [6, 3]}]}]},
    {"name": "Set1", "children": [{"template": "tool", "repeat": [
      {"name": "A1", "position": [-6, -3], "components": [{"type": "toolTargetScript", "targetPosition": "Board1/P1", "targetRotation": [0, 0, 90]}]},
      {"name": "A2", "position": [-4, -3], "components": [{"type": "toolTargetScript", "targetPosition": "Board1/P2", "targetRotation": [0, 0, -90]}]},
      {"name": "A3", "position": [-2, -3], "components": [{"type": "toolTargetScript", "targetPosition": "Board1/P3", "targetRotation": [0, 0, 45]}]},
      {"name": "A4", "position": [2, -3], "components": [{"type": "toolTargetScript", "targetPosition": "Board1/P4"}]},
      {"name": "A5", "position": [4, -3], "components": [{"type": "toolTargetScript", "targetPosition": "Board1/P5"}]},
      {"name": "A6", "position": [6, -3], "components": [{"type": "toolTargetScript", "targetPosition": "Board1/P6"}]}]}]},
    {"name": "Set2", "active": false, "children": [{"template": "tool", "repeat": [
      {"name": "B1", "position": [-6, -3], "components": [{"type": "toolTargetScript", "targetPosition": "Board2/Q1"}]},
      {"name": "B2", "position": [-4, -3], "components": [{"type": "toolTargetScript", "targetPosition": "Board2/Q2"}]},
      {"name": "B3", "position": [-2, -3], "components": [{"type": "toolTargetScript", "targetPosition": "Board2/Q3"}]},
      {"name": "B4", "position": [2, -3], "components": [{"type": "toolTargetScript", "targetPosition": "Board2/Q4"}]},
      {"name": "B5", "position": [4, -3], "components": [{"type": "toolTargetScript", "targetPosition": "Board2/Q5"}]},
      {"name": "B6", "position": [6, -3], "components": [{"type": "toolTargetScript", "targetPosition": "Board2/Q6"}]}]}]},
    {"name": "Stray", "position": [0, -1], "components": [
      {"type": "SpriteRenderer"}, {"type": "BoxCollider2D", "size": [1, 1]}]},
    {"name": "Placeless", "position": [-4, 0.5], "components": [
      {"type": "SpriteRenderer"}, {"type": "BoxCollider2D", "size": [1, 1]},
      {"type": "toolTargetScript"}]},
    {"name": "Hand", "active": false},
    {"name": "Hints", "components": [{"type": "Canvas", "sortingOrder": 15}], "children": [
      {"name": "Hint", "active": false, "components": [{"type": "RectTransform"}, {"type": "Text"}]}]},
    {"name": "Canvas", "components": [{"type": "Canvas", "sortingOrder": 10}], "children": [
      {"name": "Back", "position": [-820, 420], "components": [
        {"type": "RectTransform", "size": [150, 150]},
        {"type": "Button", "onClick": [{"target": "Manager", "method": "BackToMenu"}]}]}]},
    {"name": "Congrats", "components": [{"type": "Canvas", "sortingOrder": 20}], "children": [
      {"name": "Tebrikler", "active": false, "components": [{"type": "RectTransform"}]}]},
    {"name": "LoadingCanvas", "components": [{"type": "Canvas", "sortingOrder": 50}], "children": [
      {"name": "Loading", "active": false, "components": [{"type": "LoadingScreen"}]}]},
    {"name": "SoundRoot", "children": [{"name": "SFX", "components": [
      {"type": "AudioSource"},
      {"type": "SoundManager", "sounds": ["sounds/toolorganizing/click.wav",
        "sounds/common/oops.wav"]}]}]},
    {"name": "Manager", "components": [
      {"type": "ToolManager", "toolSet1": "Set1", "toolSet2": "Set2", "toolTargets1": "Board1",
       "toolTargets2": "Board2", "loadingCanvas": "LoadingCanvas/Loading",
       "soundManager": "SoundRoot", "maincanvas": "Congrats", "tebrikler": "Congrats/Tebrikler"},
      {"type": "TutorialManager", "tutorialIndicator": "Hand", "TutorialPanel": "Hints/Hint",
       "TutorialText": "Hints/Hint", "tutorials": [
        {"Target": "Set1/A1", "DragTarget": "Board1/P1", "Message": "hang it", "LocalPath": "TB0",
         "tutorialType": 1}]}]}
  ]
})";

// Sounds when a tool is placed, so the number of clicks stands for the number of placings.
constexpr char kClick[] = "sounds/toolorganizing/click.wav";
// Sounds when a tool is let go away from its place.
constexpr char kOops[] = "sounds/common/oops.wav";
// A1 to A6 take P1 to P6 and B1 to B6 take Q1 to Q6; tests that hang only some of a set rely on
// this order.
const char* const kSet1[] = {"A1", "A2", "A3", "A4", "A5", "A6"};
const char* const kSet2[] = {"B1", "B2", "B3", "B4", "B5", "B6"};

// Googletest builds a new fixture object, and so a new harness, for each test. Tests that loop
// over cases call SetUp again on the same object to reload the board between cases.
class ToolManagerTest : public ::testing::Test {
 protected:
  // Because it may run several times on one harness, it has to undo whatever an earlier case left
  // behind: the passed hint, the logged lines and the clicks already played.
  void SetUp() override {
    // Passing the hint stores 0 under its LocalPath; without the key it counts as new and shows
    // again.
    h.prefs().DeleteKey("TB0");
    ASSERT_TRUE(h.LoadFixture(kBoard));
    board = h.Find("Manager")->GetComponent<ToolManager>();
    ASSERT_NE(board, nullptr);
    h.Step();
    // Drops what loading logged, so a test can count exactly the lines that its own actions cause.
    h.log().ClearLines();
    // Taken last, as the mark from which Clicks counts; an earlier case's clicks lie before it.
    clicksBefore_ = ClicksSoFar();
  }

  // The reference points into the loaded scene, so fetch it anew after each SetUp.
  eng::GameObject& Tool(const std::string& name) { return *h.Find(name); }
  /// The place of a tool, as its toolTargetScript names it.
  eng::GameObject& PlaceOf(const std::string& tool) {
    // Only for tools that name a place: Stray has no toolTargetScript and Placeless has an empty
    // targetPosition.
    return *Tool(tool).GetComponent<evc::toolTargetScript>()->targetPosition;
  }
  // Depth cannot be steered through the pointer, so tests of z move the place and not the tool.
  Vec2 Screen(Vec3 world) { return h.WorldToScreen(world); }

  /// Presses on the tool, carries it to `world` and lets go there.
  void DragTo(const std::string& tool, Vec3 world) {
    // Press, move and release each get a frame of their own, so the manager sees them as separate
    // events. The press lands on the tool's centre, so the tool's centre is also what ends up at
    // `world`.
    h.Down(h.ScreenOf(Tool(tool)));
    h.Step();
    h.Move(Screen(world));
    h.Step();
    h.Up(Screen(world));
    h.Step();
  }
  /// Drags the tool near its own place and lets go a little off it, as a finger does.
  void Hang(const std::string& tool, Vec3 off = {0.4f, -0.3f, 0}) {
    // The default offset is 0.5 long (0.4 across, 0.3 down), well within the reach of 1, yet far
    // enough that the tool still has to slide into place.
    DragTo(tool, PlaceOf(tool).position() + off);
  }
  // Takes a reference to an array of exactly six, so a list of another length does not compile.
  void HangAll(const char* const (&tools)[6]) {
    for (const char* t : tools) Hang(t);
  }
  // False also when only a parent is hidden, so a shown child of a hidden board counts as hidden.
  bool Shown(const std::string& path) { return h.Path(path)->activeInHierarchy(); }
  /// Clicks played since the board was loaded.
  int Clicks() { return ClicksSoFar() - clicksBefore_; }
  // Counts over the harness's whole list of played clips, with no mark taken in SetUp as Clicks
  // has.
  int Played(const char* clip) {
    const auto& played = dynamic_cast<eng::HeadlessAudio&>(h.engine().audio()).played();
    return static_cast<int>(std::count(played.begin(), played.end(), std::string(clip)));
  }
  // A tool whose collider is off cannot be hit by a press, which is how placed and gliding tools
  // are kept from being taken.
  bool ColliderOn(const std::string& tool) {
    return Tool(tool).GetComponent<eng::BoxCollider2D>()->enabled();
  }
  // 1000 while a tool is on its way home, in front of the rest, and 0 once it is back or placed.
  int SortingOrder(const std::string& tool) {
    return Tool(tool).GetComponent<eng::SpriteRenderer>()->sortingOrder;
  }
  evc::LoadingScreen& Loading() {
    return *h.Path("LoadingCanvas/Loading")->GetComponent<evc::LoadingScreen>();
  }

  evc_test::Harness h;
  ToolManager* board = nullptr;

 private:
  int ClicksSoFar() {
    const auto& played = dynamic_cast<eng::HeadlessAudio&>(h.engine().audio()).played();
    return static_cast<int>(std::count(played.begin(), played.end(), std::string(kClick)));
  }
  // The count at the end of the last SetUp, subtracted in Clicks.
  int clicksBefore_ = 0;
};

/// The angle `a` stands for, in 0..360 degrees.
float Degrees(float a) { return std::fmod(std::fmod(a, 360.0f) + 360.0f, 360.0f); }

TEST_F(ToolManagerTest, AToolIsPlacedOnlyWhenLetGoLessThanOneUnitFromItsPlaceZIncluded) {
  struct Case {
    Vec3 place;  // where A1's place is moved before the drag
    Vec3 letGo;  // where the finger lets go (the tool is carried at z = 0)
    bool placed;
    const char* why;
  };
  // The limit is strict: a distance of exactly 1 is a miss. Depth counts like the other axes: 0.9
  // across and 0.5 deep is the root of 0.81 + 0.25, about 1.03, and misses, though 0.9 alone would
  // be placed.
  const Case cases[] = {
      {{0, 1, 0}, {0.99f, 1, 0}, true, "0.99 to the right"},
      {{0, 1, 0}, {1, 1, 0}, false, "exactly 1 to the right"},
      {{0, 1, 0}, {0, 0.01f, 0}, true, "0.99 below"},
      {{0, 1, 0}, {0, 0, 0}, false, "exactly 1 below"},
      {{0, 1, 0}, {0, 1, 0}, true, "right on it"},
      {{0, 1, 0.99f}, {0, 1, 0}, true, "on it, the place 0.99 behind"},
      {{0, 1, 1}, {0, 1, 0}, false, "on it, the place 1 behind: out of reach"},
      {{0, 1, -1.5f}, {0, 1, 0}, false, "on it, the place 1.5 in front"},
      {{0, 1, 0.5f}, {0.8f, 1, 0}, true, "0.8 across and 0.5 deep: 0.94"},
      {{0, 1, 0.5f}, {0.9f, 1, 0}, false, "0.9 across and 0.5 deep: 1.03"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    // Each case needs A1 back at home and the count at 0.
    SetUp();
    // Must come before the drag, since the distance is measured when the tool is let go.
    PlaceOf("A1").SetPosition(c.place);
    DragTo("A1", c.letGo);
    EXPECT_FALSE(board->toolPickedUp);
    EXPECT_EQ(board->numberOfToolsInserted, c.placed ? 1 : 0);
    // A drop ends in exactly one of two ways: the tool is counted as placed, or it is sent home.
    EXPECT_EQ(board->objectOnReset, !c.placed);
    EXPECT_EQ(Clicks(), c.placed ? 1 : 0);
  }
}

TEST_F(ToolManagerTest, APlacedToolSlidesInTurnsToItsAngleAndCannotBeTakenAgain) {
  // The place itself, not the point of release, is where the slide has to end.
  const Vec3 place = PlaceOf("A2").position();
  Hang("A2");
  // The count, the click and the collider change at the release; the slide that follows is only
  // movement.
  EXPECT_EQ(board->numberOfToolsInserted, 1);
  EXPECT_EQ(Clicks(), 1);
  EXPECT_FALSE(ColliderOn("A2"));
  EXPECT_EQ(SortingOrder("A2"), 0);  // back among the tools at once
  // The hand is free at once: the next tool can be taken while A2 slides in.
  h.Down(h.ScreenOf(Tool("A3")));
  h.Step();
  EXPECT_TRUE(board->toolPickedUp);
  EXPECT_EQ(board->currentToolObject.get(), &Tool("A3"));
  // Let go at home, six units below its own place, so A3 is a miss and starts a glide home
  // although it has not moved.
  h.Up(h.ScreenOf(Tool("A3")));
  h.Step();

  h.StepSeconds(0.5f);
  EXPECT_GT(eng::Distance(Tool("A2").position(), place), 0.001f);
  h.StepSeconds(0.55f);
  // Degrees makes -90 and 270 compare equal: the remainder of -90 is -90, adding 360 gives 270.
  EXPECT_NEAR(Degrees(Tool("A2").eulerAngles().z), 270, 0.01f);  // -90, after one second
  // The turn is done after one second while the slide still has a little way to go, so the two run
  // on different times.
  EXPECT_GT(eng::Distance(Tool("A2").position(), place), 0.0001f);
  h.StepSeconds(1.0f);
  EXPECT_LT(eng::Distance(Tool("A2").position(), place), 1e-4f);

  // A press on it finds nothing to take.
  h.StepSeconds(2.5f);  // A3 is home again
  // Waiting for A3 matters: during a glide presses take nothing at all, and the check would pass
  // for the wrong reason. Now only A2's own switched-off collider can refuse it.
  h.Down(h.ScreenOf(Tool("A2")));
  h.Step();
  EXPECT_FALSE(board->toolPickedUp);
  EXPECT_EQ(board->numberOfToolsInserted, 1);
}

TEST_F(ToolManagerTest, AToolLetGoFarAwayGlidesHomeInTwoSecondsAndIsThenFreeToTake) {
  const Vec3 home = Tool("A4").position();
  // About 3.6 units from P4 at (2, 3), so clearly a miss.
  DragTo("A4", {-1, 1, 0});
  EXPECT_TRUE(board->objectOnReset);
  EXPECT_FALSE(ColliderOn("A4"));
  // Kept in front for the whole glide, since it may pass over other tools on its way.
  EXPECT_EQ(SortingOrder("A4"), 1000);
  EXPECT_EQ(Clicks(), 0);
  // A soft "not there" goes with it.
  EXPECT_EQ(Played(kOops), 1);

  // While it glides, presses take nothing.
  h.StepSeconds(1.0f);
  // A5 lies untouched at home with its collider on, so only the running glide can refuse this
  // press.
  h.Down(h.ScreenOf(Tool("A5")));
  h.Step();
  EXPECT_FALSE(board->toolPickedUp);
  EXPECT_GT(eng::Distance(Tool("A4").position(), home), 0.001f);
  // The finger is lifted before the glide ends, so that a press held over does not disturb the
  // later drag.
  h.Up(h.ScreenOf(Tool("A5")));
  h.Step();

  h.StepSeconds(1.0f);
  // A little over two seconds have passed by now: twice one second and the frames of the press and
  // release.
  EXPECT_LT(eng::Distance(Tool("A4").position(), home), 1e-4f);
  EXPECT_FALSE(board->objectOnReset);
  EXPECT_TRUE(ColliderOn("A4"));
  EXPECT_EQ(SortingOrder("A4"), 0);
  // Shows that the collider really works again: the same tool can be taken and hung after its
  // miss.
  Hang("A4");
  EXPECT_EQ(board->numberOfToolsInserted, 1);
}

TEST_F(ToolManagerTest, TheBoardChangesFourSecondsAfterTheCheckThatFindsTheSetFull) {
  struct Case {
    float fifthToSixth;   // seconds between the last two tools
    float sixthToSwitch;  // when the board changes, counted from the sixth
    const char* why;
  };
  // Each placing starts its own check 4 s later, which looks at the count at that moment. With 0.5
  // s between the last two, the fifth tool's check comes 3.5 s after the sixth and already finds
  // six. With 5 s between them, the fifth's check has found only five, and the sixth's own check
  // switches after 4 s.
  const Case cases[] = {
      {0.5f, 3.5f, "the fifth tool's check finds six and switches"},
      {5.0f, 4.0f, "the sixth tool's own check switches"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    SetUp();
    // Four tools, and time for their checks to find four.
    for (int i = 0; i < 4; ++i) Hang(kSet1[i]);
    // Longer than 4 s, so the first four checks are spent and cannot find six later on.
    h.StepSeconds(4.5f);
    Hang(kSet1[4]);
    h.StepSeconds(c.fifthToSixth);
    Hang(kSet1[5]);
    EXPECT_EQ(board->numberOfToolsInserted, 6);
    // The board is looked at 0.1 s before and 0.1 s after the expected moment, which leaves room
    // for the few frames a drag takes.
    h.StepSeconds(c.sixthToSwitch - 0.1f);
    EXPECT_TRUE(Shown("Set1"));
    EXPECT_TRUE(Shown("Board1"));
    EXPECT_FALSE(Shown("Set2"));
    EXPECT_FALSE(board->secondPhase);
    h.StepSeconds(0.2f);
    EXPECT_FALSE(Shown("Set1"));
    EXPECT_FALSE(Shown("Board1"));
    EXPECT_TRUE(Shown("Set2"));
    EXPECT_TRUE(Shown("Board2"));
    EXPECT_TRUE(board->secondPhase);
    // The switch must set the count back to 0; the second set would otherwise start out full.
    EXPECT_EQ(board->numberOfToolsInserted, 0);
    // The later check finds the new count and changes nothing.
    h.StepSeconds(4.5f);
    // In the first case the sixth tool's check falls due about 0.5 s after the switch. It must not
    // take the fresh board for a full one and end the game.
    EXPECT_TRUE(Shown("Set2"));
    EXPECT_EQ(board->numberOfToolsInserted, 0);
    EXPECT_FALSE(Shown("Congrats/Tebrikler"));
  }
}

TEST_F(ToolManagerTest, TheSecondSetEndsWithTheCongratulationAndTheFathersPanel) {
  // A known value, so the test can see that the key stays untouched until the congratulation
  // shows.
  h.prefs().SetInt(evc::keys::kLastGame, 3);
  HangAll(kSet1);
  // The six are hung in quick succession, so waiting 4 s from the last covers whichever check
  // finds the set full.
  h.StepSeconds(4.2f);
  ASSERT_TRUE(board->secondPhase);
  // Five tools, and time for their checks to find five.
  for (int i = 0; i < 5; ++i) Hang(kSet2[i]);
  h.StepSeconds(4.5f);
  // The first five checks are spent, so the ending is timed from this tool alone.
  Hang(kSet2[5]);
  EXPECT_EQ(board->numberOfToolsInserted, 6);
  // Six from each set: the count runs from SetUp and is not reset by the switch of boards.
  EXPECT_EQ(Clicks(), 12);

  // 4 s to the sixth tool's check, 1 s more, then the congratulation.
  h.StepSeconds(4.9f);
  // 4.9 s after the sixth tool, just short of the 4 + 1 s; the 0.2 s below cross that mark.
  EXPECT_FALSE(Shown("Congrats/Tebrikler"));
  EXPECT_EQ(h.prefs().GetInt(evc::keys::kLastGame, 0), 3);
  h.StepSeconds(0.2f);
  EXPECT_TRUE(Shown("Congrats/Tebrikler"));
  // Raised from the fixture's 20, which puts the congratulation above the loading canvas at 50
  // too.
  EXPECT_EQ(eng::Canvas::Of(*h.Path("Congrats/Tebrikler"))->sortingOrder, 1000);
  EXPECT_EQ(h.prefs().GetInt(evc::keys::kLastGame, 0), ToolManager::kLastGameFinished);
  EXPECT_FALSE(Loading().gameObject().activeSelf());

  // The congratulation stays for 3 s: it came at about 5 s, is still there at 7.9 s and is gone at
  // 8.1 s, when the loading screen takes over.
  h.StepSeconds(2.8f);
  EXPECT_TRUE(Shown("Congrats/Tebrikler"));
  h.StepSeconds(0.2f);
  EXPECT_FALSE(Shown("Congrats/Tebrikler"));
  EXPECT_TRUE(Loading().gameObject().activeSelf());
  EXPECT_TRUE(Loading().load);
  EXPECT_EQ(Loading().sceneIndex, evc::scenes::kMainMenu);
}

TEST_F(ToolManagerTest, TheBackButtonLeavesForTheFathersPanelWithFive) {
  h.prefs().SetInt(evc::keys::kLastGame, 3);
  // One tool in place, so the board is left half done and the key must get the leaving value, not
  // the finished one.
  Hang("A1");
  h.Tap(h.ScreenOf(*h.Path("Canvas/Back")));
  EXPECT_EQ(h.prefs().GetInt(evc::keys::kLastGame, 0), ToolManager::kLastGameLeaving);
  EXPECT_TRUE(Loading().load);
  EXPECT_EQ(Loading().sceneIndex, evc::scenes::kMainMenu);
}

TEST_F(ToolManagerTest, AnyPressPassesTheHintEvenOnTheEmptyBoard) {
  auto& hints = *h.Find("Manager")->GetComponent<evc::TutorialManager>();
  // The fixture gives ToolManager no "tm", so the board has to find the TutorialManager by itself.
  EXPECT_EQ(board->tm.get(), &hints);
  EXPECT_EQ(hints.currentTutorial, ToolManager::kFirstHint);
  EXPECT_TRUE(Shown("Hints/Hint"));
  // Clear of both strays: Stray's collider reaches up to y = -0.5, and Placeless lies around x =
  // -4.
  h.Down(Screen({0, 0.5f, 0}));  // nothing there
  h.Step();
  EXPECT_FALSE(board->toolPickedUp);
  // -1 means that no hint is showing.
  EXPECT_EQ(hints.currentTutorial, -1);
  EXPECT_FALSE(Shown("Hints/Hint"));
  // The fallback of 1 differs from the expected 0, so this passes only if the key was really
  // written; SetUp had deleted it.
  EXPECT_EQ(h.prefs().GetInt("TB0", 1), 0);
}

TEST_F(ToolManagerTest, PausingForgetsTheCategoryAndTheGirl) {
  h.prefs().SetInt(evc::keys::kLastGame, 6);
  h.prefs().SetInt(evc::keys::kKarakter, 1);
  // Pausing and resuming must both do it. On the second pass the keys are already -1, so it is the
  // cleared log that proves the resume was handled.
  for (bool paused : {true, false}) {
    h.log().ClearLines();
    h.engine().SetPaused(paused);
    EXPECT_EQ(h.prefs().GetInt(evc::keys::kLastGame, 0), -1);
    EXPECT_EQ(h.prefs().GetInt(evc::keys::kKarakter, 0), -1);
    EXPECT_TRUE(h.log().Contains("lastgame -1"));
    EXPECT_TRUE(h.log().Contains("karakter -1"));
  }
}

TEST_F(ToolManagerTest, AToolWithoutItsPlaceIsLoggedAndGoesHomeAndTheBoardGoesOn) {
  struct Case {
    const char* object;
    const char* message;
  };
  const Case cases[] = {
      {"Stray", "tool 'Stray' has no place to go: it has no toolTargetScript"},
      {"Placeless",
       "tool 'Placeless' has no place to go: its toolTargetScript has no targetPosition"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.object);
    SetUp();
    // Read before the drag, because the tool has no place to compare with and can only be checked
    // against where it started.
    const Vec3 home = Tool(c.object).position();
    // Dropped right on A1's place, so it is the lack of a place of its own that sends it home, not
    // the distance.
    DragTo(c.object, PlaceOf("A1").position());
    // Exactly one line, so the error is not repeated each frame. ASSERT guards the index into the
    // list below.
    ASSERT_EQ(h.log().Lines().size(), 1u);
    EXPECT_EQ(h.log().Lines()[0], std::string("error: ") + c.message);
    EXPECT_TRUE(board->objectOnReset);
    // Just over the two seconds of the glide home.
    h.StepSeconds(2.1f);
    EXPECT_LT(eng::Distance(Tool(c.object).position(), home), 1e-4f);
    EXPECT_FALSE(board->objectOnReset);
    // A1 can still be taken and counted, so the faulty object has not left the board stuck.
    Hang("A1");
    EXPECT_EQ(board->numberOfToolsInserted, 1);
  }
}

// Not a TEST_F, because the scene has to be changed before it loads, and SetUp would clear the
// very lines that loading logs.
TEST(ToolSetsTest, ASetOfOtherThanSixToolsIsToldWhenTheBoardOpens) {
  std::string scene = kBoard;
  // Starts with the comma after B5, so that cutting it out leaves a valid JSON list. It must match
  // kBoard to the letter, line break and indents included: if it is not found, erase throws
  // std::out_of_range.
  const std::string b6 =
      R"(,
      {"name": "B6", "position": [6, -3], "components": [{"type": "toolTargetScript", "targetPosition": "Board2/Q6"}]})";
  scene.erase(scene.find(b6), b6.size());
  evc_test::Harness h;
  ASSERT_TRUE(h.LoadFixture(scene));
  h.Step();
  EXPECT_TRUE(h.log().Contains(
      "error: tool set 'Set2' (ToolManager.toolSet2 on 'Manager') has 5 tools: its board is "
      "done once 6 are in place"));
  // Set1 still has its six tools, so no line may name it.
  for (const std::string& line : h.log().Lines())
    EXPECT_EQ(line.find("'Set1'"), std::string::npos) << line;
}

}  // namespace

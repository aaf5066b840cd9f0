// Hints: shown once per device and one at a time, the hand standing, sliding or circling
// on real time (also while a game has frozen game time), passing them, and what a scene
// that got its steps wrong does.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>

#include "engine/ui.h"
#include "game/tutorial/tutorial_manager.h"
#include "game/tutorial/tutorial_type.h"
#include "tests/harness.h"

namespace {

using eng::Vec3;
using evc::TutorialManager;

// Checks the tutorial hints by loading a small scene from JSON text and stepping it in fixed
// frames. Scene builds that text, Room loads it and keeps pointers to the manager, the hand and
// the panel, and the tests then show or pass hints and read back positions, texts, stored keys and
// log lines. Steps are addressed by their place in the tutorials list, so the tests depend on its
// order. Rooms share nothing unless they are given the same preferences path, which is how one
// test plays a restart of the app.
std::string Scene(bool isTesting, const std::string& extraStep = "") {
  // The extra step's text is pasted right after the last entry of the list, so it must bring its
  // own leading comma. It becomes index 6, leaving 0 to 5 as they are.
  return std::string(R"({
  "name": "TutorialFixture",
  "objects": [
    {"name": "Main Camera", "tag": "MainCamera", "position": [0, 0, -10],
     "components": [{"type": "Camera", "orthographicSize": 5}]},
    {"name": "Hand", "active": false, "components": [
      {"type": "SpriteRenderer", "sprite": "sprites/common/hand.svg", "sortingOrder": 2000}]},
    {"name": "HintCanvas", "components": [{"type": "Canvas", "sortingOrder": 100}], "children": [
      {"name": "Panel", "active": false, "children": [
        {"name": "Message", "components": [{"type": "Text"}]}]}]},
    {"name": "A", "position": [-2, 0]},
    {"name": "B", "position": [3, 1]},
    {"name": "Tutorial", "components": [{"type": "TutorialManager", "lerpingTime": 2,
      "isTesting": )") +
         (isTesting ? "true" : "false") + R"(,
      "tutorialIndicator": "Hand", "TutorialPanel": "HintCanvas/Panel",
      "TutorialText": "HintCanvas/Panel/Message",
      "tutorials": [
        {"Target": "A", "Message": "Süngere dokun!", "LocalPath": "tut_click", "tutorialType": 0},
        {"Target": "A", "DragTarget": "B", "Message": "Süngeri lekeye götür!", "LocalPath": "tut_drag",
         "tutorialType": 1},
        {"Target": "A", "Message": "Kaşıkla karıştır!", "LocalPath": "tut_mix", "Radius": 1,
         "tutorialType": 2},
        {"Target": null, "Message": "Aferin, böyle devam!", "LocalPath": "tut_text", "tutorialType": 3},
        {"Target": "A", "DragTarget": null, "Message": "Kaydır!", "LocalPath": "tut_nodrag",
         "tutorialType": 1},
        {"Target": "A", "Message": "Döndür!", "LocalPath": "tut_mix0", "Radius": 0, "tutorialType": 2})" +
         extraStep + R"(]}]}
  ]
})";
}

// Ten frames make a second, so the fixture's lerpingTime of 2 is 20 frames.
constexpr float kFrame = 0.1f;
const Vec3 kA{-2, 0, 0}, kB{3, 1, 0};

// The pointers refer to objects of the scene that h holds, so they are good only as long as the
// Room and its loaded scene.
struct Room {
  explicit Room(std::string prefsPath = "", bool isTesting = false) : h(std::move(prefsPath)) {
    EXPECT_TRUE(h.LoadFixture(Scene(isTesting)));
    tm = h.Find("Tutorial")->GetComponent<TutorialManager>();
    hand = h.Path("Hand");
    panel = h.Path("HintCanvas/Panel");
    h.Step(1, kFrame);  // the manager's first frame: the hand's clock starts here
  }
  std::string Message() {
    return h.Path("HintCanvas/Panel/Message")->GetComponent<eng::Text>()->text;
  }
  void Step(int n = 1) { h.Step(n, kFrame); }

  evc_test::Harness h;
  TutorialManager* tm = nullptr;
  eng::GameObject* hand = nullptr;
  eng::GameObject* panel = nullptr;
};

// Compares x and y only; a wrong z goes unnoticed. A tolerance of 0 asks for exact equality.
void ExpectAt(const eng::GameObject& o, Vec3 p, float tolerance = 1e-3f) {
  EXPECT_NEAR(o.position().x, p.x, tolerance);
  EXPECT_NEAR(o.position().y, p.y, tolerance);
}

TEST(TutorialTest, AClickHandStandsOnItsTargetUnderThePanel) {
  Room r;
  r.tm->ShowTutorial(0);
  EXPECT_TRUE(r.tm->IsTutorialActive());
  EXPECT_TRUE(r.panel->activeSelf());
  EXPECT_EQ(r.Message(), "Süngere dokun!");
  EXPECT_TRUE(r.hand->activeSelf());
  // Four seconds, longer than a drag hand's whole round of 2 s sliding and 1 s resting, so a hand
  // that moved would be caught off its target.
  r.Step(40);
  ExpectAt(*r.hand, kA, 0);
}

TEST(TutorialTest, ATextHintShowsThePanelWithoutAHand) {
  Room r;
  r.tm->ShowTutorial(3);
  EXPECT_TRUE(r.tm->IsTutorialActive());
  EXPECT_TRUE(r.panel->activeSelf());
  EXPECT_EQ(r.Message(), "Aferin, böyle devam!");
  r.Step(5);
  EXPECT_FALSE(r.hand->activeSelf());
}

TEST(TutorialTest, OneHintAtATimeAndPassingClosesIt) {
  Room r;
  r.tm->ShowTutorial(0);
  r.tm->ShowTutorial(1);  // ignored, not queued
  EXPECT_EQ(r.tm->currentTutorial, 0);
  EXPECT_EQ(r.Message(), "Süngere dokun!");
  // Passes the hint by method name through the game object, where other tests call the method
  // directly.
  r.tm->gameObject().SendMessage("PassTutorial");
  EXPECT_FALSE(r.tm->IsTutorialActive());
  EXPECT_FALSE(r.panel->activeSelf());
  EXPECT_FALSE(r.hand->activeSelf());
  // The fallback is 1, so reading 0 proves that passing stored a value.
  EXPECT_EQ(r.h.prefs().GetInt("tut_click", 1), 0);
  r.tm->ShowTutorial(1);
  EXPECT_EQ(r.tm->currentTutorial, 1);
  EXPECT_EQ(r.Message(), "Süngeri lekeye götür!");
}

TEST(TutorialTest, APassedHintIsNeverShownAgainOnTheDeviceUnlessTesting) {
  const evc_test::TempDir temp;
  const std::string prefs = temp / "tutorial_once_prefs.json";
  {
    Room first(prefs);
    first.tm->ShowTutorial(0);
    first.tm->PassTutorial();
  }
  {
    Room later(prefs);  // another visit to the scene, the app restarted
    later.tm->ShowTutorial(0);
    EXPECT_FALSE(later.tm->IsTutorialActive());
    later.tm->ShowTutorial(1);
    EXPECT_EQ(later.tm->currentTutorial, 1) << "only the passed step is kept back";
  }
  {
    Room testing(prefs, true);
    // Checked before any hint is shown: loading the scene and its first frame are enough to drop
    // the key.
    EXPECT_FALSE(testing.h.prefs().HasKey("tut_click")) << "the keys are forgotten";
    testing.tm->ShowTutorial(0);
    EXPECT_EQ(testing.tm->currentTutorial, 0);
  }
  std::remove(prefs.c_str());
}

TEST(TutorialTest, ADragHandSlidesOnRealTimeWhileGameTimeIsFrozen) {
  Room r;
  r.h.engine().time.timeScale = 0;
  const double gameTime = r.h.engine().time.time;
  r.tm->ShowTutorial(1);
  ExpectAt(*r.hand, kA);
  r.Step(10);  // 1 s of the 2 s slide
  // Halfway between (-2, 0) and (3, 1) is (0.5, 0.5).
  ExpectAt(*r.hand, eng::Lerp(kA, kB, 0.5f));
  r.Step(10);
  ExpectAt(*r.hand, kB);
  r.Step(9);  // the second of rest at the drop place
  // 29 frames in, 2.9 s, one frame short of the end of the rest.
  ExpectAt(*r.hand, kB);
  r.Step(3);  // then it starts over from the target
  // At 3.2 s the new slide is 0.2 s old, a tenth of the way, near (-1.5, 0.1). One frame moves the
  // hand 0.25 in x, so the tolerance of 0.3 forgives being a frame early or late.
  ExpectAt(*r.hand, eng::Lerp(kA, kB, 0.1f), 0.3f);
  EXPECT_LT(eng::Distance(r.hand->position(), kA), 1);
  EXPECT_EQ(r.h.engine().time.time, gameTime) << "game time stayed frozen throughout";
}

TEST(TutorialTest, AMixHandCirclesItsTargetUpright) {
  struct Case {
    int step;
    float radius;
  };
  // Step 2 has Radius 1 and step 5 Radius 0, where the hand must stay on the target itself.
  for (const Case c : {Case{2, 1}, Case{5, 0}}) {
    SCOPED_TRACE(c.radius);
    Room r;
    r.h.engine().time.timeScale = 0;
    r.tm->ShowTutorial(c.step);
    // The circle starts straight above the target, at (-2, 1) for radius 1.
    ExpectAt(*r.hand, kA + Vec3{0, c.radius, 0});
    float travelled = 0;
    Vec3 last = r.hand->position();
    for (int i = 0; i < 25; ++i) {
      r.Step();
      EXPECT_NEAR(eng::Distance(r.hand->position(), kA), c.radius, 1e-3);
      EXPECT_EQ(r.hand->eulerAngles(), (Vec3{0, 0, 0}));
      // Adds up the movement frame by frame, since a hand resting at the top would also pass the
      // distance check.
      travelled += eng::Distance(r.hand->position(), last);
      last = r.hand->position();
    }
    if (c.radius > 0) {
      EXPECT_GT(travelled, 0.05f);
    }
  }
}

TEST(TutorialTest, PassingPutsGameTimeBackOnlyWhenAHintWasShowing) {
  struct Case {
    bool showing;
    float after;
  };
  for (const Case c : {Case{false, 0.25f}, Case{true, 1}}) {
    SCOPED_TRACE(c.showing);
    Room r;
    if (c.showing) r.tm->ShowTutorial(1);
    // Set after the hint is shown, so the value read below is the work of PassTutorial alone.
    r.h.engine().time.timeScale = 0.25f;
    r.tm->PassTutorial();
    EXPECT_EQ(r.h.engine().time.timeScale, c.after);
    EXPECT_EQ(r.h.prefs().HasKey("tut_drag"), c.showing);
  }
}

TEST(TutorialTest, ADragStepWithoutDropPlaceSaysSoAndSlidesToTheLastEndPoint) {
  Room r;
  r.tm->ShowTutorial(4);
  EXPECT_TRUE(
      r.h.log().Contains("error: You should add drag target to your Drag type tutorial in tutorial "
                         "manager in scene!"));
  // 2.5 s falls in the rest after the slide. No drag was shown before in this Room, so the end
  // point is still the origin.
  r.Step(25);
  ExpectAt(*r.hand, {0, 0, 0});
}

TEST(TutorialTest, AStepPastTheListIsIgnoredWithOneErrorLine) {
  Room r;
  r.h.log().ClearLines();
  // Six calls with the same bad index, through both forms of ShowTutorial, must leave a single
  // line between them.
  for (int i = 0; i < 3; ++i) {
    r.tm->ShowTutorial(9);
    r.tm->ShowTutorial(9, r.h.Find("B"));
    r.Step();
  }
  r.tm->ShowTutorial(-1);
  EXPECT_FALSE(r.tm->IsTutorialActive());
  EXPECT_FALSE(r.panel->activeSelf());
  int errors = 0;
  // rfind from position 0 is a prefix test, and each match adds 1.
  for (const std::string& line : r.h.log().Lines()) errors += line.rfind("error: ", 0) == 0;
  EXPECT_EQ(errors, 2) << "one line for 9, one for -1";
  r.tm->ShowTutorial(0);
  EXPECT_TRUE(r.tm->IsTutorialActive()) << "the game goes on";
}

TEST(TutorialTest, AHintCanBePointedAtAnotherTarget) {
  Room r;
  r.tm->ShowTutorial(0, r.h.Find("B"));
  // Step 0 names A as its target in the scene; the object passed in wins.
  ExpectAt(*r.hand, kB);
}

TEST(TutorialTest, AMalformedStepRefusesTheSceneNamingWhatIsWrong) {
  struct Case {
    const char* step;
    const char* named;
  };
  // In turn: a kind one past the last, a misspelt key, an object the scene lacks, and a string
  // where a step object belongs.
  const Case cases[] = {
      {R"(, {"Target": "A", "tutorialType": 4})", "tutorialType"},
      {R"(, {"Target": "A", "Mesage": "Selam"})", "Mesage"},
      {R"(, {"Target": "Nowhere"})", "Nowhere"},
      {R"(, "A")", "tutorial step"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.step);
    evc_test::Harness h;
    EXPECT_FALSE(h.LoadFixture(Scene(false, c.step)));
    bool named = false;
    // The field and the faulty part must stand in the same line; two separate lines do not count.
    for (const std::string& line : h.log().Lines())
      named |= line.find("TutorialManager.tutorials") != std::string::npos &&
               line.find(c.named) != std::string::npos;
    EXPECT_TRUE(named);
  }
}

// The scene gives kinds as the numbers 0 to 3, so this order ties each name to its number, and the
// sentinel equals the count of kinds.
TEST(TutorialTest, TheKindsAreNamedInOrder) {
  const auto names = evc::TutorialTypes::GetEnum();
  EXPECT_EQ(names[0], "Click");
  EXPECT_EQ(names[1], "Drag");
  EXPECT_EQ(names[2], "Mix");
  EXPECT_EQ(names[3], "Text");
  EXPECT_EQ(static_cast<int>(evc::TutorialType::lenght_sentinel), 4);
}

}  // namespace

// The balloon-pop game on a small sky of two good balloons and one bad one, played
// through the pointer as a child would: the first-play hints of each kind, good pops
// counting, a bad pop starting the count over, balloons taken in turn from their sets,
// an empty set skipped, the rise and the park at the top, and the way back. Then the
// real scene, and its scripted child played through the game binary.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "engine/audio.h"
#include "engine/particles.h"
#include "engine/physics.h"
#include "engine/script.h"
#include "engine/ui.h"
#include "game/balloonpop/baloon_manager.h"
#include "game/balloonpop/baloon_object.h"
#include "game/shell/keys.h"
#include "game/shell/loading_screen.h"
#include "game/tutorial/tutorial_manager.h"
#include "tests/harness.h"

namespace {

namespace fs = std::filesystem;
using eng::Vec2;
using eng::Vec3;
using evc::BaloonManager;
using evc::BaloonObject;

// 100 pixels to a world unit. Balloons park far below the screen; the launch line is at
// y = -4 and the hint line at y = -2, 0.4 units (four steps) above the first place a
// balloon rises to; the top is at y = 4.
std::string Sky(const std::string& badBalloons) {
  return R"({
  "name": "BalloonFixture",
  "templates": {
    "balloon": {"components": [
      {"type": "CircleCollider2D", "radius": 0.8},
      {"type": "BaloonObject", "mostTop": "Top", "tutorialManager": "Tutorial"}]}
  },
  "objects": [
    {"name": "Main Camera", "tag": "MainCamera", "position": [0, 0, -10],
     "components": [{"type": "Camera", "orthographicSize": 5.4}]},
    {"name": "Good", "children": [
      {"template": "balloon", "tag": "GoodBaloon", "repeat": [
        {"name": "G1", "position": [-6, -20]}, {"name": "G2", "position": [-3, -20]}]}]},
    {"name": "Bad", "children": [)" +
         badBalloons + R"(]},
    {"name": "LeftMost", "position": [-5, -4]},
    {"name": "RightMost", "position": [5, -4]},
    {"name": "Top", "position": [0, 4]},
    {"name": "HintLine", "tag": "TutorialTrigger", "layer": "Ignore Raycast",
     "position": [0, -2.4], "components": [
      {"type": "BoxCollider2D", "size": [40, 0.2], "isTrigger": true}]},
    {"name": "Burst", "components": [{"type": "ParticleSystem", "count": 5}]},
    {"name": "Hand", "active": false, "children": [{"name": "No", "active": false}]},
    {"name": "Tutorial", "components": [{"type": "TutorialManager",
      "tutorialIndicator": "Hand", "TutorialPanel": "Hints/Hint", "tutorials": [
        {"Target": "Good", "Message": "good", "LocalPath": "P0", "tutorialType": 0},
        {"Target": "Bad", "Message": "bad", "LocalPath": "P1", "tutorialType": 0}]}]},
    {"name": "Hints", "components": [{"type": "Canvas", "sortingOrder": 15}], "children": [
      {"name": "Hint", "active": false, "position": [0, 370], "components": [
        {"type": "RectTransform", "size": [1200, 200]},
        {"type": "Button", "onClick": [{"target": "Tutorial", "method": "PassTutorial"}]}]}]},
    {"name": "Canvas", "components": [{"type": "Canvas", "sortingOrder": 10}], "children": [
      {"name": "Count", "position": [700, 420], "components": [
        {"type": "RectTransform", "size": [200, 150]}, {"type": "Text", "text": "0"}]},
      {"name": "Back", "position": [-820, 420], "components": [
        {"type": "RectTransform", "size": [150, 150]},
        {"type": "Button", "onClick": [{"target": "Manager", "method": "BackToMenu"}]}]}]},
    {"name": "LoadingCanvas", "components": [{"type": "Canvas", "sortingOrder": 50}], "children": [
      {"name": "Loading", "active": false, "components": [{"type": "LoadingScreen"}]}]},
    {"name": "SoundRoot", "children": [{"name": "SFX", "components": [
      {"type": "AudioSource"},
      {"type": "SoundManager", "sounds": ["sounds/balloonpop/pop_good.wav",
                                          "sounds/balloonpop/pop_bad.wav"]}]}]},
    {"name": "Manager", "components": [{"type": "BaloonManager",
      "parentObjectGood": "Good", "parentObjectBad": "Bad",
      "leftMost": "LeftMost", "rightMost": "RightMost", "baloonCounterText": "Canvas/Count",
      "tutorialManager": "Tutorial", "soundManager": "SoundRoot", "goodBurst": "Burst",
      "badBurst": "Burst", "loadingCanvas": "LoadingCanvas/Loading", "noSign": "Hand/No"}]}
  ]
})";
}
constexpr char kOneBad[] = R"({"template": "balloon", "tag": "BadBaloon", "name": "B1",
                                "position": [3, -20]})";

constexpr char kGoodPop[] = "sounds/balloonpop/pop_good.wav";
constexpr char kBadPop[] = "sounds/balloonpop/pop_bad.wav";

class BalloonPopTest : public ::testing::Test {
 protected:
  void SetUp() override { Load(kOneBad); }
  /// Loads the sky with `bad` as its bad balloons, on a device that has never shown
  /// the hints.
  void Load(const std::string& bad) {
    for (const char* key : {"P0", "P1"}) h.prefs().DeleteKey(key);
    ASSERT_TRUE(h.LoadFixture(Sky(bad)));
    manager = h.Find("Manager")->GetComponent<BaloonManager>();
    ASSERT_NE(manager, nullptr);
    h.Step();
  }

  /// Launches `name` at x = 0 on the line, as a spawn would, and lets it rise `steps`
  /// physics steps (one frame of 1/50 s each).
  void Launch(const std::string& name, int steps = 10) {
    h.Find(name)->SetPosition({0, -4, 0});
    Flight(name).Activate();
    h.Step(steps, 0.02f);
  }
  BaloonObject& Flight(const std::string& name) {
    return *h.Find(name)->GetComponent<BaloonObject>();
  }
  void TapBalloon(const std::string& name) { h.Tap(h.ScreenOf(*h.Find(name))); }
  void PassShownHint() { h.Tap(h.ScreenOf(*h.Path("Hints/Hint"))); }
  /// Passes both hints the way a child does: each kind's first balloon shows its hint
  /// as it crosses the line, and a tap on the bubble passes it.
  void PassBothHints() {
    Launch("G1");
    PassShownHint();
    Launch("B1");
    PassShownHint();
    ASSERT_EQ(h.prefs().GetInt("P0", 1), 0);
    ASSERT_EQ(h.prefs().GetInt("P1", 1), 0);
  }
  std::string Count() { return h.Path("Canvas/Count")->GetComponent<eng::Text>()->text; }
  bool Parked(const std::string& name) {
    return !Flight(name).isActivated && h.Find(name)->position().y == -20;
  }
  const std::vector<std::string>& Played() {
    return dynamic_cast<eng::HeadlessAudio&>(h.engine().audio()).played();
  }
  evc::TutorialManager& Hints() {
    return *h.Find("Tutorial")->GetComponent<evc::TutorialManager>();
  }

  evc_test::Harness h;
  BaloonManager* manager = nullptr;
};

TEST_F(BalloonPopTest, EachKindShowsItsHintAtTheLineAndCannotBePoppedUntilItIsPassed) {
  Launch("G1");
  // The good balloon crossed the line: its hint is up, with the hand on the balloon.
  EXPECT_EQ(Hints().currentTutorial, BaloonObject::kGoodHint);
  EXPECT_TRUE(h.Path("Hints/Hint")->activeSelf());
  EXPECT_TRUE(h.Find("Hand")->activeSelf());
  // Another good balloon, below the line (and left of the bubble): not the one the hand
  // shows, so it stays up.
  h.Find("G2")->SetPosition({-8, -4.5f, 0});
  Flight("G2").Activate();
  h.Step();
  TapBalloon("G2");
  EXPECT_TRUE(Flight("G2").isActivated) << "a good balloon popped before its hint was passed";
  EXPECT_EQ(Count(), "0");
  EXPECT_TRUE(Played().empty());
  Flight("G2").Deactivate();

  PassShownHint();
  EXPECT_EQ(Hints().currentTutorial, -1);
  TapBalloon("G1");
  EXPECT_TRUE(Parked("G1"));
  EXPECT_EQ(Count(), "1");
  EXPECT_EQ(Played(), std::vector<std::string>{kGoodPop});

  // The bad kind has a hint of its own, still to come: its balloons stay up.
  Launch("B1", 4);
  TapBalloon("B1");
  EXPECT_TRUE(Flight("B1").isActivated);
  EXPECT_EQ(Count(), "1");
  EXPECT_EQ(Played().size(), 1u) << "a bad balloon sounded before its hint was passed";
  h.Step(2, 0.02f);
  EXPECT_EQ(Hints().currentTutorial, BaloonObject::kBadHint);
  PassShownHint();
  TapBalloon("B1");
  EXPECT_TRUE(Parked("B1"));
  EXPECT_EQ(Count(), "0");

  // A passed hint stays passed on this device: a new visit shows neither again.
  ASSERT_TRUE(h.LoadFixture(Sky(kOneBad)));
  h.Step();
  Launch("G1");
  Launch("B1");
  EXPECT_EQ(Hints().currentTutorial, -1);
}

// A child who cannot read the bubble does what the hand shows, and is never stuck: a tap
// on the balloon the hand points at passes its hint (a good one pops and counts too), and
// the "don't touch" hint also passes when its balloon leaves the sky. Each passed hint's
// key reads 0 from then on.
TEST_F(BalloonPopTest, DoingWhatTheHandShowsPassesItsHint) {
  struct Case {
    const char* what;
    const char* balloon;
    int hint;
    bool tap;     // tapped while the hand is on it; otherwise left to fly away
    bool popped;  // by that tap
    const char* count;
  };
  const Case cases[] = {
      {"the smiling balloon under the hand, tapped", "G1", BaloonObject::kGoodHint, true, true,
       "1"},
      {"the spiky balloon under the hand, tapped", "B1", BaloonObject::kBadHint, true, false, "0"},
      {"the spiky balloon left alone to fly away", "B1", BaloonObject::kBadHint, false, false, "0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Load(kOneBad);
    manager->baloonSpawnTime = 1e6;  // only the balloons the test launches
    const size_t before = Played().size();
    Launch(c.balloon);
    ASSERT_EQ(Hints().currentTutorial, c.hint);
    eng::GameObject* hand = Hints().tutorialIndicator.get();
    // The hand says no on the spiky balloon: crossed out, and wagging.
    const bool no = c.hint == BaloonObject::kBadHint;
    EXPECT_EQ(hand->GetChild(0)->activeSelf(), no);
    float wag = 0;
    for (int frame = 0; frame < 20; ++frame) {
      h.Step();
      wag = std::max(wag, std::fabs(hand->eulerAngles().z));
    }
    EXPECT_EQ(wag > 5, no) << wag;
    const char* key = c.hint == BaloonObject::kGoodHint ? "P0" : "P1";
    if (c.tap) {
      TapBalloon(c.balloon);
      EXPECT_EQ(Parked(c.balloon), c.popped);
      EXPECT_EQ(Played().size(), before + (c.popped ? 1 : 0));
    } else {
      h.Step(40, 0.02f);  // two seconds: still in the sky, the hint waits
      EXPECT_EQ(Hints().currentTutorial, c.hint);
      h.Step(60, 0.02f);  // past the top
      EXPECT_TRUE(Parked(c.balloon));
    }
    h.Step();
    EXPECT_EQ(Hints().currentTutorial, -1);
    EXPECT_FALSE(hand->activeSelf());
    EXPECT_FALSE(hand->GetChild(0)->activeSelf());
    EXPECT_FLOAT_EQ(hand->eulerAngles().z, 0);
    EXPECT_FALSE(h.Find("Hints")->GetChild(0)->activeSelf());
    EXPECT_EQ(h.prefs().GetInt(key, 1), 0);
    EXPECT_EQ(Count(), c.count);
    // From now on that kind pops at a tap.
    Launch(c.balloon);
    TapBalloon(c.balloon);
    EXPECT_TRUE(Parked(c.balloon));
  }
}

// The smiling balloon's hint keeps waiting when its balloon flies off unpopped: the hand
// goes with it, and comes back on the next smiling balloon over the line.
TEST_F(BalloonPopTest, TheGoodHintsHandGoesWithItsBalloonAndComesBackOnTheNext) {
  manager->baloonSpawnTime = 1e6;  // only the balloons the test launches
  Launch("G1");
  h.Step(100, 0.02f);
  EXPECT_TRUE(Parked("G1"));
  EXPECT_EQ(Hints().currentTutorial, BaloonObject::kGoodHint);
  eng::GameObject* hand = Hints().tutorialIndicator.get();
  EXPECT_FALSE(hand->activeSelf()) << "pointing at empty sky";
  Launch("G2");
  EXPECT_TRUE(hand->activeSelf());
  TapBalloon("G2");
  EXPECT_TRUE(Parked("G2"));
  EXPECT_EQ(Count(), "1");
  EXPECT_EQ(h.prefs().GetInt("P0", 1), 0);
}

// The hint's hand points at a balloon of its kind while the hint waits: the balloon it
// came up for flies on, and a hand left where the hint came up would point at empty sky,
// or at a balloon of the other kind. The next balloon of the kind over the line takes it.
TEST_F(BalloonPopTest, TheHintsHandStaysOnARisingBalloonOfItsKind) {
  Launch("G1");
  ASSERT_EQ(Hints().currentTutorial, BaloonObject::kGoodHint);
  eng::GameObject& hand = *h.Find("Hand");
  h.Step(25, 0.02f);  // half a second: 2.5 units higher
  EXPECT_NEAR(hand.position().y, h.Find("G1")->position().y, 1e-4);
  EXPECT_NEAR(hand.position().x, h.Find("G1")->position().x, 1e-4);

  // A bad balloon over the line leaves the hand alone; the next good one takes it.
  Launch("B1");
  EXPECT_NEAR(hand.position().y, h.Find("G1")->position().y, 1e-4);
  h.Find("G2")->SetPosition({2, -4, 0});
  Flight("G2").Activate();
  h.Step(10, 0.02f);
  EXPECT_NEAR(hand.position().x, 2, 1e-4);
  EXPECT_NEAR(hand.position().y, h.Find("G2")->position().y, 1e-4);
  EXPECT_TRUE(hand.activeSelf());
}

TEST_F(BalloonPopTest, GoodPopsCountAndABadPopStartsTheCountOver) {
  PassBothHints();
  struct Case {
    const char* balloon;
    const char* count;
    const char* sound;
  };
  const Case cases[] = {
      {"B1", "0", kBadPop},  // at 0 already: the bad pop sounds all the same
      {"G1", "1", kGoodPop}, {"G2", "2", kGoodPop}, {"G1", "3", kGoodPop},
      {"B1", "0", kBadPop},  {"G2", "1", kGoodPop},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.balloon);
    Launch(c.balloon);
    const size_t before = Played().size();
    const Vec3 at = h.Find(c.balloon)->position();
    TapBalloon(c.balloon);
    EXPECT_TRUE(Parked(c.balloon));
    EXPECT_EQ(Count(), c.count);
    ASSERT_EQ(Played().size(), before + 1);
    EXPECT_EQ(Played().back(), c.sound);
    // The burst goes off where the balloon was.
    EXPECT_TRUE(h.Find("Burst")->GetComponent<eng::ParticleSystem>()->isPlaying());
    EXPECT_NEAR(h.Find("Burst")->position().y, at.y, 0.11);
  }
  // A tap on the empty sky pops nothing and says nothing.
  const size_t before = Played().size();
  h.Tap({960, 900});
  EXPECT_EQ(Count(), "1");
  EXPECT_EQ(Played().size(), before);
}

TEST_F(BalloonPopTest, ABalloonRisesATenthAStepStraightUpAndParksAtTheTop) {
  Launch("G2", 0);
  for (int step = 1; step <= 3; ++step) {
    h.Step(1, 0.02f);
    EXPECT_NEAR(h.Find("G2")->position().y, -4 + 0.1f * step, 1e-4) << step;
    EXPECT_EQ(h.Find("G2")->position().x, 0);
  }
  // From -3.7 to the top at 4 is 77 steps more: a little short it is still up, and by
  // the time it has reached the top it is parked.
  h.Step(75, 0.02f);
  EXPECT_TRUE(Flight("G2").isActivated);
  EXPECT_NEAR(h.Find("G2")->position().y, 3.8f, 1e-3);
  h.Step(3, 0.02f);
  EXPECT_TRUE(Parked("G2"));
}

TEST_F(BalloonPopTest, SpawnsComeEverySecondAndEachSetIsTakenInTurn) {
  // Every balloon good: the first good balloon comes back for the third good spawn.
  manager->goodBaloonRatio = 1.1f;
  h.StepSeconds(1.05f);
  EXPECT_TRUE(Flight("G1").isActivated);
  EXPECT_FALSE(Flight("G2").isActivated);
  const float x1 = h.Find("G1")->position().x;
  EXPECT_GE(x1, -5);
  EXPECT_LE(x1, 5);
  h.StepSeconds(1.05f);
  EXPECT_TRUE(Flight("G2").isActivated);
  const float g1High = h.Find("G1")->position().y;
  EXPECT_GT(g1High, -4) << "G1 should be on its way up";
  EXPECT_LT(g1High, 4) << "and not yet at the top";
  h.StepSeconds(1.05f);
  // Relaunched from the bottom while still rising.
  EXPECT_TRUE(Flight("G1").isActivated);
  EXPECT_LT(h.Find("G1")->position().y, g1High - 2);
  EXPECT_EQ(Flight("G1").pos.y, -4);
  EXPECT_EQ(manager->goodBaloonIndex, 1);
  EXPECT_TRUE(Parked("B1"));
}

TEST_F(BalloonPopTest, AnEmptyBadSetIsSkippedWithOneLoggedError) {
  Load("");
  manager->goodBaloonRatio = 0;  // every spawn draws the bad set
  h.StepSeconds(3.2f);
  EXPECT_TRUE(Parked("G1"));
  EXPECT_TRUE(Parked("G2"));
  int errors = 0;
  for (const std::string& line : h.log().Lines()) errors += line.rfind("error: ", 0) == 0;
  EXPECT_EQ(errors, 1);
  // The good set still plays.
  manager->goodBaloonRatio = BaloonManager::kGoodRatio + 1;
  h.StepSeconds(1.0f);
  EXPECT_TRUE(Flight("G1").isActivated);
}

TEST_F(BalloonPopTest, TheBackButtonReopensTheToyBox) {
  h.prefs().SetInt(evc::keys::kLastGame, -1);
  h.Tap(h.ScreenOf(*h.Path("Canvas/Back")));
  EXPECT_EQ(h.prefs().GetInt(evc::keys::kLastGame, 0), 7);
  EXPECT_TRUE(h.Path("LoadingCanvas/Loading")->activeSelf());
  EXPECT_EQ(h.Path("LoadingCanvas/Loading")->GetComponent<evc::LoadingScreen>()->sceneIndex,
            evc::scenes::kMainMenu);
}

// The real scene: what the child sees and can reach.
TEST(BalloonPopSceneTest, TheSkyHasBothKindsBigEnoughAndAWayBack) {
  evc_test::Harness h;
  ASSERT_TRUE(h.LoadScene(evc::scenes::kBalloonPop));
  h.Step();
  auto* manager = h.Find("Manager")->GetComponent<BaloonManager>();
  ASSERT_NE(manager, nullptr);
  EXPECT_GE(manager->goodBaloons.size(), 3u);
  EXPECT_GE(manager->badBaloons.size(), 2u);
  for (const auto* set : {&manager->goodBaloons, &manager->badBaloons}) {
    for (const auto& balloon : *set) {
      auto* body = balloon->GetComponent<eng::CircleCollider2D>();
      ASSERT_NE(body, nullptr) << balloon->name();
      EXPECT_GE(body->radius * 2, 0.086f * 10.8f) << balloon->name() << " is smaller than a finger";
    }
  }
  auto& hints = *h.Find("Tutorial")->GetComponent<evc::TutorialManager>();
  ASSERT_EQ(hints.tutorials.size(), 2u);
  EXPECT_NE(hints.tutorials[0].LocalPath, hints.tutorials[1].LocalPath);
  EXPECT_TRUE(h.Path("GameCanvas/Back")->GetComponent<eng::Button>());
}

// In every toy-box game the hint bubble, its tick and its speaker lie clear of the game's
// own buttons and badges at the top: the back button, the counter, the score.
TEST(ToyBoxSceneTest, TheHintBubbleLeavesTheBackButtonAndTheBadgesClear) {
  struct Box {
    eng::Vec2 centre, size;
    bool Overlaps(const Box& o) const {
      return std::abs(centre.x - o.centre.x) * 2 < size.x + o.size.x &&
             std::abs(centre.y - o.centre.y) * 2 < size.y + o.size.y;
    }
  };
  auto BoxOf = [](const eng::GameObject& o) {
    const auto* rect = o.GetComponent<eng::RectTransform>();
    return Box{rect->CanvasCenter(), rect->size};
  };
  for (int scene : {evc::scenes::kBalloonPop, evc::scenes::kBalloonShooter, evc::scenes::kDancing,
                    evc::scenes::kSkippingRope}) {
    SCOPED_TRACE(scene);
    evc_test::Harness h;
    ASSERT_TRUE(h.LoadScene(scene));
    h.Step();
    const eng::GameObject* bubble = h.Path("HintCanvas/Hint");
    ASSERT_NE(bubble, nullptr);
    const Box hint = BoxOf(*bubble);
    int checked = 0;
    for (const auto& root : h.scene().roots()) {
      if (root->name() == "HintCanvas" || root->name() == "LoadingCanvas" ||
          root->name() == "GrownUps" || !root->GetComponent<eng::Canvas>())
        continue;
      for (size_t i = 0; i < root->childCount(); ++i) {
        const eng::GameObject& piece = *root->GetChild(i);
        // Hidden pieces (the shooter's end of round) never show with a hint.
        if (!piece.GetComponent<eng::RectTransform>() || !piece.activeSelf()) continue;
        ++checked;
        EXPECT_FALSE(hint.Overlaps(BoxOf(piece))) << piece.Path() << " is under the hint bubble";
      }
    }
    EXPECT_GE(checked, 1) << "no back button found";
  }
}

// The scripted child of tests/scripts/balloon_pop.txt: a minute of play through the game
// binary ends without an error line and with both hints passed; the same script played
// in the harness pops good and bad balloons.
TEST(BalloonPopScriptTest, AMinuteOfTappingPassesBothHintsAndPopsBalloons) {
  const std::string script = evc_test::SourcePath("tests/scripts/balloon_pop.txt");
  evc_test::TempDir dir;
  const std::string prefs = dir / "prefs.json", log = dir / "log.txt", out = dir / "out.txt";
  const std::string command = std::string(EVC_GAME_BINARY) +
                              " --headless --frames 3700 --seed 7 --scene 7 --assets " +
                              evc_test::SourcePath("assets") + " --prefs " + prefs + " --log " +
                              log + " --input " + script + " > " + out + " 2>&1";
  ASSERT_EQ(std::system(command.c_str()), 0) << evc_test::ReadFile(out);
  std::istringstream lines(evc_test::ReadFile(log));
  for (std::string line; std::getline(lines, line);) EXPECT_NE(line.rfind("error", 0), 0u) << line;
  const auto stored = nlohmann::json::parse(evc_test::ReadFile(prefs));
  EXPECT_EQ(stored.value("BalloonPopHint0", 1), 0);
  EXPECT_EQ(stored.value("BalloonPopHint1", 1), 0);

  evc_test::Harness h("", 7);
  ASSERT_TRUE(h.LoadScene(evc::scenes::kBalloonPop));
  std::string error;
  auto events = eng::ParseScript(evc_test::ReadFile(script), error);
  ASSERT_TRUE(events) << error;
  eng::ScriptPlayer player(std::move(*events));
  for (long frame = 0; frame < 3700; ++frame) {
    h.engine().input.BeginFrame();
    player.Apply(h.engine(), frame);
    h.engine().Frame(1.0f / 60);
  }
  const auto& played = dynamic_cast<eng::HeadlessAudio&>(h.engine().audio()).played();
  int good = 0, bad = 0;
  for (const std::string& clip : played) {
    good += clip == kGoodPop;
    bad += clip == kBadPop;
  }
  EXPECT_GE(good, 20);
  EXPECT_GE(bad, 1);
}

}  // namespace

// The dancing game on a small stage with one arrow per direction, played through the
// pointer and the arrow keys as a child would: swipes read by their longer side, one move
// a press, the score that never drops below 0, the cat's dance, the arrows' path through
// the box and their looks, the first-time hint that freezes the stage, the way back, and
// content mistakes that are logged once. Then the real scene and its scripted child.
#include <gtest/gtest.h>

#include <algorithm>
#include <nlohmann/json.hpp>
#include <ostream>
#include <string>
#include <vector>

#include "engine/animation.h"
#include "engine/audio.h"
#include "engine/sprite_renderer.h"
#include "game/dancing/arrow_object.h"
#include "game/dancing/dancing_manager.h"
#include "game/shell/keys.h"
#include "game/tutorial/tutorial_manager.h"
#include "tests/game/scripted_child.h"
#include "tests/harness.h"

namespace {

using eng::Vec2;
using evc::ArrowObject;
using evc::DancingManager;

// One arrow per pool; the box runs from x = -1 to x = 1. The physics step is 0.02 s and
// the tests step frames of 0.02 s: one arrow step (0.03 units) a frame.
constexpr char kStage[] = R"({
  "name": "DanceFixture",
  "templates": {
    "arrow": {"components": [
      {"type": "SpriteRenderer", "sprite": "sprites/dancing/arrow_left_normal.svg"},
      {"type": "ArrowObject", "activeRight": "Marks/ActiveRight", "activeLeft": "Marks/ActiveLeft",
       "mostLeft": "Marks/MostLeft", "finishedMove": "sprites/dancing/arrow_left_done.svg",
       "inputBoxArrow": "sprites/dancing/arrow_left_box.svg",
       "normalSprite": "sprites/dancing/arrow_left_normal.svg",
       "manager": "Manager", "tm": "Tutorial", "dm": "Manager"}]}
  },
  "objects": [
    {"name": "Marks", "children": [
      {"name": "MostRight", "position": [8, 0]}, {"name": "ActiveRight", "position": [1, 0]},
      {"name": "ActiveLeft", "position": [-1, 0]}, {"name": "MostLeft", "position": [-8, 0]},
      {"name": "Right", "position": [2, 0]}, {"name": "Left", "position": [-2, 0]},
      {"name": "Up", "position": [0, 2]}, {"name": "Down", "position": [0, -2]},
      {"name": "HintEnd", "position": [5, 5]}]},
    {"name": "Arrows", "children": [
      {"name": "Right", "children": [{"template": "arrow", "name": "R", "tag": "Right",
        "position": [20, 0], "components": [{"type": "SpriteRenderer", "flipX": true},
        {"type": "ArrowObject", "move": 1, "index": 0}]}]},
      {"name": "Down", "children": [{"template": "arrow", "name": "D", "tag": "Down",
        "position": [20, 1], "rotation": 90, "components": [{"type": "SpriteRenderer"},
        {"type": "ArrowObject", "move": 2, "index": 3}]}]},
      {"name": "Left", "children": [{"template": "arrow", "name": "L", "tag": "Left",
        "position": [20, 2], "components": [{"type": "SpriteRenderer"},
        {"type": "ArrowObject", "move": 3, "index": 1, "tm": null}]}]},
      {"name": "Up", "children": [{"template": "arrow", "name": "U", "tag": "Up",
        "position": [20, 3], "rotation": -90, "components": [{"type": "SpriteRenderer"},
        {"type": "ArrowObject", "move": 4, "index": 2}]}]}]},
    {"name": "Cat", "components": [
      {"type": "SpriteRenderer", "sprite": "sprites/dancing/cat_pose.svg"},
      {"type": "Animator", "controller": "animations/dancer.json"}]},
    {"name": "Hand", "active": false},
    {"name": "Tutorial", "components": [{"type": "TutorialManager", "tutorialIndicator": "Hand",
      "TutorialPanel": "Canvas/Hint", "TutorialText": "Canvas/Hint/Text", "tutorials": [
        {"Target": "Marks/ActiveLeft", "DragTarget": "Marks/HintEnd", "Message": "swipe",
         "LocalPath": "DanceStep", "tutorialType": 1}]}]},
    {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
      {"name": "Score", "components": [{"type": "RectTransform"}, {"type": "Text", "text": "0"}]},
      {"name": "Hint", "active": false, "children": [
        {"name": "Text", "components": [{"type": "RectTransform"}, {"type": "Text"}]}]}]},
    {"name": "Manager", "components": [{"type": "DancingManager",
      "mostRight": "Marks/MostRight", "scoreText": "Canvas/Score",
      "rightParent": "Arrows/Right", "leftParent": "Arrows/Left", "upParent": "Arrows/Up",
      "downParent": "Arrows/Down", "tutorialManager": "Tutorial", "DancerAnimator": "Cat",
      "catFirstPos": "sprites/dancing/cat_pose.svg", "cat": "Cat",
      "up": "Marks/Up", "left": "Marks/Left", "down": "Marks/Down", "right": "Marks/Right"}]}
  ]
})";

constexpr float kStep = 0.02f;
constexpr Vec2 kMiddle{960, 540};

class DancingTest : public ::testing::Test {
 protected:
  // Most cases are about a child who has danced before: no hint in the way.
  void Load(bool dancedBefore = true) {
    if (dancedBefore) h.prefs().SetInt(evc::keys::kDanceTut, 1);
    ASSERT_TRUE(h.LoadFixture(kStage));
    Step();
    manager = h.scene().FindObjectOfType<DancingManager>();
    ASSERT_NE(manager, nullptr);
    // Arrows come when a test brings them, not when the random source says.
    manager->spawnTime = 1e9f;
  }
  void Step(int n = 1) { h.Step(n, kStep); }

  ArrowObject* Arrow(const std::string& name) {
    return h.Path("Arrows/" + name)->GetChild(0)->GetComponent<ArrowObject>();
  }
  /// Starts an arrow just right of the box: it is inside after its next step.
  ArrowObject* BringIntoBox(const std::string& pool) {
    ArrowObject* arrow = Arrow(pool);
    arrow->gameObject().SetPosition({1.01f, 0, 0});
    arrow->Activate();
    Step();
    return arrow;
  }
  /// Presses at `from`, then moves through each of `path` one frame apart.
  void Press(Vec2 from, const std::vector<Vec2>& path) {
    h.Down(from);
    Step();
    for (Vec2 p : path) {
      h.Move(p);
      Step();
    }
  }
  void Release(Vec2 at) {
    h.Up(at);
    Step();
  }
  void Swipe(Vec2 by) {
    Press(kMiddle, {kMiddle + by});
    Release(kMiddle + by);
  }

  std::string ScoreShown() { return h.Path("Canvas/Score")->GetComponent<eng::Text>()->text; }
  std::string DancerState() {
    return h.Find("Cat")->GetComponent<eng::Animator>()->CurrentStateName();
  }

  evc_test::Harness h;
  DancingManager* manager = nullptr;
};

struct SwipeCase {
  const char* name;
  const char* pool;  ///< the arrow in the box, or "" for none
  int scoreBefore;
  std::vector<Vec2> path;  ///< pointer offsets from the press, one a frame
  int scoreAfter;
  const char* dancer;
};

// A failing case names itself, not its bytes.
void PrintTo(const SwipeCase& c, std::ostream* os) { *os << c.name; }

class SwipeTest : public DancingTest, public ::testing::WithParamInterface<SwipeCase> {};

TEST_P(SwipeTest, TheSwipeIsReadAndJudged) {
  const SwipeCase& c = GetParam();
  Load();
  if (*c.pool) BringIntoBox(c.pool);
  manager->score = c.scoreBefore;
  std::vector<Vec2> path;
  for (Vec2 d : c.path) path.push_back(kMiddle + d);
  Press(kMiddle, path);
  Release(path.empty() ? kMiddle : path.back());
  EXPECT_EQ(manager->score, c.scoreAfter);
  EXPECT_EQ(DancerState(), c.dancer);
  if (c.scoreAfter != c.scoreBefore) {
    EXPECT_EQ(ScoreShown(), std::to_string(c.scoreAfter));
  }
  if (std::string(c.dancer) == "Idle") {
    EXPECT_EQ(h.Find("Cat")->GetComponent<eng::SpriteRenderer>()->sprite, manager->catFirstPos);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Dancing, SwipeTest,
    ::testing::Values(SwipeCase{"RightOnRight", "Right", 0, {{120, 10}}, 10, "Dance"},
                      SwipeCase{"DownOnDown", "Down", 0, {{5, -80}}, 10, "Dance"},
                      SwipeCase{"LeftOnLeft", "Left", 30, {{-60, 0}}, 40, "Dance"},
                      SwipeCase{"UpOnUp", "Up", 0, {{-30, 40}}, 10, "Dance"},
                      // |dx| = |dy|: sideways.
                      SwipeCase{"TieIsSidewaysRight", "Right", 0, {{70, 70}}, 10, "Dance"},
                      SwipeCase{"TieIsSidewaysLeft", "Up", 20, {{-70, 70}}, 10, "Idle"},
                      SwipeCase{"WrongTakesTen", "Up", 20, {{0, -90}}, 10, "Idle"},
                      SwipeCase{"EmptyBoxAtZeroStaysZero", "", 0, {{100, 0}}, 0, "Idle"},
                      SwipeCase{"EmptyBoxTakesTen", "", 50, {{0, 100}}, 40, "Idle"},
                      // The first movement is the swipe; the rest of the press is not read.
                      SwipeCase{"HoldingAfterASwipeIsOneMove",
                                "Right",
                                0,
                                {{40, 0}, {40, 200}, {-300, 200}, {-300, -300}},
                                10,
                                "Dance"},
                      SwipeCase{"PressAndReleaseIsNoSwipe", "Right", 20, {}, 20, "Idle"},
                      // A move needs 3 % of the screen's height (32.4 px of 1080): a
                      // finger's jitter on a tap, or a shorter slide, is no move either.
                      SwipeCase{
                          "JitterOnATapIsNoMove", "Up", 20, {{1, 0}, {0, 1}, {-1, -1}}, 20, "Idle"},
                      SwipeCase{"JustShortOfASwipeIsNoMove", "Right", 20, {{32, 0}}, 20, "Idle"},
                      SwipeCase{"JustASwipe", "Right", 20, {{33, 0}}, 30, "Dance"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(DancingTest, EveryRightMoveWhileTheArrowIsInTheBoxScoresAgain) {
  Load();
  BringIntoBox("Right");
  Swipe({100, 0});
  Swipe({100, 0});
  EXPECT_EQ(manager->score, 20);
  h.Key(eng::Key::Right);
  Step();
  EXPECT_EQ(ScoreShown(), "30");
}

TEST_F(DancingTest, ArrowKeysAnswerLikeSwipes) {
  Load();
  BringIntoBox("Down");
  struct Press {
    eng::Key key;
    int score;
  };
  // Down is right; the others are wrong, and the wrong ones take 10 each (never below 0).
  for (Press p : {Press{eng::Key::Down, 10}, Press{eng::Key::Down, 20}, Press{eng::Key::Up, 10},
                  Press{eng::Key::Left, 0}, Press{eng::Key::Right, 0}, Press{eng::Key::Down, 10}}) {
    h.Key(p.key);
    Step();
    EXPECT_EQ(manager->score, p.score);
  }
  EXPECT_EQ(DancerState(), "Dance");
}

TEST_F(DancingTest, AReleaseAfterAWrongMoveStopsTheDanceAndARightOneDoesNot) {
  Load();
  BringIntoBox("Left");
  Swipe({-100, 0});
  EXPECT_EQ(DancerState(), "Dance");
  // A tap after a right move: the cat goes on dancing.
  Press(kMiddle, {});
  Release(kMiddle);
  EXPECT_EQ(DancerState(), "Dance");
  Swipe({100, 0});
  EXPECT_EQ(DancerState(), "Idle");
}

TEST_F(DancingTest, TheEntryIntoTheBoxIsStrict) {
  Load();
  ArrowObject* arrow = Arrow("Up");
  const float edge = h.Path("Marks/ActiveRight")->position().x;
  // After one step the arrow stands exactly on the box's right edge: not yet inside.
  arrow->gameObject().SetPosition({edge + ArrowObject::kSpeed, 0, 0});
  arrow->Activate();
  Step();
  ASSERT_FLOAT_EQ(arrow->gameObject().position().x, edge);
  EXPECT_FALSE(arrow->isTheMove);
  EXPECT_EQ(manager->currentMove, DancingManager::kNoMove);
  Step();
  EXPECT_TRUE(arrow->isTheMove);
  EXPECT_EQ(manager->currentMove, DancingManager::kUp);
}

struct LookCase {
  const char* pool;
  float inBoxTurn;   ///< in-box and finished looks, drawn pointing up
  float normalTurn;  ///< the normal look, drawn pointing left
  bool flipped;
};

void PrintTo(const LookCase& c, std::ostream* os) { *os << c.pool; }

class ArrowLookTest : public DancingTest, public ::testing::WithParamInterface<LookCase> {};

TEST_P(ArrowLookTest, AnArrowCrossesTheBoxAndGoesHome) {
  const LookCase& c = GetParam();
  Load();
  ArrowObject* arrow = Arrow(c.pool);
  eng::GameObject& o = arrow->gameObject();
  const eng::Vec3 home = o.position();
  auto* renderer = o.GetComponent<eng::SpriteRenderer>();

  BringIntoBox(c.pool);
  EXPECT_EQ(renderer->sprite, arrow->inputBoxArrow);
  EXPECT_FLOAT_EQ(o.eulerAngles().z, c.inBoxTurn);
  EXPECT_EQ(manager->currentMove, arrow->move);
  // It keeps its lane: the y it had when it was brought in.
  EXPECT_FLOAT_EQ(o.position().y, 0);

  Step(static_cast<int>(2.1f / ArrowObject::kSpeed));  // across the two units of the box
  EXPECT_EQ(renderer->sprite, arrow->finishedMove);
  EXPECT_FLOAT_EQ(o.eulerAngles().z, c.inBoxTurn);
  EXPECT_EQ(manager->currentMove, DancingManager::kNoMove);

  Step(static_cast<int>(7 / ArrowObject::kSpeed) + 2);  // on to the exit
  EXPECT_FALSE(arrow->isActivated);
  EXPECT_EQ(o.position(), home);
  EXPECT_EQ(renderer->sprite, arrow->normalSprite);
  EXPECT_FLOAT_EQ(o.eulerAngles().z, c.normalTurn);
  EXPECT_EQ(renderer->flipX, c.flipped);
}

INSTANTIATE_TEST_SUITE_P(Dancing, ArrowLookTest,
                         ::testing::Values(LookCase{"Left", 90, 0, false},
                                           LookCase{"Up", 0, -90, false},
                                           LookCase{"Down", 180, 90, false},
                                           LookCase{"Right", -90, 0, true}),
                         [](const auto& info) { return std::string(info.param.pool); });

TEST_F(DancingTest, AnArrowTakenAgainWhileInTheBoxKeepsItsInBoxLook) {
  Load();
  ArrowObject* arrow = BringIntoBox("Down");
  // Its pool gives it out again: back to the entry, still the expected move.
  arrow->gameObject().SetPosition(h.Path("Marks/MostRight")->position());
  arrow->Activate();
  Step(10);
  EXPECT_TRUE(arrow->isTheMove);
  EXPECT_EQ(arrow->GetComponent<eng::SpriteRenderer>()->sprite, arrow->inputBoxArrow);
  EXPECT_EQ(manager->currentMove, DancingManager::kDown);
}

TEST_F(DancingTest, AnArrowSetDoneFadesOutInASecondAndGoesHome) {
  Load();
  ArrowObject* arrow = BringIntoBox("Left");
  const eng::Vec3 home = arrow->returnPos;
  auto* renderer = arrow->GetComponent<eng::SpriteRenderer>();
  arrow->SetDone();
  Step(25);  // half a second
  EXPECT_NEAR(renderer->color.a, 0.5f, 0.03f);
  EXPECT_EQ(manager->currentMove, DancingManager::kNoMove);
  Step(26);  // a step more, for the sum of fifty steps falling a hair short of 1
  EXPECT_FALSE(arrow->isActivated);
  EXPECT_FALSE(arrow->isTheMove);
  EXPECT_EQ(arrow->gameObject().position(), home);
}

TEST_F(DancingTest, TheLaterEntryWinsAndTheFirstToLeaveClearsTheMove) {
  Load();
  ArrowObject* first = BringIntoBox("Right");
  Step(10);
  ArrowObject* second = BringIntoBox("Up");
  EXPECT_EQ(manager->currentMove, DancingManager::kUp);
  // The first arrow leaves the box while the second is still in it.
  while (first->isTheMove) Step();
  EXPECT_TRUE(second->isTheMove);
  EXPECT_EQ(manager->currentMove, DancingManager::kNoMove);
}

TEST_F(DancingTest, ArrowsComeEveryOneAndAQuarterSecondsFromTheRightEdge) {
  Load();
  manager->spawnTime = DancingManager::kSpawnSeconds;
  manager->spawnTimer = 0;
  const float entry = h.Path("Marks/MostRight")->position().x;
  for (int spawn = 0; spawn < 5; ++spawn) {
    Step(62);  // 1.24 s
    EXPECT_FALSE(manager->currentArrow && manager->currentArrow->position().x > entry - 0.1f)
        << "an arrow came early";
    Step();
    ASSERT_TRUE(manager->currentArrow);
    // The newest arrow has just left the entry mark.
    EXPECT_NEAR(manager->currentArrow->position().x, entry, 2 * ArrowObject::kSpeed);
    EXPECT_TRUE(manager->currentArrow->GetComponent<ArrowObject>()->isActivated);
  }
}

TEST_F(DancingTest, TheFirstArrowFreezesTheStageUntilTheFirstSwipe) {
  Load(/*dancedBefore=*/false);
  ArrowObject* arrow = BringIntoBox("Right");
  EXPECT_EQ(h.engine().time.timeScale, 0);
  EXPECT_TRUE(h.Path("Canvas/Hint")->activeSelf());
  EXPECT_EQ(h.Path("Canvas/Hint/Text")->GetComponent<eng::Text>()->text, "swipe");
  // The hand slides towards the right mark: the direction to swipe.
  EXPECT_EQ(h.Path("Marks/HintEnd")->position(), h.Path("Marks/Right")->position());
  const float x = arrow->gameObject().position().x;
  Step(30);
  EXPECT_EQ(arrow->gameObject().position().x, x);

  // A key scores, but the stage stays still and the hint stays.
  h.Key(eng::Key::Right);
  Step();
  EXPECT_EQ(manager->score, 10);
  EXPECT_EQ(h.engine().time.timeScale, 0);
  EXPECT_FALSE(h.prefs().HasKey(evc::keys::kDanceTut));
  EXPECT_TRUE(h.Path("Canvas/Hint")->activeSelf());

  Swipe({100, 0});
  EXPECT_EQ(manager->score, 20);
  EXPECT_EQ(h.engine().time.timeScale, 1);
  EXPECT_EQ(h.prefs().GetInt(evc::keys::kDanceTut, 0), 1);
  EXPECT_EQ(h.prefs().GetInt("DanceStep", 1), 0);
  EXPECT_FALSE(h.Path("Canvas/Hint")->activeSelf());
  Step();
  EXPECT_LT(arrow->gameObject().position().x, x);
}

TEST_F(DancingTest, AWrongFirstSwipeAlsoEndsTheHint) {
  Load(/*dancedBefore=*/false);
  BringIntoBox("Up");
  Swipe({0, -100});
  EXPECT_EQ(manager->score, 0);
  EXPECT_EQ(h.engine().time.timeScale, 1);
  EXPECT_EQ(h.prefs().GetInt(evc::keys::kDanceTut, 0), 1);
}

TEST_F(DancingTest, TheHintAimsAtTheArrowsDirection) {
  struct Aim {
    const char* pool;
    const char* mark;
  };
  for (Aim a : {Aim{"Up", "Marks/Up"}, Aim{"Down", "Marks/Down"}}) {
    SCOPED_TRACE(a.pool);
    evc_test::Harness fresh;
    std::swap(h, fresh);
    Load(false);
    BringIntoBox(a.pool);
    EXPECT_EQ(h.Path("Marks/HintEnd")->position(), h.Path(a.mark)->position());
  }
}

TEST_F(DancingTest, AHintWithoutItsDirectionMarkIsLoggedOnceAndStillShows) {
  nlohmann::json stage = nlohmann::json::parse(kStage);
  for (auto& object : stage["objects"])
    if (object["name"] == "Manager") object["components"][0]["right"] = nullptr;
  ASSERT_TRUE(h.LoadFixture(stage.dump()));
  Step();
  manager = h.scene().FindObjectOfType<DancingManager>();
  manager->spawnTime = 1e9f;
  for (int i = 0; i < 2; ++i) manager->ShowT(0);
  EXPECT_TRUE(h.Path("Canvas/Hint")->activeSelf());
  EXPECT_EQ(h.engine().time.timeScale, 0);
  int errors = 0;
  for (const std::string& line : h.log().Lines())
    errors += line.find("error: the dancing game has no right mark") == 0;
  EXPECT_EQ(errors, 1);
}

TEST_F(DancingTest, WithTheHintDoneAndOnArrowsWithoutAHintTimeNeverFreezes) {
  // The left arrow carries no hint reference: even on a new device it asks for nothing.
  Load(/*dancedBefore=*/false);
  BringIntoBox("Left");
  EXPECT_EQ(h.engine().time.timeScale, 1);
  EXPECT_FALSE(h.Path("Canvas/Hint")->activeSelf());

  evc_test::Harness done;
  std::swap(h, done);
  Load(/*dancedBefore=*/true);
  BringIntoBox("Right");
  EXPECT_EQ(h.engine().time.timeScale, 1);
  EXPECT_FALSE(h.Path("Canvas/Hint")->activeSelf());
}

TEST_F(DancingTest, ContentMistakesAreLoggedOnceAndTheGameGoesOn) {
  // No down or up arrows, and the left arrow has lost its exit mark.
  nlohmann::json stage = nlohmann::json::parse(kStage);
  for (auto& object : stage["objects"]) {
    if (object["name"] != "Arrows") continue;
    for (auto& pool : object["children"]) {
      if (pool["name"] == "Down" || pool["name"] == "Up")
        pool["children"] = nlohmann::json::array();
      if (pool["name"] == "Left") pool["children"][0]["components"][1]["mostLeft"] = nullptr;
    }
  }
  h.prefs().SetInt(evc::keys::kDanceTut, 1);
  ASSERT_TRUE(h.LoadFixture(stage.dump()));
  Step(static_cast<int>(30 / kStep));  // 24 spawns

  int emptyDown = 0, emptyUp = 0, noExit = 0;
  for (const std::string& line : h.log().Lines()) {
    emptyDown += line.find("down arrow pool is empty") != std::string::npos;
    emptyUp += line.find("up arrow pool is empty") != std::string::npos;
    noExit += line.find("has no mostLeft") != std::string::npos;
  }
  EXPECT_EQ(emptyDown, 1);
  EXPECT_EQ(emptyUp, 1);
  EXPECT_EQ(noExit, 1);
  // The right arrow still comes and goes.
  auto* manager = h.scene().FindObjectOfType<DancingManager>();
  ASSERT_TRUE(manager->currentArrow);
  EXPECT_EQ(Arrow("Left")->isActivated, false);
}

// --- the real scene ---------------------------------------------------------------------

TEST(DanceSceneTest, TheBackButtonLeavesForTheToyBoxWithNoArrowOnItsWay) {
  evc_test::Harness h;
  ASSERT_TRUE(h.LoadScene(evc::scenes::kDancing));
  h.Step(60 * 7);  // the first arrow has frozen the stage under the hint
  EXPECT_EQ(h.engine().time.timeScale, 0);
  auto* manager = h.scene().FindObjectOfType<DancingManager>();
  h.Tap(h.ScreenOf(*h.Path("DanceCanvas/Back")));
  EXPECT_EQ(h.prefs().GetInt(evc::keys::kLastGame, 0), DancingManager::kLastGame);
  EXPECT_EQ(h.engine().time.timeScale, 1);

  std::vector<eng::GameObject*> resting;
  for (const auto& pool : h.Path("Arrows")->children()) {
    for (const auto& arrow : pool->children())
      if (!arrow->GetComponent<ArrowObject>()->isActivated) resting.push_back(arrow.get());
  }
  ASSERT_FALSE(resting.empty());
  const eng::Ref<eng::GameObject> last = manager->currentArrow;
  h.StepSeconds(1.9f);
  ASSERT_EQ(h.scene().name(), "DanceScene");
  EXPECT_EQ(manager->currentArrow, last);
  for (eng::GameObject* o : resting) EXPECT_FALSE(o->GetComponent<ArrowObject>()->isActivated);
  // Arrows still on their way pass the box without freezing the loading bar.
  EXPECT_EQ(h.engine().time.timeScale, 1);
  h.StepSeconds(0.4f);
  EXPECT_EQ(h.scene().buildIndex(), evc::scenes::kMainMenu);
}

TEST(DanceSceneTest, TheTunePlaysEachMoveIsHeardAndAPauseKeepsTheChoices) {
  evc_test::Harness h;
  h.prefs().SetInt(evc::keys::kDanceTut, 1);
  h.prefs().SetInt(evc::keys::kKarakter, 1);
  h.prefs().SetInt(evc::keys::kLastGame, 7);
  ASSERT_TRUE(h.LoadScene(evc::scenes::kDancing));
  h.Step();
  const auto& played = dynamic_cast<eng::HeadlessAudio&>(h.engine().audio()).played();
  auto heard = [&](const std::string& clip) {
    return std::count(played.begin(), played.end(), clip);
  };
  EXPECT_GE(heard("music/dance.wav"), 1);

  auto* manager = h.scene().FindObjectOfType<DancingManager>();
  for (int i = 0; i < 60 * 10 && manager->currentMove == DancingManager::kNoMove; ++i) h.Step();
  ASSERT_NE(manager->currentMove, DancingManager::kNoMove);
  const eng::Key keys[] = {eng::Key::Right, eng::Key::Down, eng::Key::Left, eng::Key::Up};
  const eng::Key right = keys[manager->currentMove - 1];
  const eng::Key wrong = keys[manager->currentMove % 4];
  h.Key(right);
  h.Step();
  EXPECT_EQ(heard("sounds/dancing/right.wav"), 1);
  h.Key(wrong);
  h.Step();
  EXPECT_EQ(heard("sounds/dancing/wrong.wav"), 1);
  EXPECT_EQ(manager->score, 0);

  // The stage keeps no pause reset: the menu's choices survive a trip away from the game.
  h.engine().SetPaused(true);
  h.engine().SetPaused(false);
  EXPECT_EQ(h.prefs().GetInt(evc::keys::kKarakter, 0), 1);
  EXPECT_EQ(h.prefs().GetInt(evc::keys::kLastGame, 0), 7);
}

// The scripted child of tests/scripts/dancing.txt, seed 7: first through the game binary
// (no error line, the hint done, back at the toy box), then in the test's own engine to
// see the score it reaches.
TEST(DanceSceneTest, TheScriptedChildDancesForAMinute) {
  const std::string script = "tests/scripts/dancing.txt";
  const auto stored = evc_test::RunScriptThroughBinary(script, evc::scenes::kDancing, 7);
  EXPECT_EQ(stored.value(evc::keys::kDanceTut, 0), 1);
  EXPECT_EQ(stored.value("DanceHint0", 1), 0);
  EXPECT_EQ(stored.value(evc::keys::kLastGame, 0), DancingManager::kLastGame);

  evc_test::Harness h("", 7);
  ASSERT_TRUE(h.LoadScene(evc::scenes::kDancing));
  auto* manager = h.scene().FindObjectOfType<DancingManager>();
  int best = 0;
  const long frames =
      evc_test::PlayScriptInEngine(h, script, [&] { best = std::max(best, manager->score); });
  EXPECT_GE(frames, 60 * 60);
  // Forty-odd arrows, four answered wrong on purpose.
  EXPECT_GE(best, 300);
}

}  // namespace

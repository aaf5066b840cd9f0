// The balloon shooter on its own scene, played through the pointer as a child would:
// aiming only from the platform, the dead zone and the limits of the gun, the reload,
// groups that go and groups that stay, colours by value, the floor and the posts, the
// crowded loading spot that ends the game, the way back, and bad pools. Then its
// scripted child, played through the game binary.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/audio.h"
#include "engine/layers.h"
#include "engine/physics.h"
#include "engine/script.h"
#include "engine/ui.h"
#include "game/shell/keys.h"
#include "game/shell/loading_screen.h"
#include "game/shooter/baloon_script.h"
#include "game/shooter/brick_braker_manager.h"
#include "game/sound/voice_player.h"
#include "tests/harness.h"

namespace {

using eng::Vec2;
using eng::Vec3;
using evc::BaloonScript;
using evc::BrickBrakerManager;
using Color = evc::StaticBallType::BallColor;

constexpr float kFrame = 1.0f / 60;

class ShooterTest : public ::testing::Test {
 protected:
  void SetUp() override {
    h.prefs().SetInt("ShooterHint0", 0);  // a child who has seen how to aim
    ASSERT_TRUE(h.LoadScene(evc::scenes::kBalloonShooter));
    h.Step();
    man = h.Find("BrickBrakerManager")->GetComponent<BrickBrakerManager>();
    ASSERT_NE(man, nullptr);
    ASSERT_TRUE(man->currentBall);
  }

  float Aim() { return h.Find("Gun")->eulerAngles().z; }
  Vec2 Plat(float dx = 0) { return h.ScreenOf(*h.Find("plat")) + Vec2{dx, 0}; }
  eng::GameObject* Loaded() { return man->currentBall.get(); }
  BaloonScript& Script(eng::GameObject* ball) { return *ball->GetComponent<BaloonScript>(); }

  /// Takes every ball but the loaded one out of play, so a test lays out its own.
  void ClearRows() {
    for (const char* pool : {"RedBalls", "YellowBalls", "BlackBalls", "BlueBalls"}) {
      eng::GameObject* parent = h.Find(pool);
      for (size_t i = 0; i < parent->childCount(); ++i) {
        eng::GameObject* ball = parent->GetChild(i);
        if (ball != Loaded()) ball->SetLocalPosition({0, 0, 10});
      }
    }
    h.Step();
  }
  /// Puts a ball of the pool `pool` (its last ones, which the rows have not taken) at
  /// `at` in the world, hanging.
  eng::GameObject* Hang(const std::string& pool, int nth, Vec2 at) {
    eng::GameObject* parent = h.Find(pool);
    eng::GameObject* ball = parent->GetChild(parent->childCount() - 1 - nth);
    EXPECT_NE(ball, Loaded());
    ball->SetPosition({at.x, at.y, 0});
    return ball;
  }
  bool OutOfPlay(eng::GameObject* ball) { return ball->localPosition() == Vec3{0, 0, 10}; }
  /// Presses the platform and lets go at once: the loaded ball flies straight at the aim.
  void Shoot() {
    h.Down(Plat());
    h.Step();
    h.Up(Plat());
    h.Step();
  }
  const std::vector<std::string>& Played() {
    return dynamic_cast<eng::HeadlessAudio&>(h.engine().audio()).played();
  }

  evc_test::Harness h;
  BrickBrakerManager* man = nullptr;
};

TEST_F(ShooterTest, TheGameStartsWithThreeRowsAndALoadedBall) {
  int inRows = 0;
  for (const char* pool : {"RedBalls", "YellowBalls", "BlackBalls", "BlueBalls"}) {
    eng::GameObject* parent = h.Find(pool);
    for (size_t i = 0; i < parent->childCount(); ++i)
      inRows += parent->GetChild(i)->position().y > 2 ? 1 : 0;
  }
  EXPECT_EQ(inRows, 34);
  EXPECT_EQ(Loaded()->position(), h.Find("SpawnPos")->position());
  EXPECT_FLOAT_EQ(Aim(), 90);
  // Waiting to be fired, the loaded ball stays put.
  h.StepSeconds(1);
  EXPECT_EQ(Loaded()->position(), h.Find("SpawnPos")->position());
}

TEST_F(ShooterTest, OnlyAPressOnThePlatformAimsAndFires) {
  // Pressed beside the platform and dragged far: nothing turns, nothing flies.
  const Vec2 beside = h.WorldToScreen({-8, 0, 0});
  h.Down(beside);
  h.Step();
  h.Move(beside + Vec2{600, 0});
  h.Step(30);
  h.Up(beside + Vec2{600, 0});
  h.Step();
  EXPECT_FLOAT_EQ(Aim(), 90);
  EXPECT_EQ(Loaded()->position(), h.Find("SpawnPos")->position());
  EXPECT_FALSE(man->check);
}

TEST_F(ShooterTest, TheGunTurnsOnlyPastTwoPixelsAndStaysBetweenThirtyAndAHundredFifty) {
  struct Case {
    float dx;  // pixels from where the drag began, held for `frames`
    int frames;
    float aimAfter;  // degrees
  };
  const Case cases[] = {
      {1, 30, 90},
      {2, 30, 90},
      {-2, 30, 90},
      // Each frame turns by dx x 0.02 x 0.03 degrees: 100 frames at 100 px is 6 degrees.
      {100, 100, 84},
      {-100, 100, 96},
      {1900, 600, 30},
      {-1900, 600, 150},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.dx);
    h.Find("Gun")->SetEulerAngles({0, 0, 90});
    h.Down(Plat());
    h.Step();
    h.Move(Plat(c.dx));
    h.Step(c.frames);
    EXPECT_NEAR(Aim(), c.aimAfter, 0.05f);
    // Back to the start of the drag before letting go, so it fires from the same aim.
    h.Move(Plat());
    h.Step();
    h.Up(Plat());
    h.Step();
    EXPECT_FALSE(man->currentBall);
    h.StepSeconds(1.1f);
    ASSERT_TRUE(man->currentBall);
  }
}

TEST_F(ShooterTest, APressDuringTheReloadWaitsForTheNextBall) {
  Shoot();
  EXPECT_FALSE(man->currentBall);
  h.Step(10);
  h.Down(Plat());
  h.Step();
  EXPECT_TRUE(man->check);
  h.Move(Plat(200));
  h.Step(20);
  EXPECT_FLOAT_EQ(Aim(), 90) << "no ball loaded yet: holding does nothing";
  h.StepSeconds(1);
  ASSERT_TRUE(man->currentBall);
  eng::GameObject* next = Loaded();
  h.Step(5);
  EXPECT_LT(Aim(), 90) << "loaded: the held finger aims it";
  h.Up(Plat(200));
  h.Step();
  EXPECT_FALSE(man->currentBall);
  h.Step(10);
  EXPECT_GT(next->position().y, h.Find("SpawnPos")->position().y + 1) << "and letting go fires it";
}

// The child's own moves, as a script: every press and release on the platform fires the
// loaded ball, even the one before the round ends; a tap on the platform during the reload
// leaves nothing armed for a later press elsewhere.
TEST(ShooterReplayTest, EveryShotFliesAndOnlyAPressOnThePlatformFires) {
  struct Case {
    const char* what;
    uint64_t seed;
    std::string script;
    int frames;
  };
  std::string straight;
  for (int k = 0; k < 12; ++k) {
    straight += std::to_string(10 + 70 * k) + " down 960 65\n" + std::to_string(12 + 70 * k) +
                " up 960 65\n";
  }
  const Case cases[] = {
      {"straight shots every 70 frames until the stack reaches the gun", 18, straight, 800},
      {"a tap on the platform during the reload, then a drag elsewhere", 3,
       "10 down 960 65\n12 up 960 65\n30 down 960 65\n40 up 960 65\n"
       "100 down 1500 600\n101 move 1800 600\n150 up 1800 600\n",
       200},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    evc_test::Harness h("", c.seed);
    h.prefs().SetInt("ShooterHint0", 0);
    ASSERT_TRUE(h.LoadScene(evc::scenes::kBalloonShooter));
    std::string error;
    auto events = eng::ParseScript(c.script, error);
    ASSERT_TRUE(events) << error;
    eng::ScriptPlayer player(std::move(*events));
    auto* man = h.Find("BrickBrakerManager")->GetComponent<BrickBrakerManager>();
    const float spawnY = h.Find("SpawnPos")->position().y;
    eng::GameObject* flying = nullptr;
    int firedAt = 0, shots = 0;
    for (int frame = 0; frame < c.frames && !man->gameover; ++frame) {
      eng::GameObject* loaded = man->currentBall.get();
      h.engine().input.BeginFrame();
      player.Apply(h.engine(), frame);
      h.engine().Frame(kFrame);
      if (loaded && !man->currentBall) {
        flying = loaded, firedAt = frame, ++shots;
      }
      if (flying && frame == firedAt + 15) {
        // Off up the aim, though it may land on a ball just above the gun.
        EXPECT_GT(flying->position().y, spawnY + 0.3f) << "the shot at frame " << firedAt;
        flying = nullptr;
      }
      // A loaded ball waits where it was loaded, never pushed under the gun.
      if (man->currentBall) {
        EXPECT_NEAR(man->currentBall->position().y, spawnY, 1e-3f) << frame;
      }
    }
    if (c.seed == 18) {
      EXPECT_TRUE(man->gameover) << "the stack reached the gun";
    } else {
      EXPECT_EQ(shots, 1) << "only the first press fired";
      EXPECT_FLOAT_EQ(h.Find("Gun")->eulerAngles().z, 90) << "the drag off the platform aimed";
    }
  }
}

// Quitting with a ball scene up: every ball forgets the menu's place, and the file is
// written once for all of them.
TEST(ShooterQuitTest, QuittingWritesThePreferencesOnce) {
  evc_test::TempDir dir;
  evc_test::Harness h(dir / "prefs.json");
  h.prefs().SetInt("ShooterHint0", 0);
  h.prefs().SetInt(evc::keys::kLastGame, 7);
  ASSERT_TRUE(h.LoadScene(evc::scenes::kBalloonShooter));
  h.Step();
  const int before = h.prefs().writes();
  h.engine().Quit();
  EXPECT_EQ(h.prefs().writes() - before, 1);
  const auto stored = nlohmann::json::parse(evc_test::ReadFile(dir / "prefs.json"));
  EXPECT_EQ(stored.value(evc::keys::kLastGame, 0), -1);
  EXPECT_EQ(stored.value(evc::keys::kKarakter, 0), -1);
}

// A pause (the tablet locked, the app switched) may be the last the game hears before it is
// killed: the values the pause itself writes are on disk when it returns, however slow the
// disk.
TEST(ShooterQuitTest, APausesOwnValuesAreOnDiskWhenItReturns) {
  eng::Preferences::SetWriteHookForTests(
      [] { std::this_thread::sleep_for(std::chrono::milliseconds(20)); });
  evc_test::TempDir dir;
  evc_test::Harness h(dir / "prefs.json");
  h.prefs().SetInt(evc::keys::kLastGame, 7);
  ASSERT_TRUE(h.LoadScene(evc::scenes::kBalloonShooter));
  h.Step();
  h.engine().SetPaused(true);
  const auto stored = nlohmann::json::parse(evc_test::ReadFile(dir / "prefs.json"));
  EXPECT_EQ(stored.value(evc::keys::kLastGame, 0), -1);
  EXPECT_EQ(stored.value(evc::keys::kKarakter, 0), -1);
  eng::Preferences::SetWriteHookForTests({});
}

// A pool hands its balls out again once the rows have taken them all. A ball fired and
// counted before must come back as a fresh one: still marked as fired, the loaded ball
// would react to the first shot that bumps it and go out of play with its group.
TEST_F(ShooterTest, ABallHandedOutAgainIsNoLongerMarkedFired) {
  ClearRows();
  std::vector<BaloonScript*> marked;
  for (auto* pool :
       {&man->blackBaloons, &man->yellowBaloons, &man->redBaloons, &man->blueBaloons}) {
    ASSERT_FALSE(pool->empty());
    eng::GameObject* ball = pool->front().get();
    ASSERT_NE(ball, Loaded());
    Script(ball).check = true;
    Script(ball).isCounted = true;
    marked.push_back(&Script(ball));
  }
  man->blackIndex = man->yellowIndex = man->redIndex = man->blueIndex = 0;
  Shoot();
  h.StepSeconds(1.2f);
  ASSERT_TRUE(man->currentBall);
  BaloonScript& next = Script(Loaded());
  ASSERT_NE(std::find(marked.begin(), marked.end(), &next), marked.end())
      << "the new ball should be one of the pools' first";
  EXPECT_FALSE(next.check);
  EXPECT_FALSE(next.isCounted);
}

TEST_F(ShooterTest, ALandedBallTakesItsGroupOfThreeAndLeavesAGroupOfTwo) {
  ClearRows();
  struct Case {
    const char* why;
    Color fired;
    std::vector<std::pair<const char*, Vec2>> hanging;  // pool and place
    std::vector<bool> gone;                             // of each hanging ball
    bool firedGone;
  };
  const std::vector<Case> cases = {
      {"one red met: a group of two stays", Color::Red, {{"RedBalls", {0, 2}}}, {false}, false},
      {"two touching reds met: all three go",
       Color::Red,
       {{"RedBalls", {0, 2}}, {"RedBalls", {0.9f, 2.3f}}},
       {true, true},
       true},
      {"a yellow never joins blacks, even touching them",
       Color::Yellow,
       {{"BlackBalls", {0, 2}}, {"BlackBalls", {0.9f, 2.3f}}},
       {false, false},
       false},
      {"a black takes two blacks but not the yellow lying on them",
       Color::Black,
       {{"BlackBalls", {0, 2}}, {"BlackBalls", {0.9f, 2.3f}}, {"YellowBalls", {-0.5f, 2.4f}}},
       {true, true, false},
       true},
  };
  int nth = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    std::vector<eng::GameObject*> hung;
    for (const auto& [pool, at] : c.hanging) hung.push_back(Hang(pool, nth++ % 8, at));
    eng::GameObject* fired = Loaded();
    Script(fired).ballColor = c.fired;
    Shoot();
    h.StepSeconds(0.9f);
    for (size_t i = 0; i < hung.size(); ++i) EXPECT_EQ(OutOfPlay(hung[i]), c.gone[i]) << i;
    EXPECT_EQ(OutOfPlay(fired), c.firedGone);
    if (!c.firedGone) {
      // It stopped where it met the first ball, straight above the gun, and keeps no body.
      EXPECT_NEAR(fired->position().x, 0, 0.05f);
      EXPECT_NEAR(fired->position().y, 2 - 0.96f, 0.08f);
      EXPECT_FALSE(fired->GetComponent<eng::Rigidbody2D>() &&
                   fired->GetComponent<eng::Rigidbody2D>()->enabled());
      for (eng::GameObject* ball : hung) EXPECT_FALSE(Script(ball).isCounted);
      EXPECT_FALSE(Script(fired).isCounted);
    }
    // Clear the place for the next case.
    for (eng::GameObject* ball : hung) ball->SetLocalPosition({0, 0, 10});
    fired->SetLocalPosition({0, 0, 10});
    h.StepSeconds(0.3f);
    ASSERT_TRUE(man->currentBall);
  }
  EXPECT_NE(std::find(Played().begin(), Played().end(), "sounds/shooter/clear.wav"),
            Played().end());
  // Two groups of three went: what the end of the round will show.
  EXPECT_EQ(man->cleared, 6);
}

TEST_F(ShooterTest, TheFloorTakesABallAloneAndThePostsSendItBack) {
  ClearRows();
  // A floor across the way up: the ball goes out of play alone, its red neighbours stay.
  eng::GameObject* a = Hang("RedBalls", 0, {-0.9f, 0.3f});
  eng::GameObject* b = Hang("RedBalls", 1, {0.9f, 0.3f});
  h.Find("Floor")->SetPosition({0, 0, 0});
  eng::GameObject* fired = Loaded();
  Script(fired).ballColor = Color::Red;
  Shoot();
  h.StepSeconds(0.9f);
  EXPECT_TRUE(OutOfPlay(fired));
  EXPECT_FALSE(OutOfPlay(a));
  EXPECT_FALSE(OutOfPlay(b));
  h.Find("Floor")->SetPosition({0, -6.2f, 0});
  a->SetLocalPosition({0, 0, 10});
  b->SetLocalPosition({0, 0, 10});
  h.StepSeconds(0.3f);

  // Aimed at 40 degrees it meets the right post, keeps its body and comes back leftward.
  ASSERT_TRUE(man->currentBall);
  h.Find("Gun")->SetEulerAngles({0, 0, 40});
  eng::GameObject* bouncing = Loaded();
  Shoot();
  float mostRight = -10;
  for (int i = 0; i < 40; ++i) {
    h.Step();
    mostRight = std::max(mostRight, bouncing->position().x);
  }
  EXPECT_GT(mostRight, 5.4f);
  auto* body = bouncing->GetComponent<eng::Rigidbody2D>();
  ASSERT_NE(body, nullptr);
  EXPECT_TRUE(body->enabled());
  EXPECT_LT(body->velocity().x, 0);
  EXPECT_GT(body->velocity().y, 0);
  EXPECT_FALSE(OutOfPlay(bouncing));
}

TEST_F(ShooterTest, ACrowdedLoadingSpotEndsTheRoundOnPraiseBeforeTheMenu) {
  struct Case {
    const char* what;
    std::vector<Vec2> landed;  // offsets from the loading spot
  };
  const Case cases[] = {
      {"two balls beside the spot", {{-1.05f, 0}, {1.05f, 0}}},
      // One ball alone reaching into the spot: a ball loaded there would be pushed under
      // the gun and could not fly.
      {"one ball reaching into the spot", {{0, 0.52f}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetUp();
    ClearRows();
    const Vec3 spot = h.Find("SpawnPos")->position();
    int nth = 0;
    for (Vec2 at : c.landed) Hang("BlueBalls", nth++, {spot.x + at.x, spot.y + at.y});
    man->cleared = 12;  // balls that went in groups earlier in the round
    h.log().ClearLines();
    Shoot();
    h.StepSeconds(1.05f);
    ASSERT_TRUE(man->gameover);
    EXPECT_TRUE(h.log().Contains("1"));
    // The loaded ball was not pushed anywhere.
    eng::GameObject* last = Loaded();
    EXPECT_EQ(last->position(), spot);
    // "Tebrikler!", said and shown, with a cheer and what was cleared.
    eng::GameObject* tebrikler = h.Path("TebriklerCanvas/Tebrikler");
    EXPECT_TRUE(tebrikler->activeInHierarchy());
    EXPECT_EQ(h.Path("TebriklerCanvas/Tebrikler/Cleared/Count")->GetComponent<eng::Text>()->text,
              "12");
    EXPECT_NE(std::find(Played().begin(), Played().end(), "sounds/common/cheer.wav"),
              Played().end());
    EXPECT_EQ(evc::VoicePlayer::Of(*man).Speaking(), "Tebrikler!");
    // Nothing aims or fires any more.
    h.Down(Plat());
    h.Step();
    h.Move(Plat(300));
    h.Step(10);
    h.Up(Plat(300));
    h.Step();
    EXPECT_FLOAT_EQ(Aim(), 90);
    EXPECT_EQ(last->position(), spot);

    // About two seconds of praise, then the loading screen to the menu's toy box.
    auto& loading = *h.Path("LoadingCanvas/Loading")->GetComponent<evc::LoadingScreen>();
    h.StepSeconds(1.5f);
    EXPECT_FALSE(loading.gameObject().activeSelf());
    h.StepSeconds(0.5f);
    EXPECT_TRUE(loading.gameObject().activeSelf());
    EXPECT_EQ(loading.sceneIndex, evc::scenes::kMainMenu);
    EXPECT_EQ(h.prefs().GetInt(evc::keys::kLastGame, 0), 7);
  }
}

TEST_F(ShooterTest, TheBackButtonWritesTheToyBoxAndAPauseForgetsIt) {
  h.Tap(h.ScreenOf(*h.Path("GameCanvas/Back")));
  EXPECT_EQ(h.prefs().GetInt(evc::keys::kLastGame, 0), 7);
  EXPECT_TRUE(man->gameover);
  h.engine().SetPaused(true);
  h.Step();
  EXPECT_EQ(h.prefs().GetInt(evc::keys::kLastGame, 0), -1);
  EXPECT_EQ(h.prefs().GetInt(evc::keys::kKarakter, 0), -1);
}

// Bad pools on a small fixture: an empty one, one too small for the rows, and a ball of
// a colour the game does not have. Each is logged once and the game plays on.
TEST(ShooterPoolsTest, BadPoolsAreLoggedOnceAndTheGameGoesOn) {
  evc_test::Harness h;
  ASSERT_TRUE(h.LoadFixture(R"({
    "name": "ShooterFixture",
    "templates": {"ball": {"layer": "ball", "position": [0, 0, 10], "components": [
      {"type": "CircleCollider2D", "radius": 0.48}, {"type": "BaloonScript"}]}},
    "objects": [
      {"name": "Main Camera", "tag": "MainCamera", "position": [0, 0, -10],
       "components": [{"type": "Camera", "orthographicSize": 5.4}]},
      {"name": "Red", "position": [30, 0], "children": [
        {"template": "ball", "components": [{"type": "BaloonScript", "ballColor": 0}],
         "repeat": [{"name": "R1"}, {"name": "R2"}]},
        {"template": "ball", "name": "Odd", "components": [{"type": "BaloonScript", "ballColor": 7}]}]},
      {"name": "Blue", "position": [40, 0], "children": [
        {"template": "ball", "components": [{"type": "BaloonScript", "ballColor": 3}],
         "repeat": [{"name": "B1"}, {"name": "B2"}, {"name": "B3"}]}]},
      {"name": "Yellow", "position": [50, 0]},
      {"name": "Black", "position": [60, 0]},
      {"name": "Pivot", "position": [-6, 4.6]},
      {"name": "Gun", "position": [0, -3.4], "rotation": 90},
      {"name": "SpawnPos", "position": [0, -3.4]},
      {"name": "plat", "position": [0, -4.75], "components": [
        {"type": "BoxCollider2D", "size": [7, 1.1], "isTrigger": true}]},
      {"name": "BrickBrakerManager", "components": [{"type": "BrickBrakerManager",
        "redBaloonParent": "Red", "blueBaloonParent": "Blue", "yellowBaloonParent": "Yellow",
        "blackBaloonParent": "Black", "pivot": "Pivot", "gun": "Gun", "spawnPos": "SpawnPos"}]}
    ]})"));
  h.StepSeconds(6);
  auto* man = h.Find("BrickBrakerManager")->GetComponent<BrickBrakerManager>();
  EXPECT_EQ(man->redBaloons.size(), 2u) << "the ball of no colour is left out";
  std::vector<std::string> errors;
  for (const std::string& line : h.log().Lines())
    if (line.rfind("error: ", 0) == 0) errors.push_back(line);
  auto count = [&](const std::string& part) {
    return std::count_if(errors.begin(), errors.end(),
                         [&](const std::string& e) { return e.find(part) != std::string::npos; });
  };
  EXPECT_EQ(count("Red/Odd"), 1);
  EXPECT_EQ(count("yellow pool is empty"), 1);
  EXPECT_EQ(count("black pool is empty"), 1);
  EXPECT_EQ(count("red pool is smaller"), 1);
  EXPECT_EQ(count("blue pool is smaller"), 1);
  EXPECT_EQ(errors.size(), 5u);
  // Balls are still handed out and fired.
  EXPECT_FALSE(man->gameover);
}

// The scripted child of tests/scripts/balloon_shooter.txt plays through the game binary:
// it aims and fires, clears groups, plays on until the loading spot is crowded, and the
// menu opens on the toy box.
TEST(ShooterScriptTest, TheScriptedChildClearsGroupsAndPlaysOnToTheEnd) {
  evc_test::TempDir dir;
  const std::string prefs = dir / "prefs.json", log = dir / "log.txt", out = dir / "out.txt";
  const std::string command =
      std::string(EVC_GAME_BINARY) + " --headless --frames 5000 --seed 3 --scene 8 --assets " +
      evc_test::SourcePath("assets") + " --prefs " + prefs + " --log " + log + " --input " +
      evc_test::SourcePath("tests/scripts/balloon_shooter.txt") + " > " + out + " 2>&1";
  ASSERT_EQ(std::system(command.c_str()), 0) << evc_test::ReadFile(out);
  std::istringstream lines(evc_test::ReadFile(log));
  int gameOver = 0;
  for (std::string line; std::getline(lines, line);) {
    EXPECT_NE(line.rfind("error", 0), 0u) << line;
    gameOver += line == "1";
  }
  // The game's end, and the menu's first frame, each write a 1.
  EXPECT_EQ(gameOver, 2);
  const auto stored = nlohmann::json::parse(evc_test::ReadFile(prefs));
  EXPECT_EQ(stored.value("ShooterHint0", 1), 0);
  EXPECT_EQ(stored.value(evc::keys::kLastGame, 0), 7);

  // The same script in the harness: groups went on the way, and the game ended once.
  evc_test::Harness h("", 3);
  ASSERT_TRUE(h.LoadScene(evc::scenes::kBalloonShooter));
  std::string error;
  auto events = eng::ParseScript(
      evc_test::ReadFile(evc_test::SourcePath("tests/scripts/balloon_shooter.txt")), error);
  ASSERT_TRUE(events) << error;
  eng::ScriptPlayer player(std::move(*events));
  auto* man = h.Find("BrickBrakerManager")->GetComponent<BrickBrakerManager>();
  long frame = 0;
  for (; frame < 3600; ++frame) {
    h.engine().input.BeginFrame();
    player.Apply(h.engine(), frame);
    h.engine().Frame(kFrame);
  }
  EXPECT_FALSE(man->gameover) << "a minute of play before the end";
  for (; frame < 3800 && !man->gameover; ++frame) {
    h.engine().input.BeginFrame();
    player.Apply(h.engine(), frame);
    h.engine().Frame(kFrame);
  }
  EXPECT_TRUE(man->gameover);
  const auto& played = dynamic_cast<eng::HeadlessAudio&>(h.engine().audio()).played();
  EXPECT_GE(std::count(played.begin(), played.end(), "sounds/shooter/clear.wav"), 1);
}

}  // namespace

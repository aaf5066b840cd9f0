/*
 * Checks the input script from text to engine and back: lines are parsed into events, their
 * targets become screen pixels, a player feeds them to the engine's input, and a recorder writes
 * them out in the same format. The later tests let a seeded random player drive the engine and
 * judge it by what the recorder or the log kept. Where whole frames are played the order is fixed:
 * `BeginFrame` on the input, then `Apply` for that frame number, then the engine's `Frame`. Scenes
 * that need the fixture components are loaded after those components are registered.
 */
#include "engine/script.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/camera.h"
#include "engine/ui.h"
#include "tests/engine/bare_engine.h"
#include "tests/engine/runner_fixture.h"

namespace {

using eng::ParseScript;
using eng::ScriptEvent;
using eng::Vec2;
using evc_test::BareEngine;
using evc_test::ReadFile;
using evc_test::TempDir;
using Type = ScriptEvent::Type;

// A parse failure is reported with the text and the parser's message, but does not stop the
// caller: it gets an empty list. Tests that index the result therefore mostly assert its size
// first.
std::vector<ScriptEvent> MustParse(const std::string& text) {
  std::string error;
  auto events = ParseScript(text, error);
  EXPECT_TRUE(events) << text << " -> " << error;
  return events ? *events : std::vector<ScriptEvent>{};
}

/// Steps one frame with the script's events of that frame; false once it quits.
bool PlayFrame(BareEngine& world, eng::ScriptPlayer& player, long frame,
               eng::ScriptRecorder* recorder = nullptr) {
  // The input's frame opens before the events go in and is not reset after `Frame`, so a test can
  // still read this frame's press and release once the call has returned.
  world.engine().input.BeginFrame();
  // A quit returns before the engine steps, so the frame that quits is not simulated.
  if (!player.Apply(world.engine(), frame, recorder)) return false;
  world.engine().Frame(1.0f / 60);
  return true;
}

// The assertion inside makes this a void function, and a failed load leaves only this helper, not
// the test that called it.
void LoadClicks(BareEngine& world) {
  evc_test::RegisterRunnerFixtures();
  ASSERT_TRUE(world.engine().scenes.LoadFixture(
      ReadFile(evc_test::FixtureAssets() + "/scenes/clicks.json"), "clicks"));
}

// Each line is parsed alone and compared field by field, including the fields it does not set:
// those must keep their defaults. A targeted event thus has position {0, 0}, since its place is
// worked out later by `ResolvePosition`.
TEST(ParseScriptTest, ReadsEveryKindOfLine) {
  struct Case {
    const char* line;
    Type type;
    long frame;
    Vec2 position;
    const char* target;
    Vec2 offset;
    const char* key;
  };
  // The cases pin down the two meanings of '#'. Right after '@' it marks a tag and stays in the
  // target, so "@#Dirty" gives "#Dirty"; elsewhere it starts a comment, even with no space before
  // it, as in "resume#at once". Likewise "up" is an event on its own but a key name after "key".
  // Tabs, extra spaces and a trailing '\r' are ignored.
  const Case cases[] = {
      {"0 down 10 20", Type::Down, 0, {10, 20}, "", {}, ""},
      {"7 move -3.5 1e3", Type::Move, 7, {-3.5f, 1000}, "", {}, ""},
      {"12 up 0.25 1079.75", Type::Up, 12, {0.25f, 1079.75f}, "", {}, ""},
      {"3 down @PlayButton", Type::Down, 3, {}, "PlayButton", {}, ""},
      {"3 up @PlayButton +12 -8.5", Type::Up, 3, {}, "PlayButton", {12, -8.5f}, ""},
      {"4 move @#Dirty -0 +40", Type::Move, 4, {}, "#Dirty", {0, 40}, ""},
      {"5 down @#Dirty # the first spot", Type::Down, 5, {}, "#Dirty", {}, ""},
      {"  9\tkey   right  ", Type::Key, 9, {}, "", {}, "right"},
      {"10 key up", Type::Key, 10, {}, "", {}, "up"},
      {"11 key escape", Type::Key, 11, {}, "", {}, "escape"},
      {"12 key f11", Type::Key, 12, {}, "", {}, "f11"},
      {"11 pause", Type::Pause, 11, {}, "", {}, ""},
      {"11 resume#at once", Type::Resume, 11, {}, "", {}, ""},
      {"2000000 quit", Type::Quit, 2000000, {}, "", {}, ""},
      {"8 down 5 6\r", Type::Down, 8, {5, 6}, "", {}, ""},
  };
  for (const Case& c : cases) {
    auto events = MustParse(c.line);
    // Stops the test here, because the next line reads the first event.
    ASSERT_EQ(events.size(), 1u) << c.line;
    const ScriptEvent& e = events[0];
    EXPECT_EQ(e.type, c.type) << c.line;
    EXPECT_EQ(e.frame, c.frame) << c.line;
    EXPECT_EQ(e.position, c.position) << c.line;
    EXPECT_EQ(e.target, c.target) << c.line;
    // An offset written "-0" passes against 0, as the two compare equal in floating point.
    EXPECT_EQ(e.offset, c.offset) << c.line;
    EXPECT_EQ(e.key, c.key) << c.line;
    EXPECT_EQ(e.line, 1) << c.line;
  }
}

// Skipped lines still count, so messages can point into the file as an editor shows it. Of the
// seven lines here the events are on 3, 5 and 7, with Windows and Unix line ends mixed and no
// newline after the last.
TEST(ParseScriptTest, SkipsCommentsAndBlankLinesAndKeepsLineNumbers) {
  auto events = MustParse(
      "# menu run\r\n"
      "\r\n"
      "400 down @PlayButton   # after the slide-in\r\n"
      "   # indented comment\n"
      "400 up @PlayButton\n"
      "\n"
      "402 quit");
  ASSERT_EQ(events.size(), 3u);
  EXPECT_EQ(events[0].line, 3);
  EXPECT_EQ(events[1].line, 5);
  EXPECT_EQ(events[1].type, Type::Up);
  EXPECT_EQ(events[2].line, 7);
  EXPECT_EQ(events[2].frame, 402);
  // Text without events is a successful parse with an empty list; `MustParse` would report a
  // failure, which an empty result alone could not show.
  EXPECT_TRUE(MustParse("").empty());
  EXPECT_TRUE(MustParse("# nothing but a comment\n\n").empty());
}

// The messages are compared whole, so any change of wording in the parser must be made here too.
TEST(ParseScriptTest, ErrorsNameTheLine) {
  struct Case {
    const char* text;
    const char* error;
  };
  // Several cases fix which complaint wins. Comments go before the fields are looked at, so "3 #
  // down 1 2" fails just as "3" does. An unknown event is named before its extra fields, as in "7
  // jump 3". A frame of twenty nines is a whole number but beyond 64 bits, hence its own message.
  // In the last case frame 5 may repeat, while 4 after 5 is refused and the message names both
  // lines.
  const Case cases[] = {
      {"0 jump", "line 1: unknown event 'jump'"},
      {"# intro\n\n5 down 1 2\n\n\n\n7 jump 3", "line 7: unknown event 'jump'"},
      {"3 DOWN 1 2", "line 1: unknown event 'DOWN'"},
      {"x down 1 2", "line 1: frame 'x' is not a whole number of 0 or more"},
      {"-1 down 1 2", "line 1: frame '-1' is not a whole number of 0 or more"},
      {"1.5 down 1 2", "line 1: frame '1.5' is not a whole number of 0 or more"},
      {"99999999999999999999 quit", "line 1: frame '99999999999999999999' is too large"},
      {"3", "line 1: an event must follow the frame"},
      {"3 # down 1 2", "line 1: an event must follow the frame"},
      {"3 down", "line 1: 'down' needs X Y or @NAME"},
      {"3 move 5", "line 1: 'move' needs X Y or @NAME"},
      {"3 up 5 y", "line 1: 'y' is not a number"},
      {"3 down nan 4", "line 1: 'nan' is not a number"},
      {"3 down 4 inf", "line 1: 'inf' is not a number"},
      {"3 down 1 2 3", "line 1: unexpected '3' after 'down'"},
      {"3 down @", "line 1: '@' needs an object name"},
      {"3 down @#", "line 1: '@#' needs a tag"},
      {"3 down @Play +5", "line 1: an offset needs two values, as in +10 -5"},
      {"3 down @Play 5 +5", "line 1: offset '5' must be a number with its sign, as in +10"},
      {"3 down @Play +5 x", "line 1: offset 'x' must be a number with its sign, as in -5"},
      {"3 down @Play +-5 +5", "line 1: offset '+-5' must be a number with its sign, as in +10"},
      {"3 down @Play +5 +5 +5", "line 1: unexpected '+5' after 'down'"},
      {"3 key", "line 1: 'key' needs left, right, up, down, escape or f11"},
      {"3 key space", "line 1: unknown key 'space' (left, right, up, down, escape or f11)"},
      {"3 key left right", "line 1: unexpected 'right' after 'key'"},
      {"3 pause now", "line 1: unexpected 'now' after 'pause'"},
      {"3 quit 1", "line 1: unexpected '1' after 'quit'"},
      {"5 down 1 1\n5 up 1 1\n4 quit", "line 3: frame 4 comes after frame 5 of line 2"},
  };
  for (const Case& c : cases) {
    // A fresh string for each case, so a message left by the case before cannot pass for this one.
    std::string error;
    EXPECT_FALSE(ParseScript(c.text, error)) << c.text;
    EXPECT_EQ(error, c.error) << c.text;
  }
}

TEST(ResolvePositionTest, ProjectsWorldObjectsThroughTheCameraAndUiThroughTheCanvas) {
  // Two screen heights tell scaled distances from fixed ones: world and canvas distances grow with
  // the screen, while a script's own offset is added in plain pixels at either size.
  for (Vec2 screen : {Vec2{1920, 1080}, Vec2{1280, 720}}) {
    BareEngine world(screen);
    eng::Scene& s = world.scene();
    auto* camObject = s.CreateObject("Main Camera");
    camObject->SetTag("MainCamera");
    // With the camera at (1, 2) and the box at (3, 3), the box lies 2 units right of the screen's
    // centre and 1 above it, which is where the expected values below come from.
    camObject->SetLocalPosition({1, 2, -10});
    camObject->AddComponent<eng::Camera>()->orthographicSize = 5.4f;
    auto* box = s.CreateObject("Box");
    box->SetTag("Hero");
    box->SetLocalPosition({3, 3, 0});
    s.CreateObject("Ghost")->SetActive(false);
    auto* canvas = s.CreateObject("Canvas");
    canvas->AddComponent<eng::Canvas>();
    auto* panel = s.CreateObject("Panel", canvas);
    panel->SetLocalPosition({100, 0, 0});
    // Positions add up through the parents: the panel's (100, 0) and this (200, -200) put the
    // button at (300, -200) from the canvas centre.
    s.CreateObject("Play", panel)->SetLocalPosition({200, -200, 0});

    // The view is twice the camera's orthographic size high, 2 * 5.4 = 10.8 units. At 1080 pixels
    // that gives 100 per unit, so the box is expected at (960 + 200, 540 + 100) = (1160, 640).
    const float ppu = screen.y / 10.8f;               // pixels per world unit
    const float cpx = screen.y / eng::kCanvasHeight;  // pixels per canvas unit
    const Vec2 mid{screen.x / 2, screen.y / 2};
    struct Case {
      const char* line;
      std::optional<Vec2> expected;
    };
    const Case cases[] = {
        {"0 down 12 34", Vec2{12, 34}},
        {"0 down @Box", mid + Vec2{2 * ppu, 1 * ppu}},
        {"0 down @Box +10 -20", mid + Vec2{2 * ppu + 10, 1 * ppu - 20}},
        {"0 down @#Hero", mid + Vec2{2 * ppu, 1 * ppu}},
        {"0 down @Play", mid + Vec2{300 * cpx, -200 * cpx}},
        {"0 down @Play -5 +5", mid + Vec2{300 * cpx - 5, -200 * cpx + 5}},
        {"0 down @Ghost", std::nullopt},
        {"0 down @Nobody", std::nullopt},
        {"0 down @#Villain", std::nullopt},
    };
    for (const Case& c : cases) {
      auto events = MustParse(c.line);
      ASSERT_EQ(events.size(), 1u);
      auto p = eng::ResolvePosition(world.engine(), events[0]);
      // Both sides must agree on whether there is a position before either is read; the expected
      // misses then leave the loop body on the next line.
      ASSERT_EQ(p.has_value(), c.expected.has_value()) << c.line << " on " << screen.x;
      if (!p) continue;
      EXPECT_NEAR(p->x, c.expected->x, 1e-3) << c.line << " on " << screen.x;
      EXPECT_NEAR(p->y, c.expected->y, 1e-3) << c.line << " on " << screen.x;
    }

    // Without a camera a world object has no place on the screen; UI still has.
    s.Destroy(camObject);
    // A frame passes after the destroy, so the lookups below see the scene with its camera gone.
    world.Frame();
    EXPECT_FALSE(eng::ResolvePosition(world.engine(), MustParse("0 down @Box")[0]));
    EXPECT_TRUE(eng::ResolvePosition(world.engine(), MustParse("0 down @Play")[0]));
  }
}

TEST(ScriptPlayerTest, AppliesAFramesEventsInFileOrder) {
  BareEngine world;
  const eng::Input& in = world.engine().input;
  // Each run gets a new player but shares one input, so what the pointer was left doing carries
  // over to the next run. No engine frame is stepped: this looks at the input alone.
  auto run = [&](const std::string& text) {
    eng::ScriptPlayer player(MustParse(text));
    world.engine().input.BeginFrame();
    EXPECT_TRUE(player.Apply(world.engine(), 0));
    EXPECT_TRUE(player.finished());
  };
  run("0 down 10 10\n0 up 20 20");
  // Both edges survive within one frame although the pointer ends up released; the position is
  // that of the last event.
  EXPECT_TRUE(in.PointerPressed());
  EXPECT_TRUE(in.PointerReleased());
  EXPECT_FALSE(in.PointerHeld());
  EXPECT_EQ(in.PointerPosition(), (Vec2{20, 20}));

  // The same two events reversed: the down now comes last, so the pointer stays held at its
  // position.
  run("0 up 20 20\n0 down 10 10");
  EXPECT_TRUE(in.PointerHeld());
  EXPECT_EQ(in.PointerPosition(), (Vec2{10, 10}));
}

// The script is parsed once, up front, while the scene changes between frames. Each target must
// therefore be looked up when its event is applied, not when the player is built.
TEST(ScriptPlayerTest, TargetsResolveWhenTheirFrameComes) {
  BareEngine world;
  LoadClicks(world);
  eng::Scene& s = world.scene();
  eng::GameObject* ghost = s.FindPath("Ghost");
  eng::GameObject* box = s.Find("Box");
  eng::ScriptPlayer player(
      MustParse("0 down @Ghost\n"
                "1 down @Ghost\n"
                "2 move @Box\n"
                "3 up @Box\n"
                "4 down @PlayButton\n"
                "4 up @PlayButton\n"
                "5 key right\n"
                "6 pause\n"
                "7 resume\n"
                "8 quit\n"
                "9 down 1 1\n"));
  eng::Camera* camera = eng::Camera::Main(s);
  const eng::Input& in = world.engine().input;

  // A lost target costs its event and a logged error, but the player goes on: `Apply` still
  // returns true.
  ASSERT_TRUE(PlayFrame(world, player, 0));
  EXPECT_FALSE(in.PointerPressed()) << "an inactive object is no target";
  EXPECT_TRUE(world.log().Contains(
      "error: input script line 1: @Ghost: no active object of that name; the event is skipped"));

  ghost->SetActive(true);
  ASSERT_TRUE(PlayFrame(world, player, 1));
  EXPECT_TRUE(in.PointerPressed());
  EXPECT_EQ(in.PointerPosition(), camera->WorldToScreenPoint(ghost->position()).xy());

  box->SetLocalPosition({-1, -2, 0});
  ASSERT_TRUE(PlayFrame(world, player, 2));
  EXPECT_EQ(in.PointerPosition(), camera->WorldToScreenPoint({-1, -2, 0}).xy());
  // The box moves between the script's move and its up, so the release must land at the new place
  // and not where the pointer last was.
  box->SetLocalPosition({4, 0, 0});
  ASSERT_TRUE(PlayFrame(world, player, 3));
  EXPECT_TRUE(in.PointerReleased());
  EXPECT_EQ(in.PointerPosition(), camera->WorldToScreenPoint({4, 0, 0}).xy());

  ASSERT_TRUE(PlayFrame(world, player, 4));
  EXPECT_TRUE(world.log().Contains("count")) << "a down and an up in one frame is a tap";
  ASSERT_TRUE(PlayFrame(world, player, 5));
  EXPECT_TRUE(world.log().Contains("key 1"));
  ASSERT_TRUE(PlayFrame(world, player, 6));
  EXPECT_TRUE(world.log().Contains("paused"));
  ASSERT_TRUE(PlayFrame(world, player, 7));
  EXPECT_TRUE(world.log().Contains("resumed"));
  // Frame 8 quits, and the event for frame 9 stays in the player, which is why it does not count
  // as finished.
  EXPECT_FALSE(PlayFrame(world, player, 8));
  EXPECT_FALSE(player.finished()) << "what follows a quit is never played";
}

TEST(ScriptRecorderTest, WritesChangesInTheScriptFormat) {
  TempDir dir;
  std::string path = dir / "session.txt";
  {
    eng::ScriptRecorder rec(path);
    ASSERT_TRUE(rec.ok());
    // The down already sets the last known position, so the move to the same point in frame 1
    // writes nothing, and neither does frame 3 after frame 2. The up is written although its
    // position has not changed.
    rec.Down(0, {1.5f, 2});
    rec.Move(1, {1.5f, 2});
    rec.Move(2, {3, 4});
    rec.Move(3, {3, 4});
    rec.Up(4, {3, 4});
    rec.Key(5, "left");
    rec.Pause(6, true);
    rec.Pause(7, false);
    // Written at once, not when the recorder closes: a crash keeps the session.
    EXPECT_EQ(ReadFile(path),
              "0 down 1.5 2\n2 move 3 4\n4 up 3 4\n5 key left\n6 pause\n7 resume\n");
  }
  // The recorder does not create missing folders; it reports the failure through `ok`.
  EXPECT_FALSE(eng::ScriptRecorder(dir / "no/such/folder/x.txt").ok());
}

TEST(ScriptRecorderTest, PositionsReadBackExactly) {
  TempDir dir;
  std::string path = dir / "exact.txt";
  // Values that a short decimal form would spoil: a third printed with six digits reads back as a
  // different float, and the very small one may be written with an exponent, which the parser
  // accepts.
  const Vec2 points[] = {
      {1.0f / 3, 2.0f / 3}, {1919.9999f, 0.1f}, {1e-5f, 123456.79f}, {-7.25f, 1080}};
  {
    eng::ScriptRecorder rec(path);
    long frame = 0;
    // Frames count up because the parser refuses a frame that goes backwards. Downs with no up
    // between them are fine to both recorder and parser.
    for (Vec2 p : points) rec.Down(frame++, p);
  }
  auto events = MustParse(ReadFile(path));
  ASSERT_EQ(events.size(), std::size(points));
  // Compared exactly, with no tolerance: a replay should put the pointer on the very same spot.
  for (size_t i = 0; i < events.size(); ++i) EXPECT_EQ(events[i].position, points[i]) << i;
}

TEST(ScriptRecorderTest, RecordsWhatAScriptDidWithItsTargetsResolved) {
  BareEngine world;
  LoadClicks(world);
  TempDir dir;
  std::string path = dir / "rec.txt";
  eng::ScriptPlayer player(
      MustParse("0 down @Box +0 +50\n1 move @Box +0 +50\n2 up @Nobody\n3 up @Box\n4 key down"));
  {
    eng::ScriptRecorder rec(path);
    for (long f = 0; f < 5; ++f) ASSERT_TRUE(PlayFrame(world, player, f, &rec));
  }
  // Box at (2, 1), 100 pixels to the unit; the move went nowhere and the lost target was skipped.
  EXPECT_EQ(ReadFile(path), "0 down 1160 690\n3 up 1160 640\n4 key down\n");
}

/// Runs a monkey on the clicks fixture and returns its recording.
std::string MonkeyRun(uint64_t seed, long frames, BareEngine& world) {
  // The caller owns the world, so it can still read the log after the run. The recording comes
  // back as text because the temporary folder lasts no longer than this call.
  LoadClicks(world);
  TempDir dir;
  std::string path = dir / "monkey.txt";
  {
    eng::Monkey monkey(seed);
    eng::ScriptRecorder rec(path);
    for (long f = 0; f < frames; ++f) {
      // Same order as in `PlayFrame`, with the monkey in the player's place.
      world.engine().input.BeginFrame();
      monkey.Apply(world.engine(), f, &rec);
      world.engine().Frame(1.0f / 60);
    }
  }
  return ReadFile(path);
}

TEST(MonkeyTest, RepeatsFromItsSeed) {
  // One world for each run, since the monkey acts on the scene it finds: a world already played in
  // could change its choices even with the same seed.
  BareEngine a, b, c;
  std::string first = MonkeyRun(11, 600, a);
  // Without this, two empty recordings would pass as a perfect repeat.
  EXPECT_FALSE(first.empty());
  EXPECT_EQ(MonkeyRun(11, 600, b), first);
  EXPECT_NE(MonkeyRun(12, 600, c), first);
}

TEST(MonkeyTest, PlaysWholeGesturesOnTheScreenAndPressesButtons) {
  BareEngine world;
  std::string recording = MonkeyRun(3, 6000, world);
  // Reading the recording through the parser also shows that it is a valid script.
  auto events = MustParse(recording);
  // Where the fixture can be touched, in screen pixels (y up): the box's collider and the
  // two buttons. Random points would land there three times in a hundred.
  struct Area {
    float left, bottom, right, top;
  };
  // The areas are 100 by 100, 200 by 200 and 120 by 120 pixels, together 64,400 of the screen's
  // 2,073,600, or about 3 percent. The check further down asks for more than 60 percent of the
  // downs, far beyond chance.
  const Area touchable[] = {{1110, 590, 1210, 690}, {1160, 240, 1360, 440}, {500, 780, 620, 900}};
  auto onSomething = [&](Vec2 p) {
    return std::any_of(std::begin(touchable), std::end(touchable), [&](const Area& a) {
      return p.x >= a.left && p.x <= a.right && p.y >= a.bottom && p.y <= a.top;
    });
  };
  // These two flags replay the recording as a small state machine: each event is checked against
  // the state before it and then updates that state.
  bool held = false, paused = false;
  int downs = 0, moves = 0, keys = 0, pauses = 0, downsOnSomething = 0;
  for (const ScriptEvent& e : events) {
    std::string where = "line " + std::to_string(e.line);
    switch (e.type) {
      case Type::Down:
      case Type::Move:
      case Type::Up:
        EXPECT_FALSE(paused) << where << ": a gesture while in the background";
        EXPECT_GE(e.position.x, 0) << where;
        EXPECT_LE(e.position.x, 1920) << where;
        EXPECT_GE(e.position.y, 0) << where;
        EXPECT_LE(e.position.y, 1080) << where;
        // A down needs the pointer free; a move or an up needs it held.
        EXPECT_EQ(held, e.type != Type::Down) << where << ": gestures go down, move, up";
        held = e.type != Type::Up;
        downs += e.type == Type::Down;
        downsOnSomething += e.type == Type::Down && onSomething(e.position);
        moves += e.type == Type::Move;
        break;
      case Type::Key:
        ++keys;
        break;
      case Type::Pause:
      case Type::Resume:
        // Going to the background and coming back both happen between gestures, and the next line
        // makes them alternate: a resume needs a pause before it, a pause must not follow another.
        EXPECT_FALSE(held) << where;
        EXPECT_EQ(paused, e.type == Type::Resume) << where;
        paused = e.type == Type::Pause;
        pauses += e.type == Type::Pause;
        break;
      case Type::Quit:
        ADD_FAILURE() << where << ": the monkey never quits";
        break;
    }
  }
  // Lower limits on the counts, so that the checks in the loop cannot pass merely because the
  // recording held few events.
  EXPECT_GT(downs, 100);
  EXPECT_GT(moves, 100);
  EXPECT_GT(keys, 10);
  EXPECT_GE(pauses, 1);
  // A child mostly presses on what is there to press.
  EXPECT_GT(downsOnSomething * 10, downs * 6) << downsOnSomething << " of " << downs;
  // Both buttons of the fixture are small; random points alone would seldom find them.
  EXPECT_TRUE(world.log().Contains("count"));
  EXPECT_TRUE(world.log().Contains("add 5"));
}

// A kept monkey comes back whenever a button took it away, and after twice stops aiming at
// that button (a random tap may still find it); the other buttons it goes on pressing.
// Aimed at all along, the way away would be taken every few gestures, hundreds of times.
// A way out that takes 2 s, pressed again and again meanwhile, is learnt as quickly.
class KeptMonkeyTest : public ::testing::TestWithParam<const char*> {};

// The parameter is the name of the manager's method that the "Away" button calls; it is pasted
// into the scene's JSON below. The scene is otherwise the same for each way out.
TEST_P(KeptMonkeyTest, LearnsWhichButtonLeadsAway) {
  evc_test::RegisterRunnerFixtures();
  BareEngine world;
  world.Write("scenes/kept.json", std::string(R"({"name": "kept", "objects": [
    {"name": "Main Camera", "tag": "MainCamera", "position": [0, 0, -10],
     "components": [{"type": "Camera", "orthographicSize": 5.4}]},
    {"name": "Manager", "components": [{"type": "RunnerProbe"}, {"type": "Grabber"}]},
    {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
      {"name": "Away", "position": [-600, 300], "components": [
        {"type": "RectTransform", "size": [160, 160]},
        {"type": "Button", "onClick": [{"target": "Manager", "method": ")") +
                                      GetParam() + R"("}]}]},
      {"name": "Stay", "position": [600, 300], "components": [
        {"type": "RectTransform", "size": [160, 160]},
        {"type": "Button", "onClick": [{"target": "Manager", "method": "Count"}]}]}]}]})");
  // An empty scene offers nothing to press, so the way back has to come from the monkey itself.
  world.Write("scenes/away.json", R"({"name": "away", "objects": []})");
  eng::Engine& e = world.engine();
  e.scenes.Register(0, "scenes/kept.json");
  e.scenes.Register(1, "scenes/away.json");  // where the fixture's Reload goes
  ASSERT_TRUE(e.scenes.LoadSceneNow(0));

  eng::Monkey monkey(4);
  // The index must be the one the kept scene is registered under.
  monkey.StayIn(0);
  int timesAway = 0;
  long framesAway = 0;
  // Changes of scene are noticed by comparing this pointer after each frame, so a visit counts
  // once however many frames it lasts.
  const eng::Scene* last = e.activeScene();
  for (long f = 0; f < 8000; ++f) {
    e.input.BeginFrame();
    monkey.Apply(e, f);
    e.Frame(1.0f / 60);
    // Away, the way back is asked for at once, and built ahead over the next frames.
    if (e.activeScene()->name() == "away" && e.scenes.pending() != 0) ++framesAway;
    if (e.activeScene() != last && e.activeScene()->name() == "away") ++timesAway;
    if (e.activeScene() != last && e.activeScene()->name() == "kept") {
      EXPECT_TRUE(e.scenes.lastLoadBuiltAhead()) << "frame " << f;
    }
    last = e.activeScene();
    // Clearing the log halfway means the "count" looked for at the end was logged in the later
    // frames, long after the monkey should have learnt which button to leave alone.
    if (f == 4000) world.log().ClearLines();
  }
  // At least two visits are needed for it to learn from; the upper limit leaves room for a few
  // chance taps on the same button.
  EXPECT_GE(timesAway, 2);
  EXPECT_LT(timesAway, 10);
  // On average a visit may spend at most two frames without the kept scene pending: three visits
  // allow six such frames.
  EXPECT_LE(framesAway, timesAway * 2) << "the way back asked for at once";
  EXPECT_EQ(e.activeScene()->name(), "kept");
  EXPECT_TRUE(world.log().Contains("count")) << "the other button is still pressed";
}

// The method name also becomes the end of the test's name, so it must be unique and made of
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(WaysOut, KeptMonkeyTest, ::testing::Values("Reload", "ReloadSlowly"),
                         [](const auto& info) { return std::string(info.param); });

}  // namespace

/*
 * Tests the runner at three levels: the option parser alone, Runner objects in this process on the
 * fixture scenes, and the built program as a child process. In-process tests fill in RunOptions
 * through Headless, then call RunToEnd, or Start followed by Step until it returns false, and
 * judge the run by its log lines, frame counter and active scene. Child-process tests go through
 * RunGame, which returns the exit code and both output streams, and mostly use a plain scene
 * because the program does not know the fixture components. Files a run writes go to a TempDir of
 * the test, so tests do not meet each other's output.
 */
#include "engine/runner.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "tests/engine/runner_fixture.h"

// POSIX leaves this declaration to the program. RunGame copies the list, less some names, for its
// child.
extern char** environ;

namespace {

using eng::Runner;
using eng::RunOptions;
using evc_test::FixtureAssets;
using evc_test::ReadFile;
using evc_test::TempDir;

// Registers the fixture components first, since the scene files name them by type and could not be
// loaded otherwise. With the default of -1 there is no frame limit, so something else, such as the
// input script, must end the run. Options built here do not pass through ParseCommandLine and its
// checks.
RunOptions Headless(int scene, long frames = -1) {
  evc_test::RegisterRunnerFixtures();
  RunOptions o;
  o.headless = true;
  o.assets = FixtureAssets();
  o.scene = scene;
  o.frames = frames;
  return o;
}

/// The log lines of a run that a replay must reproduce: all but the script's own notices.
std::vector<std::string> GameLines(Runner& r) {
  std::vector<std::string> lines = r.engine().log.Lines();
  // These notices quote line numbers of the script being played, and a recording need not have its
  // lines in the same places, so they cannot be compared between a run and its replay.
  std::erase_if(lines, [](const std::string& l) { return l.starts_with("error: input script"); });
  return lines;
}

// A newline ends a line rather than separating two: "a\nb\n" gives "a" and "b" with no empty third
// entry. Empty lines in between are kept, and so is a last line that lacks its newline.
std::vector<std::string> SplitLines(const std::string& text) {
  std::vector<std::string> lines;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    // With no newline left the rest of the text is the last line; start then becomes size + 1 and
    // the loop ends.
    if (end == std::string::npos) end = text.size();
    lines.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  return lines;
}

// --- the command line ---

TEST(CommandLineTest, ReadsGoodCommandLines) {
  struct Case {
    std::vector<std::string> args;
    // A plain function pointer, so the lambdas below may not capture anything; what they check
    // must come from the options passed in.
    void (*check)(const RunOptions&);
  };
  // A value may follow its option or be joined with "=". When an option is repeated, or two
  // contradict each other, the later one wins, as in "--fullscreen --window". The large seed is
  // 2^64 - 1, the highest an unsigned 64-bit number holds, and must survive unrounded.
  const Case cases[] = {
      {{},
       [](const RunOptions& o) {
         EXPECT_FALSE(o.headless);
         EXPECT_EQ(o.scene, 0);
         EXPECT_EQ(o.frames, -1);
         EXPECT_FLOAT_EQ(o.frameTime, 1.0f / 60);
         EXPECT_EQ(o.size, (eng::Vec2{1920, 1080}));
         EXPECT_EQ(o.seed, 1u);
         EXPECT_FALSE(o.monkey);
         EXPECT_EQ(o.assets, "assets");
         EXPECT_FALSE(o.mute);
         EXPECT_TRUE(o.fullscreen) << "the game starts full screen";
       }},
      {{"--headless", "--frames", "10"},
       [](const RunOptions& o) {
         EXPECT_TRUE(o.headless);
         EXPECT_EQ(o.frames, 10);
       }},
      {{"--scene=3", "--frames=5", "--headless"},
       [](const RunOptions& o) {
         EXPECT_EQ(o.scene, 3);
         EXPECT_EQ(o.frames, 5);
       }},
      {{"--frame-time", "1/50"}, [](const RunOptions& o) { EXPECT_FLOAT_EQ(o.frameTime, 0.02f); }},
      {{"--frame-time", "0.025"},
       [](const RunOptions& o) { EXPECT_FLOAT_EQ(o.frameTime, 0.025f); }},
      {{"--size", "1280x720"},
       [](const RunOptions& o) {
         EXPECT_EQ(o.size, (eng::Vec2{1280, 720}));
       }},
      {{"--seed", "18446744073709551615", "--headless", "--monkey", "7"},
       [](const RunOptions& o) {
         EXPECT_EQ(o.seed, 18446744073709551615u);
         // A failed ASSERT leaves only this lambda, which is enough to keep the next line from
         // reading a seed that is not set.
         ASSERT_TRUE(o.monkey);
         EXPECT_EQ(*o.monkey, 7u);
       }},
      {{"--headless", "--input", "play.txt"},
       [](const RunOptions& o) { EXPECT_EQ(o.input, "play.txt"); }},
      {{"--fullscreen", "--window"}, [](const RunOptions& o) { EXPECT_FALSE(o.fullscreen); }},
      {{"--window", "--fullscreen", "--mute"},
       [](const RunOptions& o) {
         EXPECT_TRUE(o.fullscreen);
         EXPECT_TRUE(o.mute);
       }},
      {{"--prefs", "p.json", "--log", "l.txt", "--record", "r.txt", "--assets", "/a b",
        "--screenshot", "s.png", "--frames", "1"},
       [](const RunOptions& o) {
         EXPECT_EQ(o.prefs, "p.json");
         EXPECT_EQ(o.log, "l.txt");
         EXPECT_EQ(o.record, "r.txt");
         EXPECT_EQ(o.assets, "/a b");
         EXPECT_EQ(o.screenshot, "s.png");
       }},
      {{"--scene", "1", "--scene", "4"}, [](const RunOptions& o) { EXPECT_EQ(o.scene, 4); }},
  };
  for (const Case& c : cases) {
    std::string message;
    // Starts at a value the parser should not leave, so the check for 0 shows that success sets
    // the code too.
    int code = -1;
    auto o = eng::ParseCommandLine(c.args, message, code);
    std::string shown;
    for (auto& a : c.args) shown += a + " ";
    // Has to stop the test on failure, because the check below dereferences the result.
    ASSERT_TRUE(o) << shown << "-> " << message;
    EXPECT_EQ(code, 0) << shown;
    c.check(*o);
  }
}

TEST(CommandLineTest, RefusesBadCommandLinesWithTheReason) {
  struct Case {
    std::vector<std::string> args;
    const char* reason;
  };
  // Reasons are searched for as parts of the message, so a row may give only its telling words.
  // 99999 is a number but past the limit and says so, while a side of twenty nines is too long to
  // read and counts as no size at all. The rows with "./play.txt" and "s/../s/play.txt" need the
  // paths compared by where they lead, not by spelling, for files this test never creates. A
  // monkey puts no end to a run, so it cannot replace --frames as --input can.
  const Case cases[] = {
      {{"--bogus"}, "unknown option '--bogus'"},
      {{"-x"}, "unexpected argument '-x'"},
      {{"scene.json"}, "unexpected argument 'scene.json'"},
      {{"--scene"}, "--scene needs a value"},
      {{"--scene", "-1"}, "--scene: '-1' is not a build index"},
      {{"--scene", "two"}, "--scene: 'two' is not a build index"},
      {{"--frames", "0"}, "--frames: '0' is not a number of frames"},
      {{"--frames", "10k"}, "--frames: '10k' is not a number of frames"},
      {{"--frame-time", "0"}, "--frame-time: '0' is not a frame time"},
      {{"--frame-time", "1/0"}, "--frame-time: '1/0' is not a frame time"},
      {{"--frame-time", "nan"}, "--frame-time: 'nan' is not a frame time"},
      {{"--frame-time", "2"}, "--frame-time: '2' is not a frame time"},
      {{"--size", "1280"}, "--size: '1280' is not a size WxH"},
      {{"--size", "0x720"}, "--size: '0x720' is not a size WxH"},
      {{"--size", "1280x720x3"}, "--size: '1280x720x3' is not a size WxH"},
      {{"--size", "99999x720"},
       "--size: '99999x720' is too large (the largest accepted is 16384x16384)"},
      {{"--size", "100000x100000"}, "the largest accepted is 16384x16384"},
      {{"--size", "99999999999999999999x720"}, "is not a size WxH"},
      {{"--seed", "-5"}, "--seed: '-5' is not a seed"},
      {{"--monkey", "abc", "--headless"}, "--monkey: 'abc' is not a seed"},
      {{"--log", ""}, "--log needs a non-empty path"},
      {{"--input"}, "--input needs a value"},
      {{"--headless=yes", "--frames", "3"}, "--headless takes no value"},
      {{"--headless"}, "--headless needs --frames"},
      {{"--headless", "--record", "r.txt"}, "--headless needs --frames"},
      {{"--screenshot", "a.png"}, "--screenshot needs --frames"},
      {{"--input", "a.txt", "--monkey", "1", "--frames", "3"},
       "--input and --monkey cannot be used together"},
      {{"--dump", "d.json"}, "--dump needs --frames (or --input)"},
      {{"--monkey-stay", "--frames", "3"}, "--monkey-stay needs --monkey"},
      {{"--monkey", "3", "--monkey-stay", "--record", "r.txt"},
       "--record cannot hold --monkey-stay's returns to the scene (the seed repeats the run)"},
      {{"--headless", "--monkey", "3", "--dump", "d.json"}, "--dump needs --frames"},
      // A file the run writes must never be the script it is about to play.
      {{"--input", "play.txt", "--record", "play.txt"},
       "--record 'play.txt' names the input script; it would be overwritten"},
      {{"--input", "play.txt", "--log", "./play.txt", "--frames", "3"},
       "--log './play.txt' names the input script"},
      {{"--input", "s/play.txt", "--prefs", "s/../s/play.txt"}, "--prefs 's/../s/play.txt' names"},
      {{"--input", "play.txt", "--screenshot", "play.txt", "--frames", "3"},
       "--screenshot 'play.txt' names the input script"},
      {{"--input", "play.txt", "--dump", "play.txt"}, "--dump 'play.txt' names the input script"},
      {{"--input", "play.txt", "--frame-stats", "play.txt"},
       "--frame-stats 'play.txt' names the input script"},
  };
  for (const Case& c : cases) {
    std::string message;
    int code = -1;
    std::string shown;
    for (auto& a : c.args) shown += a + " ";
    EXPECT_FALSE(eng::ParseCommandLine(c.args, message, code)) << shown;
    // 2 marks a command line that was refused; the program tests below expect 1 for a run that was
    // accepted but failed.
    EXPECT_EQ(code, 2) << shown;
    EXPECT_NE(message.find(c.reason), std::string::npos) << shown << "-> " << message;
  }
}

TEST(CommandLineTest, HelpAndVersionEndTheRunCleanly) {
  std::string message;
  int code = -1;
  // Help gives back no options, just as an error does, so a caller must look at the code to tell
  // them apart. The good option before it does not start a run.
  EXPECT_FALSE(eng::ParseCommandLine({"--frames", "3", "--help"}, message, code));
  EXPECT_EQ(code, 0);
  EXPECT_EQ(message, eng::UsageText());
  EXPECT_NE(message.find("--frame-time S"), std::string::npos);

  // What a parent needs comes before the testers' options.
  EXPECT_LT(message.find("--window"), message.find("For testers"));
  EXPECT_LT(message.find("prefs.json"), message.find("For testers"));
  // A text that is not found gives npos, the largest value. On the left of a comparison that
  // fails, so with "For testers" on this side its absence is caught, which the comparisons above
  // would let through.
  EXPECT_LT(message.find("For testers"), message.find("--headless"));

  std::string shortHelp;
  code = -1;
  EXPECT_FALSE(eng::ParseCommandLine({"-h"}, shortHelp, code));
  EXPECT_EQ(code, 0);
  EXPECT_EQ(shortHelp, eng::UsageText());

  // Reset because the 0 left by the call before would hide a code that is not set.
  code = -1;
  EXPECT_FALSE(eng::ParseCommandLine({"--version"}, message, code));
  EXPECT_EQ(code, 0);
  EXPECT_EQ(message, std::string("evcilik ") + EVC_VERSION);
}

// --- runs on the fixture scenes ---

TEST(RunnerTest, AScriptClicksButtonsAndFindsTargets) {
  RunOptions o = Headless(0);
  o.input = FixtureAssets() + "/clicks.txt";
  Runner r(o, nullptr);
  // Switched on before the run starts, so that its first lines are kept as well.
  r.engine().log.KeepLines(true);
  EXPECT_EQ(r.RunToEnd(), 0);
  EXPECT_EQ(r.frame(), 30) << "the quit on frame 30 ends the run before that frame";

  // The whole log is compared in order, so an additional line fails as surely as a lost one. A
  // press that hits a button gives two lines, the press itself and then the button's call; "press
  // 4.5 -2" is followed by another press, which shows that no button answered. The two skipped
  // targets leave an error line each but do not change the exit code of 0.
  const std::vector<std::string> expected = {
      "press 3 -2",  // the play button: canvas (300, -200) at 100 pixels to the unit
      "count",
      "add 5",  // a down and an up in the same frame on the tagged star
      "press -4 3",
      "press 4.5 -2",  // beside the button: pressed, but no click
      "press 2 1.5",   // half a unit above the box
      "error: input script line 15: @Ghost: no active object of that name; the event is skipped",
      "error: input script line 16: @#Nobody: no active object with that tag; the event is skipped",
      "key 0",
      "paused",
      "resumed",
      "press 0 0",
  };
  EXPECT_EQ(r.engine().log.Lines(), expected);
}

TEST(RunnerTest, ARecordingReplaysToTheSameRun) {
  // Declared ahead of the runners so that it is destroyed after them and the folder outlives their
  // use of it.
  TempDir dir;
  RunOptions o = Headless(0);
  o.input = FixtureAssets() + "/clicks.txt";
  o.record = dir / "clicks.rec";
  Runner first(o, nullptr);
  first.engine().log.KeepLines(true);
  ASSERT_EQ(first.RunToEnd(), 0);

  RunOptions replay = Headless(0);
  // The first Runner still exists when its recording is read here, so the file has to be complete
  // once RunToEnd returns, not only after the runner is destroyed.
  replay.input = o.record;
  Runner second(replay, nullptr);
  second.engine().log.KeepLines(true);
  ASSERT_EQ(second.RunToEnd(), 0);
  EXPECT_EQ(GameLines(second), GameLines(first));
  // Without a frame count a headless replay ends with its script's last event (frame 27).
  EXPECT_EQ(second.frame(), 28);
}

TEST(RunnerTest, AMonkeyRecordingReplaysToTheSameRun) {
  TempDir dir;
  // Both runs get the same frame count, since a monkey has no last event to stop at and logs of
  // different lengths could not be equal.
  RunOptions o = Headless(1, 3000);
  o.monkey = 5;
  o.record = dir / "monkey.rec";
  Runner first(o, nullptr);
  first.engine().log.KeepLines(true);
  ASSERT_EQ(first.RunToEnd(), 0);

  RunOptions replay = Headless(1, 3000);
  // No seed is set: the replay must get its whole input from the recording.
  replay.input = o.record;
  Runner second(replay, nullptr);
  second.engine().log.KeepLines(true);
  ASSERT_EQ(second.RunToEnd(), 0);
  // Compared unfiltered, unlike the scripted recording, so a notice about a skipped line in the
  // replay would fail the test.
  EXPECT_EQ(second.engine().log.Lines(), first.engine().log.Lines());
  EXPECT_EQ(second.engine().scenes.loadCount(), first.engine().scenes.loadCount());
  // Two empty logs would be equal as well; this makes sure the comparison had something to
  // compare.
  EXPECT_GT(first.engine().log.Lines().size(), 100u);
}

// Under the sanitizers: ten thousand frames of taps, drags over moving colliders, swipes,
// buttons that spawn, destroy, hide and reload, keys and pauses.
TEST(RunnerTest, TenThousandMonkeyFramesEndCleanly) {
  // At the default 1/60 s a frame this is about 167 seconds of game time.
  RunOptions o = Headless(1, 10000);
  // A fixed seed makes a failure repeatable. It also means the counts below depend on where these
  // taps happen to land, so moving things in the playground can make one of them drop to zero
  // without a fault in the runner.
  o.monkey = 20240601;
  Runner r(o, nullptr);
  r.engine().log.KeepLines(true);
  ASSERT_EQ(r.RunToEnd(), 0);
  EXPECT_EQ(r.frame(), 10000);
  EXPECT_EQ(r.engine().time.frameCount, 10000);

  const auto& lines = r.engine().log.Lines();
  auto count = [&](std::string_view prefix) {
    return std::count_if(lines.begin(), lines.end(),
                         [&](const std::string& l) { return l.starts_with(prefix); });
  };
  std::vector<std::string> errors;
  std::copy_if(lines.begin(), lines.end(), std::back_inserter(errors),
               [](const std::string& l) { return l.starts_with("error: "); });
  // Compared with an empty list rather than asked whether it is empty, so that a failure prints
  // the error lines themselves.
  EXPECT_EQ(errors, std::vector<std::string>{});
  // The run went through everything the playground offers.
  EXPECT_GT(count("grab "), 0);
  EXPECT_GT(count("spawn"), 0);
  EXPECT_GT(count("settled"), 0);
  EXPECT_GT(r.engine().scenes.loadCount(), 1) << "the reload button";
  ASSERT_TRUE(r.engine().activeScene());
  EXPECT_EQ(r.engine().activeScene()->name(), "playground");
}

// Whatever takes the game elsewhere, a kept monkey is back in its scene within a few frames,
// and lets go of what it held first.
TEST(RunnerTest, AKeptMonkeyComesBackToItsScene) {
  // The loop below works after each step, up to frame 2999, so it can send the monkey away at
  // frames 250, 500 and so on to 2750: at most 11 times, and fewer when a load is already waiting
  // at that moment.
  RunOptions o = Headless(1, 3000);
  o.monkey = 8;
  o.monkeyStays = true;
  Runner r(o, nullptr);
  r.engine().log.KeepLines(true);
  std::string error;
  // Started by hand instead of through RunToEnd, because the test has to change scenes between
  // steps.
  ASSERT_TRUE(r.Start(error)) << error;
  int sentAway = 0;
  long framesAway = 0;
  while (r.Step()) {
    const eng::Scene* now = r.engine().activeScene();
    // Away, the way back is asked for at once, and built ahead over the next frames.
    if ((!now || now->name() != "playground") && r.engine().scenes.pending() < 0) ++framesAway;
    // Skipped while a load is pending, so the test does not replace a change of scene that is
    // already on its way.
    if (r.frame() % 250 == 0 && r.engine().scenes.pending() < 0) {
      r.engine().scenes.LoadScene(0);
      ++sentAway;
    }
  }
  EXPECT_EQ(r.RunToEnd(), 0);
  // Without enough departures the limit on the next line would prove little, and with none it
  // would read 0 <= 0.
  ASSERT_GT(sentAway, 5);
  // Allows three uncounted-for frames for each departure, which is 33 at the most for 11 of them.
  EXPECT_LE(framesAway, sentAway * 3);
  ASSERT_TRUE(r.engine().activeScene());
  EXPECT_EQ(r.engine().activeScene()->name(), "playground");
}

TEST(RunnerTest, RunsExactlyTheFramesAsked) {
  Runner r(Headless(0, 5), nullptr);
  std::string error;
  ASSERT_TRUE(r.Start(error)) << error;
  int steps = 0;
  while (r.Step()) ++steps;
  EXPECT_EQ(steps, 4) << "the fifth step runs frame 4 and says it was the last";
  EXPECT_EQ(r.frame(), 5);
  EXPECT_EQ(r.engine().time.frameCount, 5);
  // A step after the end must do nothing, so a caller that asks once too often runs no additional
  // frame: the count stays at 5.
  EXPECT_FALSE(r.Step());
  EXPECT_EQ(r.engine().time.frameCount, 5);
}

/// A front end that only counts what F11 asked of it.
class FullscreenSpy : public eng::Platform {
 public:
  // Delivers no events of its own, so the keys in these tests come from the script alone.
  bool PollEvents(eng::Engine&, long, eng::ScriptRecorder*) override { return true; }
  eng::Vec2 ScreenSize() const override { return {1920, 1080}; }
  void Present(const eng::DrawList&) override {}
  bool SaveScreenshot(const std::string&, std::string&) override { return false; }
  std::unique_ptr<eng::AudioBackend> MakeAudio() override { return nullptr; }
  void ToggleFullscreen() override { ++toggles; }
  int toggles = 0;
};

TEST(RunnerTest, AScriptedF11SwitchesFullScreenAndEscapeDoesNotEndTheRun) {
  TempDir dir;
  RunOptions o = Headless(0, 10);
  // The number before each event is its frame. The Escape lines stand between and after the F11
  // lines, so a run that stopped at the first one would miss both the second toggle and the frame
  // count.
  o.input = dir.Write("keys.txt", "1 key f11\n3 key escape\n4 key f11\n6 key escape\n");
  // The runner gets a bare pointer to the spy, which is therefore declared first and destroyed
  // last.
  FullscreenSpy spy;
  Runner r(o, &spy);
  EXPECT_EQ(r.RunToEnd(), 0);
  EXPECT_EQ(r.frame(), 10) << "Escape never ends the run";
  EXPECT_EQ(spy.toggles, 2);
}

/// A front end that counts the frames it was given to draw.
class PresentSpy : public FullscreenSpy {
 public:
  void Present(const eng::DrawList&) override { ++presents; }
  int presents = 0;
};

TEST(RunnerTest, AFrameThatChangesSceneIsNotDrawnUnlessItIsTheLast) {
  // The picture of the scene left stays up one frame more and the next frame draws the new
  // one; the run's last frame is drawn whatever it does, its picture is the run's screenshot.
  struct Frame {
    int load;      // the scene asked for before the frame, or -1
    int presents;  // frames drawn once it has run
  };
  // Traced by row: an ordinary frame is drawn (1), the change to scene 1 is not (still 1), the
  // next frame shows the new scene (2), and the change back to scene 0 is drawn because it is the
  // last frame (3).
  const Frame frames[] = {{-1, 1}, {1, 1}, {-1, 2}, {0, 3}};
  PresentSpy spy;
  // The frame count is taken from the table, so its last row is also the last frame; a row added
  // at the end changes which change of scene is drawn.
  Runner r(Headless(0, std::size(frames)), &spy);
  std::string error;
  ASSERT_TRUE(r.Start(error)) << error;
  for (size_t i = 0; i < std::size(frames); ++i) {
    SCOPED_TRACE(i);
    if (frames[i].load >= 0) r.engine().scenes.LoadScene(frames[i].load);
    EXPECT_EQ(r.Step(), i + 1 < std::size(frames));
    if (frames[i].load >= 0) {
      // The change asked for before the step is complete when the step returns, even though its
      // picture was held back.
      EXPECT_EQ(r.engine().activeScene()->buildIndex(), frames[i].load);
    }
    EXPECT_EQ(spy.presents, frames[i].presents);
  }
}

TEST(RunnerTest, AQuitAskedByTheGameEndsTheRunAfterThatFrame) {
  Runner r(Headless(0, 100), nullptr);
  std::string error;
  ASSERT_TRUE(r.Start(error)) << error;
  ASSERT_TRUE(r.Step());
  // Asked between frames, the quit takes effect at the end of the next step: frame 2 still runs
  // and that step returns false. A quit in a script differs, as it ends the run before its own
  // frame.
  r.engine().RequestQuit();
  EXPECT_FALSE(r.Step());
  EXPECT_EQ(r.frame(), 2);
  EXPECT_FALSE(r.Step());
  EXPECT_EQ(r.frame(), 2);
}

TEST(RunnerTest, RefusesToStartWithTheReason) {
  TempDir dir;
  std::string badScript = dir.Write("bad.txt", "0 down 1 1\n# fine so far\n7 jump 3\n");
  // Makes "empty" a real folder without a scene table. It serves twice, as an assets folder that
  // cannot be used and as an input script that is a folder.
  dir.Write("empty/readme.txt", "no scenes here");
  struct Case {
    const char* what;
    // The temporary folder is passed as an argument because a function pointer cannot carry a
    // captured one.
    void (*change)(RunOptions&, const TempDir&);
    const char* reason;
  };
  const Case cases[] = {
      {"no scene table", [](RunOptions& o, const TempDir& d) { o.assets = d / "empty"; },
       "cannot read the scene table scenes/build.json"},
      {"no such build index", [](RunOptions& o, const TempDir&) { o.scene = 7; },
       "no scene has build index 7 in scenes/build.json"},
      {"a refused scene file", [](RunOptions& o, const TempDir&) { o.scene = 2; },
       "scene 2 cannot be loaded: scenes/broken.json"},
      {"a missing script", [](RunOptions& o, const TempDir& d) { o.input = d / "none.txt"; },
       "cannot read the input script"},
      {"a script that is a folder", [](RunOptions& o, const TempDir& d) { o.input = d / "empty"; },
       "is a folder"},
      {"a script with a bad line", [](RunOptions& o, const TempDir& d) { o.input = d / "bad.txt"; },
       "bad.txt': line 3: unknown event 'jump'"},
      {"a log file that cannot be written",
       [](RunOptions& o, const TempDir& d) { o.log = d / "no/dir/log.txt"; },
       "cannot write the log file"},
      {"a recording that cannot be written",
       [](RunOptions& o, const TempDir& d) { o.record = d / "no/dir/rec.txt"; },
       "cannot write the recording"},
  };
  for (const Case& c : cases) {
    // Fresh options in each round, so the one change made by the row is the only reason the start
    // can fail.
    RunOptions o = Headless(0, 3);
    c.change(o, dir);
    Runner r(o, nullptr);
    std::string error;
    EXPECT_FALSE(r.Start(error)) << c.what;
    EXPECT_NE(error.find(c.reason), std::string::npos) << c.what << ": " << error;
  }
  // RunToEnd gives a start failure as a non-zero exit.
  RunOptions o = Headless(7, 3);
  EXPECT_NE(Runner(o, nullptr).RunToEnd(), 0);
}

TEST(RunnerTest, TheLogFileHasEveryMessageOnItsOwnLineAtOnce) {
  TempDir dir;
  // Unreadable on purpose, so that opening the preferences produces a message during Start.
  std::string prefs = dir.Write("prefs.json", "{ not json");
  RunOptions o = Headless(0, 2);
  o.log = dir / "debug.log";
  o.prefs = prefs;
  Runner r(o, nullptr);
  std::string error;
  ASSERT_TRUE(r.Start(error)) << error;
  r.engine().log.Info("two\nlines");
  r.engine().log.Error("plain");

  // Read while the run is still going: every line is flushed as it is written.
  auto lines = SplitLines(ReadFile(o.log));
  // The complaint about the preferences and the two messages above make at least three lines. The
  // test must stop here otherwise, because the indices below would run out of range.
  ASSERT_GE(lines.size(), 3u);
  // The preference file is opened once the log listens, so its complaint is there.
  EXPECT_TRUE(lines[0].starts_with("error: ")) << lines[0];
  EXPECT_NE(lines[0].find("prefs.json"), std::string::npos) << lines[0];
  // The line break inside the message is written as a backslash and an n, so one message stays one
  // line in the file. Info lines have no prefix, errors begin with "error: ".
  EXPECT_EQ(lines[lines.size() - 2], "two\\nlines");
  EXPECT_EQ(lines.back(), "error: plain");
}

// --- the program itself ---

struct Outcome {
  // Stays -1 when the program could not be started, a value that no exit status or signal gives.
  int code = -1;
  std::string out, err;
};

/// Runs build/evcilik with `args` (no shell), its output caught in files under `dir`; in
/// the folder `cwd` when one is given, without the environment variables `unset`. A run
/// still going after a minute is killed (code 128 + 9): a hang fails the test, not ctest.
Outcome RunGame(const std::vector<std::string>& args, const TempDir& dir,
                const std::string& cwd = "", const std::vector<std::string>& unset = {}) {
  std::vector<std::string> argv = {EVC_GAME_BINARY};
  argv.insert(argv.end(), args.begin(), args.end());
  std::vector<char*> raw;
  // These pointers lead into the strings of argv, so argv must not be changed or destroyed before
  // the child is started.
  for (auto& a : argv) raw.push_back(a.data());
  // The argument list has no length of its own; the null pointer ends it, as it does the
  // environment list below.
  raw.push_back(nullptr);

  std::string outPath = dir / "stdout.txt", errPath = dir / "stderr.txt";
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                   0644);
  posix_spawn_file_actions_addopen(&actions, 2, errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                   0644);
  // The child carries out these actions in the order they were added, so its output files are
  // opened before it changes folder and a relative path to them would still hold.
  if (!cwd.empty()) posix_spawn_file_actions_addchdir_np(&actions, cwd.c_str());
  Outcome result;
  pid_t pid = 0;
  std::vector<char*> env;
  for (char** e = environ; *e; ++e) {
    std::string_view entry(*e);
    bool drop = false;
    // The "=" belongs to the test: without it, dropping HOME would drop a variable named HOMEPAGE
    // as well.
    for (const std::string& name : unset) drop |= entry.starts_with(name + "=");
    if (!drop) env.push_back(*e);
  }
  env.push_back(nullptr);
  // The first argument is used as a path and is not looked up in PATH. Failure is reported by the
  // returned error number, not by -1 and errno.
  int spawned = posix_spawn(&pid, raw[0], &actions, nullptr, raw.data(), env.data());
  posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0) {
    ADD_FAILURE() << "cannot start " << raw[0];
    return result;
  }
  int status = 0;
  // With WNOHANG the call gives 0 while the child is still running, so the loop sleeps 100 ms and
  // asks again; 600 rounds make the minute.
  for (int waited = 0; waitpid(pid, &status, WNOHANG) == 0; ++waited) {
    if (waited == 600) {
      ADD_FAILURE() << "the game was still running after a minute";
      kill(pid, SIGKILL);
      // Waits without WNOHANG this time: the killed child still has to be collected, and its
      // status is needed for the code below.
      waitpid(pid, &status, 0);
      break;
    }
    usleep(100 * 1000);
  }
  // Follows the shell's convention for a program ended by a signal: SIGKILL is 9 and gives 137. A
  // crash thus differs from the codes 0, 1 and 2 the tests expect.
  result.code = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  // Read only after the child has ended, when its output is complete.
  result.out = ReadFile(outPath);
  result.err = ReadFile(errPath);
  return result;
}

/// An assets folder holding one scene of engine parts only (the program knows no test parts).
void WritePlainAssets(const TempDir& dir) {
  dir.Write("assets/scenes/build.json", R"({"scenes": {"0": "scenes/plain.json"}})");
  // "Play" is the target of the scripts that press @Play, and as the third object of the file it
  // is the one the dump test looks up at index 2.
  dir.Write("assets/scenes/plain.json", R"({"name": "plain", "objects": [
    {"name": "Main Camera", "components": [{"type": "Camera"}]},
    {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
      {"name": "Play", "components": [{"type": "RectTransform"}, {"type": "Button"}]}]}]})");
}

TEST(GameBinaryTest, HelpVersionAndBadOptions) {
  TempDir dir;
  Outcome help = RunGame({"--help"}, dir);
  EXPECT_EQ(help.code, 0);
  EXPECT_EQ(help.out, eng::UsageText() + "\n");

  Outcome version = RunGame({"--version"}, dir);
  EXPECT_EQ(version.code, 0);
  EXPECT_EQ(version.out, std::string("evcilik ") + EVC_VERSION + "\n");

  Outcome bad = RunGame({"--frames", "abc"}, dir);
  EXPECT_NE(bad.code, 0);
  // The complaint goes to stderr alone, so a caller that reads stdout never takes it for the
  // answer it asked for.
  EXPECT_TRUE(bad.out.empty());
  EXPECT_NE(bad.err.find("--frames: 'abc'"), std::string::npos) << bad.err;

  // The options before the unknown one form a complete command line, so the refusal can only come
  // from --jump.
  Outcome unknown = RunGame({"--headless", "--frames", "2", "--jump"}, dir);
  EXPECT_NE(unknown.code, 0);
  EXPECT_NE(unknown.err.find("unknown option '--jump'"), std::string::npos) << unknown.err;
}

TEST(GameBinaryTest, CannotRunWithoutItsSceneOrWithABadScript) {
  TempDir dir;
  WritePlainAssets(dir);
  Outcome missing =
      RunGame({"--headless", "--frames", "3", "--assets", dir / "assets", "--scene", "9"}, dir);
  EXPECT_NE(missing.code, 0);
  EXPECT_NE(missing.err.find("no scene has build index 9"), std::string::npos) << missing.err;

  std::string script = dir.Write("bad.txt", "0 down @Play\n1 jump\n");
  // Given without --frames, which is allowed because the script bounds the run; the failure must
  // therefore come from the script's second line.
  Outcome badScript = RunGame({"--headless", "--assets", dir / "assets", "--input", script}, dir);
  EXPECT_NE(badScript.code, 0);
  EXPECT_NE(badScript.err.find("line 2: unknown event 'jump'"), std::string::npos) << badScript.err;
}

// The splash leads only to the menu: when the menu cannot be loaded the game does not wait
// there for ever, it says why (stderr, the log) and ends with an error code.
TEST(GameBinaryTest, AMenuThatCannotBeLoadedEndsTheRunWithTheReason) {
  struct Case {
    const char* what;
    const char* menu;  // nullptr: no file
    const char* reason;
  };
  const Case cases[] = {
      {"missing", nullptr, "scene 1 (scenes/menu.json) cannot be read"},
      {"not a scene", "{\"name\": \"menu\", \"objects\": 3}", "scenes/menu.json"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir dir;
    dir.Write("assets/scenes/build.json",
              R"({"scenes": {"0": "scenes/splash.json", "1": "scenes/menu.json"}})");
    // Copies the splash scene from the source tree rather than a made-up one, so the test follows
    // the way the game itself leaves that scene and notices when it changes.
    dir.Write("assets/scenes/splash.json",
              ReadFile(std::string(EVC_SOURCE_DIR) + "/assets/scenes/splash.json"));
    if (c.menu) dir.Write("assets/scenes/menu.json", c.menu);
    // 3000 frames are 50 seconds of game time at the default frame time, which leaves the splash
    // room to finish. A game that merely waited there would use them up and end with 0.
    Outcome run = RunGame(
        {"--headless", "--frames", "3000", "--assets", dir / "assets", "--log", dir / "debug.log"},
        dir);
    EXPECT_EQ(run.code, 1) << run.err;
    // The same sentence is looked for in two places with different prefixes: the program's name on
    // stderr, "error: " in the log.
    const std::string said = "cannot go on from the first scene: ";
    EXPECT_NE(run.err.find("evcilik: " + said), std::string::npos) << run.err;
    EXPECT_NE(run.err.find(c.reason), std::string::npos) << run.err;
    EXPECT_NE(ReadFile(dir / "debug.log").find("error: " + said), std::string::npos);
  }
}

TEST(GameBinaryTest, AHeadlessScriptedRunEndsWellAndWritesItsLog) {
  TempDir dir;
  WritePlainAssets(dir);
  // The third line names an object the scene does not have. It is due on frame 2 of 5, so the run
  // has to carry on past it and still end with 0.
  std::string script = dir.Write("play.txt", "0 down @Play\n1 up @Play\n2 down @Nobody\n");
  Outcome run = RunGame({"--headless", "--frames", "5", "--assets", dir / "assets", "--input",
                         script, "--log", dir / "debug.log"},
                        dir);
  EXPECT_EQ(run.code, 0) << run.err;
  EXPECT_NE(
      ReadFile(dir / "debug.log")
          .find("error: input script line 3: @Nobody: no active object of that name; the event is "
                "skipped\n"),
      std::string::npos);
}

// Without --assets the program looks in ./assets, then beside its build folder.
TEST(GameBinaryTest, FindsItsAssetsFromAnyFolder) {
  TempDir dir;
  dir.Write("elsewhere/readme.txt", "no assets here");
  // Scene 999 is in no table: the message shows that a table was found and read.
  Outcome beside =
      RunGame({"--headless", "--frames", "1", "--scene", "999"}, dir, dir / "elsewhere");
  EXPECT_NE(beside.code, 0);
  EXPECT_NE(beside.err.find("no scene has build index 999"), std::string::npos) << beside.err;

  WritePlainAssets(dir);
  // Run from the folder that now holds "assets". With no --scene given it takes build index 0, the
  // one entry of the plain table.
  Outcome here = RunGame({"--headless", "--frames", "2"}, dir, dir.path().string());
  EXPECT_EQ(here.code, 0) << here.err;
}

// The script a run plays is never overwritten by what the run writes, by whatever name.
TEST(GameBinaryTest, RefusesToWriteOverItsInputScript) {
  TempDir dir;
  WritePlainAssets(dir);
  const std::string text = "0 down @Play\n1 up @Play\n";
  std::string script = dir.Write("play.txt", text);
  // The link has a name of its own, so comparing the two paths as text would not find that they
  // are one file.
  std::filesystem::create_symlink(script, dir / "link.txt");
  for (const char* option : {"--record", "--log", "--prefs", "--screenshot", "--dump"}) {
    for (const std::string& target : {script, dir / "link.txt"}) {
      SCOPED_TRACE(std::string(option) + " " + target);
      Outcome run = RunGame({"--headless", "--frames", "3", "--assets", dir / "assets", "--input",
                             script, option, target},
                            dir);
      EXPECT_EQ(run.code, 2);
      EXPECT_NE(run.err.find("names the input script"), std::string::npos) << run.err;
      // An unchanged text shows the refusal came before the file was opened for writing, which
      // would have emptied it.
      EXPECT_EQ(ReadFile(script), text);
    }
  }
}

// Two files the run writes must be two: a log over the preference file would wipe the
// child's choices, a log over a recording would spoil it. Refused before either is opened.
TEST(GameBinaryTest, RefusesTwoOutputsNamingOneFile) {
  TempDir dir;
  WritePlainAssets(dir);
  const std::string kept = R"({"karakter": 1})";
  const std::string prefs = dir.Write("prefs.json", kept);
  const std::pair<const char*, const char*> pairs[] = {{"--log", "--prefs"},
                                                       {"--screenshot", "--prefs"},
                                                       {"--record", "--log"},
                                                       {"--dump", "--frame-stats"}};
  for (auto [first, second] : pairs) {
    SCOPED_TRACE(std::string(first) + " " + second);
    // The second option names the file by a relative path, so the two spellings differ. That path
    // is worked out from this process's folder, and holds in the child because no cwd is passed
    // and it starts in the same place.
    Outcome run = RunGame({"--headless", "--frames", "3", "--assets", dir / "assets", first, prefs,
                           second, "./" + std::filesystem::relative(prefs).string()},
                          dir);
    EXPECT_EQ(run.code, 2);
    EXPECT_NE(run.err.find("name the same file"), std::string::npos) << run.err;
    // The exit code alone would not show this: a file opened and emptied before the refusal would
    // give the same code and message.
    EXPECT_EQ(ReadFile(prefs), kept);
  }
}

// With no display, a run that would only end when its window is closed stops at once with
// the reason and the way out; one that ends by itself goes on offscreen.
TEST(GameBinaryTest, WithNoDisplayAnOpenEndedRunStopsAndSaysWhy) {
  TempDir dir;
  WritePlainAssets(dir);
  // No home either: the window's preference folder falls back to the working folder.
  const std::vector<std::string> noDisplay = {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER",
                                              "HOME", "XDG_DATA_HOME"};
  // Once with a preference file named and once without, since the second case also has to find a
  // default folder while HOME is unset.
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"--assets", dir / "assets"},
        std::vector<std::string>{"--assets", dir / "assets", "--prefs", dir / "prefs.json"}}) {
    Outcome run = RunGame(args, dir, dir.path().string(), noDisplay);
    EXPECT_EQ(run.code, 1) << run.err;
    EXPECT_NE(run.err.find("--headless --frames N"), std::string::npos) << run.err;
  }
  // The monkey never runs out of input: without a frame count it is open-ended too.
  Outcome monkey = RunGame({"--assets", dir / "assets", "--monkey", "3", "--mute"}, dir,
                           dir.path().string(), noDisplay);
  EXPECT_EQ(monkey.code, 1) << monkey.err;
  EXPECT_NE(monkey.err.find("--headless --frames N"), std::string::npos) << monkey.err;
  // The same lack of a display, but three frames give the run an end, so it must finish with 0
  // instead of stopping.
  Outcome bounded = RunGame({"--assets", dir / "assets", "--frames", "3", "--mute"}, dir,
                            dir.path().string(), noDisplay);
  EXPECT_EQ(bounded.code, 0) << bounded.err;
  // A script run ends with its script, as it does headless, instead of going on unseen.
  const std::string script = dir.Write("play.txt", "0 down @Play\n1 up @Play\n5 down 10 10\n");
  // Neither --headless nor --frames is given: the script alone provides the end, which is also
  // what lets --dump be accepted.
  Outcome scripted = RunGame({"--assets", dir / "assets", "--input", script, "--mute", "--prefs",
                              dir / "prefs.json", "--dump", dir / "d.json"},
                             dir, dir.path().string(), noDisplay);
  EXPECT_EQ(scripted.code, 0) << scripted.err;
  // The last event is due on frame 5 and counting starts at 0, so six frames have run.
  EXPECT_EQ(nlohmann::json::parse(ReadFile(dir / "d.json"))["frame"], 6);
}

TEST(GameBinaryTest, DumpsTheSceneAfterTheLastFrame) {
  TempDir dir;
  WritePlainAssets(dir);
  Outcome run = RunGame(
      {"--headless", "--frames", "4", "--assets", dir / "assets", "--dump", dir / "d.json"}, dir);
  ASSERT_EQ(run.code, 0) << run.err;
  auto dump = nlohmann::json::parse(ReadFile(dir / "d.json"));
  EXPECT_EQ(dump["scene"]["name"], "plain");
  EXPECT_EQ(dump["scene"]["buildIndex"], 0);
  EXPECT_EQ(dump["frame"], 4);
  // Objects are listed with a parent ahead of its children: the camera is 0, the canvas 1 and its
  // button 2. The path joins the names from the top down.
  EXPECT_EQ(dump["objects"][2]["path"], "Canvas/Play");
  EXPECT_EQ(dump["objects"][2]["interactable"], true);

  // Folders on the way to the dump are not created, and a dump that cannot be written makes the
  // whole run fail with 1.
  Outcome nowhere = RunGame({"--headless", "--frames", "1", "--assets", dir / "assets", "--dump",
                             dir / "no/such/folder/d.json"},
                            dir);
  EXPECT_EQ(nowhere.code, 1);
  EXPECT_NE(nowhere.err.find("cannot write the dump"), std::string::npos) << nowhere.err;
}

}  // namespace

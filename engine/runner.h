// The game loop around an Engine: what build/evcilik runs, and what tests drive through
// the same code (load a scene, feed input, step frames, read state and the log).
#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/frame_stats.h"
#include "engine/platform.h"
#include "engine/script.h"

namespace eng {

struct RunOptions {
  bool headless = false;
  /// Nobody sees the window (no display: SDL's offscreen window): a script run with no frame
  /// count ends with its script, as a headless one does.
  bool unseen = false;
  int scene = 0;
  long frames = -1;  ///< -1: until the window is closed (headless: must be given)
  float frameTime = 1.0f / 60;
  Vec2 size{1920, 1080};
  uint64_t seed = 1;
  std::string prefs;   ///< empty: the default preference file
  std::string log;     ///< empty: no log file
  std::string input;   ///< scripted input file
  std::string record;  ///< record the session to this file
  std::optional<uint64_t> monkey;
  bool monkeyStays = false;  ///< the monkey keeps to the starting scene (Monkey::StayIn)
  std::string screenshot;    ///< after the last frame, save a PNG
  std::string dump;          ///< after the last frame, write the scene as JSON (scene_dump.h)
  std::string assets = "assets";
  bool mute = false;
  bool fullscreen = true;  ///< --window keeps a window
  std::string frameStats;  ///< write the frame-time report there at the end of the run
};

/// Parses the command line (the arguments after the program's name); on --help/--version or an
/// error fills `message` and returns nothing (`exitCode` says how to end: 0 for help and version, 2
/// for bad arguments).
std::optional<RunOptions> ParseCommandLine(const std::vector<std::string>& args,
                                           std::string& message, int& exitCode);
std::string UsageText();
/// The run ends by itself (a frame count or a script) rather than when a window is closed.
/// The monkey alone never runs out of input.
bool EndsByItself(const RunOptions& options);

/// Steps an engine frame by frame with optional scripted or monkey input.
class Runner {
 public:
  Runner(const RunOptions& options, Platform* platform);
  ~Runner();

  Engine& engine() { return *engine_; }
  /// False (with the reason) when the run cannot start: scene table, start scene, script.
  bool Start(std::string& error);
  /// One frame: input, Engine::Frame, drawing. False when the run should end.
  bool Step();
  /// Runs until the frame count, a quit or the window closing; returns the exit code.
  int RunToEnd();
  long frame() const { return frame_; }
  /// Tells the front end of the sprites the scene can show that it has not heard of yet.
  void TellShownSprites();
  /// The frame times so far (kept only with --frame-stats).
  const FrameStats& frameStats() const { return stats_; }

 private:
  RunOptions options_;
  Platform* platform_;
  std::unique_ptr<Engine> engine_;
  std::unique_ptr<ScriptPlayer> script_;
  std::unique_ptr<ScriptRecorder> recorder_;
  std::unique_ptr<Monkey> monkey_;
  std::unique_ptr<class LogFile> logFile_;
  DrawList drawList_;
  FrameStats stats_;
  // How much of Resources::shownSprites the front end has been told of.
  int shownGeneration_ = -1;
  size_t shownTold_ = 0;
  long frame_ = 0;
  bool started_ = false;
  bool quit_ = false;
  /// Why the run cannot go on, once it cannot.
  std::string fatal_;
};

/// Registers the engine's own component types (done once, automatically).
void RegisterEngineComponents(class Registry& registry);

}  // namespace eng

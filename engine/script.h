// Scripted input: lines "FRAME EVENT [ARGS]" ('#' starts a comment):
//   down X Y | move X Y | up X Y     the pointer, screen pixels, y up
//   key left|right|up|down
//   pause | resume | quit
// X Y may be "@NAME" (the first active object of that name, projected to the screen) or
// "@#TAG", optionally followed by a pixel offset "+DX +DY" (signs required).
// Also the recorder (same format) and the monkey (random input from a seed).
#pragma once
#include <cstdint>
#include <fstream>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "engine/math.h"

namespace eng {

class Engine;
class ScriptRecorder;

struct ScriptEvent {
  enum class Type { Down, Move, Up, Key, Pause, Resume, Quit } type = Type::Down;
  long frame = 0;
  Vec2 position;        ///< when no target is named
  std::string target;   ///< "NAME" or "#TAG"; empty for plain coordinates
  Vec2 offset;
  std::string key;      ///< left, right, up, down
  int line = 0;
};

/// Parses a script; on an error returns nothing and sets `error`, naming the line:
/// "line 7: unknown event 'jump'".
std::optional<std::vector<ScriptEvent>> ParseScript(const std::string& text, std::string& error);

/// The screen position an event means now (targets projected through the camera or canvas);
/// nothing when its target is not found (logged by the caller).
std::optional<Vec2> ResolvePosition(Engine& engine, const ScriptEvent& e);

/// Feeds a script frame by frame.
class ScriptPlayer {
 public:
  explicit ScriptPlayer(std::vector<ScriptEvent> events) : events_(std::move(events)) {}
  /// Applies the events of `frame` to the engine's input (before Engine::Frame), and
  /// writes them, targets resolved, to `recorder` when one is given.
  /// Returns false when a quit event was reached.
  bool Apply(Engine& engine, long frame, ScriptRecorder* recorder = nullptr);
  bool finished() const { return next_ >= events_.size(); }

 private:
  std::vector<ScriptEvent> events_;
  size_t next_ = 0;
};

/// Writes what the player does in the script format.
class ScriptRecorder {
 public:
  explicit ScriptRecorder(const std::string& path) : out_(path) {}
  bool ok() const { return static_cast<bool>(out_); }
  void Down(long frame, Vec2 p);
  void Move(long frame, Vec2 p);
  void Up(long frame, Vec2 p);
  void Key(long frame, const std::string& key);
  void Pause(long frame, bool paused);

 private:
  std::ofstream out_;
  Vec2 last_{-1, -1};
};

/// Random input, repeatable from its seed: presses, drags, swipes, taps on buttons,
/// arrow keys, pause and resume.
class Monkey {
 public:
  explicit Monkey(uint64_t seed) : gen_(seed) {}
  /// Feeds this frame's share of the current gesture (and tells `recorder`, when given).
  void Apply(Engine& engine, long frame, ScriptRecorder* recorder = nullptr);

 private:
  std::mt19937_64 gen_;
  int gestureFramesLeft_ = 0;
  Vec2 pos_, vel_;
  bool paused_ = false;
};

}  // namespace eng

// Scripted input: lines "FRAME EVENT [ARGS]" ('#' starts a comment):
//   down X Y | move X Y | up X Y     the pointer, screen pixels, y up
//   key left|right|up|down|escape|f11
//   pause | resume | quit
// X Y may be "@NAME" (the first active object of that name, projected to the screen) or
// "@#TAG", optionally followed by a pixel offset "+DX +DY" (signs required).
// Also the recorder (same format) and the monkey (random input from a seed).
#pragma once
#include <cstdint>
#include <fstream>
#include <map>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "engine/math.h"

namespace eng {

class Engine;
class ScriptRecorder;

struct ScriptEvent {
  enum class Type { Down, Move, Up, Key, Pause, Resume, Quit } type = Type::Down;
  long frame = 0;
  Vec2 position;       ///< when no target is named
  std::string target;  ///< "NAME" or "#TAG"; empty for plain coordinates
  Vec2 offset;
  std::string key;  ///< left, right, up, down, escape, f11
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

/// Random input, repeatable from its seed, leaning towards what a child touches: most
/// gestures press on the things in the world (colliders) and on the buttons that can be
/// pressed, drag one thing onto another, scrub back and forth over it; the rest are taps,
/// drags and swipes anywhere, arrow keys, pause and resume. Like a child it learns what
/// can be picked up (a thing that followed the finger) and reaches for that more often.
class Monkey {
 public:
  explicit Monkey(uint64_t seed) : gen_(seed) {}
  /// Keeps the monkey in the scene of this build index: whenever the game has moved on to
  /// another scene (the back button, a finished game), that scene is loaded again. A
  /// button after whose presses the scene was mostly left soon (the way back) is then
  /// no longer pressed, so that a visit lasts long enough to finish what the scene asks.
  /// A visit counts once for a button however often it was pressed in it, and for a few
  /// seconds after a press no other button is pressed, so a slow way out is told apart.
  void StayIn(int buildIndex) { home_ = buildIndex; }
  /// Feeds this frame's share of the current gesture (and tells `recorder`, when given).
  void Apply(Engine& engine, long frame, ScriptRecorder* recorder = nullptr);

 private:
  /// Starts a gesture: the pointer goes down at path[0] and visits one point a frame.
  void Begin(Engine& engine, long frame, ScriptRecorder* recorder, std::vector<Vec2> path);
  /// Ends the current gesture at its present point.
  void LetGo(Engine& engine, long frame, ScriptRecorder* recorder);
  /// The buttons pressed in the kept scene, by path.
  struct Pressed {
    int presses = 0;        ///< visits it was pressed in (however often in each)
    int leftSoonAfter = 0;  ///< of those, visits the scene was left soon after it
    long lastFrame = -1;    ///< its last press in this visit, or -1
  };
  bool Avoided(const std::string& button) const;
  std::mt19937_64 gen_;
  std::optional<int> home_;
  std::map<std::string, Pressed> pressed_;
  /// Paths of the things that followed the finger when carried.
  std::set<std::string> movable_;
  /// The rest of the current gesture, one point a frame; the pointer is let go at the last.
  std::vector<Vec2> path_;
  size_t step_ = 0;
  /// The thing the current gesture started on, and where it was then.
  std::string carried_;
  Vec3 carriedFrom_;
  int pausedFramesLeft_ = 0;
  bool paused_ = false;
};

}  // namespace eng

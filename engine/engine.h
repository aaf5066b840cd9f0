// Engine: everything a running game has once, and the frame loop.
//
// One frame (Frame):
//   input (already fed by the front end) → Start of new components → UI buttons → fixed
//   physics steps (FixedUpdate, then physics with its trigger and collision notices) →
//   Start of components made meanwhile → Update → routines → tweens → sound →
//   end-of-frame destruction → the scene load asked for, if any (else a slice of the scene
//   being built ahead, SceneManager::Prefetch).
// Drawing is the front end's, after Frame returns.
#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "engine/audio.h"
#include "engine/input.h"
#include "engine/log.h"
#include "engine/math.h"
#include "engine/preferences.h"
#include "engine/random.h"
#include "engine/resources.h"
#include "engine/scene_manager.h"
#include "engine/time.h"

namespace eng {

struct EngineConfig {
  std::string assetsRoot = "assets";
  /// Empty: a store that is never written to disk.
  std::string prefsPath;
  uint64_t seed = 1;
  /// The game's screen in pixels (the 16:9 area inside any letterbox).
  Vec2 screenSize{1920, 1080};
};

class Engine {
  // Declared before the scenes: components of the last scene still stop their sounds
  // while it is destroyed with the engine.
  std::unique_ptr<AudioBackend> audio_;

 public:
  explicit Engine(const EngineConfig& config);
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  Time time;
  Input input;
  Log log;
  Random random;
  Preferences prefs;
  Resources resources;
  SceneManager scenes;

  /// Pixels of the game's screen, y up from the bottom-left corner.
  Vec2 screenSize;

  /// The sound back end; a silent headless one unless the front end sets another.
  AudioBackend& audio() { return *audio_; }
  void SetAudioBackend(std::unique_ptr<AudioBackend> backend);

  Scene* activeScene() const { return scenes.active(); }

  /// Runs one frame of `realDelta` real seconds (see the frame order above).
  void Frame(float realDelta);
  /// The application went to the background (true) or came back (false).
  void SetPaused(bool paused);
  /// The application is about to end: OnApplicationQuit on every component.
  void Quit();
  /// A behaviour asks for the game to end (the grown-ups' "quit"): the runner ends the run
  /// after this frame, as when the window is closed.
  void RequestQuit() { quitRequested_ = true; }
  bool quitRequested() const { return quitRequested_; }
  /// Seconds the last frame spent loading a scene, or building one ahead (0 when neither).
  double lastLoadSeconds() const { return lastLoadSeconds_; }

 private:
  float fixedAccumulator_ = 0;
  double lastLoadSeconds_ = 0;
  bool quitRequested_ = false;
};

}  // namespace eng

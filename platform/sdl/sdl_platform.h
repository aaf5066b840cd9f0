// The desktop front end on SDL2, written so that the same code builds for SDL's Android
// port: a resizable window (or an offscreen picture when there is no display) showing the
// game letterboxed at its 16:9 design size, sprites and texts drawn sharp for the real
// pixel size, sound through our own mixer, and the mouse or the first finger as the pointer.
#pragma once
#include <SDL.h>

#include <memory>
#include <string>
#include <utility>

#include "engine/platform.h"
#include "engine/runner.h"
#include "platform/sdl/asset_errors.h"
#include "platform/sdl/draw_list_renderer.h"
#include "platform/sdl/painter.h"
#include "platform/sdl/show_gate.h"
#include "platform/sdl/viewport.h"

namespace eng {

class Log;

/// Where the game keeps its preference file: SDL's per-user folder for the game
/// ("prefs.json" in it); empty when the system offers none.
std::string SdlPreferencesPath();

/// Whether a fatal error is also shown in a message box: in a window someone sees, when
/// stderr is no terminal (a game started from the desktop, where nobody reads it).
bool ErrorNeedsMessageBox(bool windowShown, bool stderrIsTerminal);

class SdlPlatform : public Platform {
 public:
  /// `log` receives asset errors (nullptr: stderr); it must outlive this front end, or be
  /// replaced with SetLog before it goes.
  explicit SdlPlatform(const RunOptions& options, Log* log = nullptr);
  ~SdlPlatform() override;
  SdlPlatform(const SdlPlatform&) = delete;
  SdlPlatform& operator=(const SdlPlatform&) = delete;

  /// Opens the window (or the offscreen target when headless). False with the reason when
  /// no picture can be shown at all. Run on first use when the caller has not.
  bool Init(std::string& error);
  void SetLog(Log* log);

  bool PollEvents(Engine& engine, long frame, ScriptRecorder* recorder) override;
  /// The game's screen: the size asked for (RunOptions::size), whatever the window's size;
  /// the window shows it scaled into its letterbox.
  Vec2 ScreenSize() const override { return options_.size; }
  void Present(const DrawList& list) override;
  bool SaveScreenshot(const std::string& path, std::string& error) override;
  std::unique_ptr<AudioBackend> MakeAudio() override;
  void Pace(float frameTime) override;
  void Prefetch(const std::vector<const Sprite*>& sprites, bool replace) override;
  FrameCosts lastCosts() const override { return costs_; }
  void ToggleFullscreen() override;
  /// The window fills the screen.
  bool fullscreen() const;
  /// A message box on the window, when ErrorNeedsMessageBox says so.
  void ShowError(const std::string& message) override;

  /// The letterboxed game area on the output as it is now.
  Viewport CurrentViewport() const;
  /// Present's drawer, for tests and the benchmark (nullptr before Init).
  DrawListRenderer* drawer() { return drawer_.get(); }
  /// True when drawing goes to an offscreen picture (headless, or no display).
  bool offscreen() const { return offscreen_; }
  /// True when the frame is drawn by our own software compositor rather than a GPU.
  bool software() const { return renderer_ == nullptr && painter_ != nullptr; }
  /// The window (nullptr headless).
  SDL_Window* window() const { return window_; }

 protected:
  /// Picks how the window is drawn: a GPU renderer, else our compositor on the window's own
  /// picture, else SDL's software renderer. A front end that shows the picture its own way
  /// (the browser's canvas) gives the painter instead, through SetPainter.
  virtual bool MakeWindowPainter(std::string& error);
  void SetPainter(std::unique_ptr<Painter> painter) { painter_ = std::move(painter); }

 private:
  bool HandleEvent(const SDL_Event& e, Engine& engine, long frame, ScriptRecorder* recorder);
  /// A point in window coordinates as game pixels (y up).
  Vec2 WindowToGame(float x, float y) const;
  /// A touch point (0..1 across the window) as game pixels (y up).
  Vec2 TouchToGame(float x, float y) const;
  void PointerDown(Engine& engine, long frame, ScriptRecorder* recorder, Vec2 p);
  void PointerMove(Engine& engine, long frame, ScriptRecorder* recorder, Vec2 p);
  void PointerUp(Engine& engine, long frame, ScriptRecorder* recorder, Vec2 p);
  void SetPaused(Engine& engine, long frame, ScriptRecorder* recorder, bool paused);
  /// Draws `list`; false when nothing changed since the frame shown last.
  bool Draw(const DrawList& list);
  /// Init for a caller that skipped it; false when there is nothing to draw on.
  bool Ready();

  RunOptions options_;
  std::shared_ptr<AssetErrors> errors_;
  bool initTried_ = false;
  bool videoStarted_ = false;
  bool offscreen_ = false;
  SDL_Window* window_ = nullptr;
  SDL_Surface* target_ = nullptr;     ///< the headless picture
  SDL_Renderer* renderer_ = nullptr;  ///< only when SDL's renderer draws the window
  std::unique_ptr<Painter> painter_;
  std::unique_ptr<DrawListRenderer> drawer_;
  DrawList last_;  ///< the last frame's list, to tell a frame that changed nothing
  bool drewOnce_ = false;
  ShowGate gate_;  ///< holds back a frame that lacks a picture still being made
  /// Told before the first frame: made once that frame's own pictures are under way.
  std::vector<const Sprite*> early_;
  FrameCosts costs_;

  // The pointer is either the mouse or one finger, never both at once.
  enum class Pointer { None, Mouse, Finger } pointer_ = Pointer::None;
  SDL_TouchID touch_ = 0;
  SDL_FingerID finger_ = 0;
  Vec2 lastPointer_;
  bool paused_ = false;
  bool audioWarned_ = false;
  Uint64 nextFrame_ = 0;
};

}  // namespace eng

// A front end: where events come from and where frames go. The headless runner needs
// none; platform/sdl provides the window.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/audio.h"
#include "engine/draw_list.h"
#include "engine/frame_stats.h"

namespace eng {

class Engine;
class ScriptRecorder;

class Platform {
 public:
  virtual ~Platform() = default;
  /// Feeds this frame's events into engine.input (and to `recorder` when set), handles
  /// pause and resume (Engine::SetPaused). Returns false when the window was closed.
  virtual bool PollEvents(Engine& engine, long frame, ScriptRecorder* recorder) = 0;
  /// The game's screen in pixels (the 16:9 area inside the letterbox).
  virtual Vec2 ScreenSize() const = 0;
  /// Draws one frame.
  virtual void Present(const DrawList& list) = 0;
  /// Saves the last frame drawn as a PNG; false (with `error`) when it cannot.
  virtual bool SaveScreenshot(const std::string& path, std::string& error) = 0;
  /// A sound back end for the engine, or nullptr for silence.
  virtual std::unique_ptr<AudioBackend> MakeAudio() = 0;
  /// Waits so that frames keep their pace in a window; a no-op offscreen.
  virtual void Pace(float /*frameTime*/) {}
  /// The sprites the scenes in memory can show (Resources::shownSprites): their pictures
  /// may be made ahead. With `replace` the list is the whole of them (another scene came).
  virtual void Prefetch(const std::vector<const Sprite*>& /*sprites*/, bool /*replace*/) {}
  /// Switches between full screen and a window (F11); a no-op where there is no window.
  virtual void ToggleFullscreen() {}
  /// What the last Present spent its time on (the frame-time report reads it).
  virtual FrameCosts lastCosts() const { return {}; }
  /// Tells the one at the window why the game cannot go on, where stderr reaches nobody (a
  /// game started from the desktop); the runner has written it to stderr already.
  virtual void ShowError(const std::string& /*message*/) {}
};

}  // namespace eng

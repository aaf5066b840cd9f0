// The browser's front end: the desktop's SDL front end with the frame shown on the page's
// canvas by our own compositor, its drawing buffer the canvas's CSS size times the device
// pixel ratio, and no pacing of its own (the browser's frame callback keeps the beat). Only
// what the compositor drew again goes to the canvas.
#pragma once
#include <SDL.h>

#include <cstdint>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/math.h"
#include "platform/sdl/sdl_platform.h"

namespace eng {

class WebPlatform : public SdlPlatform {
 public:
  using SdlPlatform::SdlPlatform;
  ~WebPlatform() override;

  /// Reads the canvas's size as the page lays it out; called before each frame. True when
  /// it changed (the next frame is drawn whole).
  bool FollowCanvas();
  /// The desktop's Present draws only a frame whose list changed; here a canvas given a new
  /// size (and so cleared) is drawn again whole at once, even when nothing in the game moved.
  void Present(const DrawList& list) override;
  /// The browser calls back at the screen's rate: nothing to wait for here.
  void Pace(float /*frameTime*/) override {}
  /// A point of the game (game pixels, y up) in CSS pixels from the canvas's top-left.
  std::optional<Vec2> GameToCanvasCss(Vec2 game) const;
  /// True when the compositor drew something, or a frame went to the canvas, since the last
  /// call: the picture is changing.
  bool TakeChanged();

  /// Draws a text with each of the game's fonts on a worker thread, once, while the first
  /// frame is made (called after Init; the first frame waits for it before it draws).
  void WarmUpTexts();

  /// What the compositor drew since the frame last shown: the whole picture, or areas of it.
  struct Drawn {
    bool whole = false;
    std::vector<SDL_Rect> areas;
    /// Adds one frame's drawing: `whole`, or only `areas`.
    void Add(bool whole, const std::vector<SDL_Rect>& areas);
  };

 protected:
  bool MakeWindowPainter(std::string& error) override;

 private:
  class Compositor;
  SDL_Surface* Target();
  void Show();

  SDL_Surface* surface_ = nullptr;  ///< what the compositor draws into, xRGB
  int canvasW_ = 0, canvasH_ = 0;   ///< the canvas's drawing buffer, pixels
  double cssW_ = 0, cssH_ = 0;      ///< the canvas as laid out, CSS pixels
  bool fresh_ = false;              ///< the surface was made anew since the compositor's last frame
  Drawn drawn_;                     ///< what the compositor drew since the frame last shown
  bool changed_ = false;
  bool resized_ = false;    ///< the canvas took a new size since the last frame
  bool presented_ = false;  ///< a frame was presented
  std::thread textWarmUp_;  ///< WarmUpTexts' thread, until the first frame draws
  bool ttfHeld_ = false;    ///< WarmUpTexts holds SDL_ttf started until its thread is done
  void EndWarmUp();
};

}  // namespace eng

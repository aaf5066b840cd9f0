// The browser's front end: the desktop's SDL front end with the frame shown on the page's
// canvas by our own compositor, its drawing buffer the canvas's CSS size times the device
// pixel ratio, and no pacing of its own (the browser's frame callback keeps the beat).
#pragma once
#include <SDL.h>

#include <cstdint>
#include <optional>
#include <string>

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
  /// The browser calls back at the screen's rate: nothing to wait for here.
  void Pace(float /*frameTime*/) override {}
  /// A point of the game (game pixels, y up) in CSS pixels from the canvas's top-left.
  std::optional<Vec2> GameToCanvasCss(Vec2 game) const;

 protected:
  bool MakeWindowPainter(std::string& error) override;

 private:
  SDL_Surface* Target();
  void Show();

  SDL_Surface* surface_ = nullptr;  ///< what the compositor draws into, xRGB
  int canvasW_ = 0, canvasH_ = 0;   ///< the canvas's drawing buffer, pixels
  double cssW_ = 0, cssH_ = 0;      ///< the canvas as laid out, CSS pixels
};

}  // namespace eng

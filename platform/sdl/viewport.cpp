#include "platform/sdl/viewport.h"

#include <algorithm>
#include <cmath>

namespace eng {

Viewport Viewport::Fit(Vec2 output, Vec2 game) {
  Viewport v;
  if (output.x <= 0 || output.y <= 0 || game.x <= 0 || game.y <= 0) return v;
  float scale = std::min(output.x / game.x, output.y / game.y);
  // Whole pixels keep the bars' edges crisp; the scale follows from the rounded width so
  // that the picture fills the area exactly.
  v.w = std::max(1, static_cast<int>(std::lround(game.x * scale)));
  v.h = std::max(1, static_cast<int>(std::lround(game.y * scale)));
  v.w = std::min(v.w, static_cast<int>(output.x));
  v.h = std::min(v.h, static_cast<int>(output.y));
  v.x = (static_cast<int>(output.x) - v.w) / 2;
  v.y = (static_cast<int>(output.y) - v.h) / 2;
  v.scale = static_cast<float>(v.w) / game.x;
  return v;
}

Vec2 Viewport::ToGame(Vec2 output, Vec2 game) const {
  if (w <= 0 || h <= 0) return {0, 0};
  float gx = (output.x - static_cast<float>(x)) * game.x / static_cast<float>(w);
  float gy = (output.y - static_cast<float>(y)) * game.y / static_cast<float>(h);
  gx = std::clamp(gx, 0.0f, game.x);
  gy = std::clamp(gy, 0.0f, game.y);
  return {gx, game.y - gy};
}

}  // namespace eng

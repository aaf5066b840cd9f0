// Where the game's picture sits on an output of any shape: the largest rectangle of the
// game's aspect that fits, centred, with black bars on the sides left over.
#pragma once
#include "engine/math.h"

namespace eng {

struct Viewport {
  int x = 0, y = 0, w = 0, h = 0;  ///< output pixels, y down from the top-left corner
  float scale = 1;                 ///< output pixels per game pixel

  /// The letterboxed area for an output of `output` pixels showing a game of `game` pixels.
  static Viewport Fit(Vec2 output, Vec2 game);
  /// A point on the output (pixels, y down) as game pixels with y up from the bottom-left,
  /// kept on the game's screen (a touch on a bar counts at the nearest edge).
  Vec2 ToGame(Vec2 output, Vec2 game) const;
};

}  // namespace eng

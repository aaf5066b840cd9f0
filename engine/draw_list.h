// What a frame shows, as a flat list of quads and texts in screen pixels, in drawing
// order: world sprites and particles by sorting order through the main camera, then each
// canvas by its sorting order. Front ends only draw the list.
#pragma once
#include <string>
#include <vector>

#include "engine/math.h"
#include "engine/resources.h"

namespace eng {

class Scene;

struct DrawItem {
  enum class Kind { Sprite, Text, Rect } kind = Kind::Sprite;
  const Sprite* sprite = nullptr;  ///< Sprite: nullptr draws a plain rectangle of `color`
  Vec2 center;                     ///< screen pixels, y down from the top-left corner
  Vec2 size;                       ///< screen pixels
  float rotation = 0;              ///< degrees, counter-clockwise
  Color color;
  bool flipX = false;
  /// Horizontal fill from the left, 0..1 (UI images).
  float fill = 1;
  std::string text;
  float fontPixels = 0;
  int align = 1;  ///< 0 left, 1 centre, 2 right
  bool bold = true;
  bool operator==(const DrawItem&) const = default;
};

struct DrawList {
  Color clear{0, 0, 0, 1};
  std::vector<DrawItem> items;
  bool operator==(const DrawList&) const = default;
};

/// Builds the draw list of a scene for a screen of `screen` pixels.
void BuildDrawList(const Scene& scene, Vec2 screen, DrawList& out);

}  // namespace eng

// SpriteRenderer: draws a sprite at its object in the world, by sorting order.
#pragma once
#include "engine/component.h"
#include "engine/math.h"
#include "engine/resources.h"
#include "engine/type_info.h"

namespace eng {

class SpriteRenderer : public Component {
 public:
  const Sprite* sprite = nullptr;
  Color color;
  bool flipX = false;
  /// Higher draws later (on top); equal orders draw in tree order.
  int sortingOrder = 0;
  /// Size in world units at scale 1; (0, 0) means the sprite's pixels / 100.
  Vec2 size;

  static void Describe(TypeInfo<SpriteRenderer>& t);
  /// The drawn size in world units at scale 1.
  Vec2 DrawSize() const;
};

}  // namespace eng

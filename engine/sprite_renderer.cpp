/*
 * Exposes the renderer's fields by name to scene files and derives its drawn size, an explicit one
 * winning over the sprite's pixels.
 */
#include "engine/sprite_renderer.h"

namespace eng {

void SpriteRenderer::Describe(TypeInfo<SpriteRenderer>& t) {
  t.Field("sprite", &SpriteRenderer::sprite)
      .Field("color", &SpriteRenderer::color)
      .Field("flipX", &SpriteRenderer::flipX)
      .Field("sortingOrder", &SpriteRenderer::sortingOrder)
      .Field("size", &SpriteRenderer::size);
}

Vec2 SpriteRenderer::DrawSize() const {
  // One non-zero axis is enough: (3, 0) comes back as it is, its height not taken from the sprite.
  if (size.x != 0 || size.y != 0) return size;
  // A hundred sprite pixels make one world unit.
  if (sprite) return sprite->pixelSize * 0.01f;
  return {};
}

}  // namespace eng

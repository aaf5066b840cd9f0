#include "platform/sdl/draw_list_renderer.h"

#include <algorithm>
#include <cmath>

namespace eng {

namespace {

/// The item's box, cut to the left `fill` of it; flipped, the cut-off part is on the left
/// instead, as the whole picture is mirrored. Turned about the item's centre.
Quad BoxOf(const DrawItem& item, float scale, float fill) {
  float w = item.size.x * scale, h = item.size.y * scale;
  Quad q;
  q.dest = {item.center.x * scale - w / 2, item.center.y * scale - h / 2, w * fill, h};
  if (item.flipX) q.dest.x += w * (1 - fill);
  q.degrees = item.rotation;
  q.pivot = {item.center.x * scale, item.center.y * scale};
  q.flip = item.flipX;
  q.tint = item.color;
  return q;
}

}  // namespace

DrawListRenderer::DrawListRenderer(Painter& painter, AssetErrors& errors,
                                   std::vector<std::string> fontFolders)
    : painter_(painter),
      sprites_(painter, errors),
      texts_(painter, errors, std::move(fontFolders)) {}

void DrawListRenderer::Draw(const DrawList& list, const Viewport& view, Vec2 game) {
  painter_.Begin(view, list.clear);
  if (view.w > 0 && view.h > 0 && game.x > 0) {
    float scale = static_cast<float>(view.w) / game.x;
    for (const DrawItem& item : list.items) {
      if (!(item.color.a > 0)) continue;
      switch (item.kind) {
        case DrawItem::Kind::Sprite:
          if (item.sprite) {
            DrawSprite(item, scale);
          } else {
            DrawRect(item, scale);
          }
          break;
        case DrawItem::Kind::Rect:
          DrawRect(item, scale);
          break;
        case DrawItem::Kind::Text:
          DrawText(item, scale);
          break;
      }
    }
  }
  painter_.End();
}

void DrawListRenderer::EndFrame() {
  sprites_.EndFrame();
  texts_.EndFrame();
}

void DrawListRenderer::DrawSprite(const DrawItem& item, float scale) {
  float fill = Clamp01(item.fill);
  Vec2 drawn{item.size.x * scale, item.size.y * scale};
  if (!(fill > 0) || !(drawn.x > 0) || !(drawn.y > 0)) return;
  auto found = sprites_.Get(*item.sprite, drawn);
  if (!found.picture) return;
  Quad q = BoxOf(item, scale, fill);
  const Picture& p = *found.picture;
  q.src = {0, 0, std::max(1, static_cast<int>(std::lround(static_cast<float>(p.w()) * fill))),
           p.h()};
  // The checker shows that something is missing; a tint could hide it.
  if (found.placeholder) q.tint = {1, 1, 1, item.color.a};
  painter_.Draw(found.picture, q);
}

void DrawListRenderer::DrawRect(const DrawItem& item, float scale) {
  float fill = Clamp01(item.fill);
  if (!(fill > 0) || !(item.size.x > 0) || !(item.size.y > 0)) return;
  painter_.Fill(BoxOf(item, scale, fill));
}

void DrawListRenderer::DrawText(const DrawItem& item, float scale) {
  int pixels = static_cast<int>(std::lround(item.fontPixels * scale));
  if (pixels <= 0) return;
  int wrap = static_cast<int>(std::lround(item.size.x * scale));
  auto found = texts_.Get(item.text, pixels, item.bold, wrap, item.align);
  if (!found.picture) return;
  float cx = item.center.x * scale, cy = item.center.y * scale;
  float w = static_cast<float>(found.w), h = static_cast<float>(found.h);
  float left = cx - item.size.x * scale / 2;
  float right = cx + item.size.x * scale / 2;
  float x = item.align == 0 ? left : item.align == 2 ? right - w : cx - w / 2;
  Quad q;
  // Whole pixels: a text drawn one to one stays as crisp as it was rendered.
  q.dest = {std::round(x), std::round(cy - h / 2), w, h};
  q.src = {0, 0, found.w, found.h};
  q.degrees = item.rotation;
  q.pivot = {cx, cy};
  q.tint = item.color;
  painter_.Draw(found.picture, q);
}

}  // namespace eng

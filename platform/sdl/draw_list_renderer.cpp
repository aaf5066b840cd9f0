#include "platform/sdl/draw_list_renderer.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace eng {

namespace {

Uint8 Channel(float v) { return static_cast<Uint8>(std::lround(Clamp01(v) * 255)); }

SDL_Color ToSdl(Color c) { return {Channel(c.r), Channel(c.g), Channel(c.b), Channel(c.a)}; }

void Tint(SDL_Texture* texture, Color c) {
  SDL_SetTextureColorMod(texture, Channel(c.r), Channel(c.g), Channel(c.b));
  SDL_SetTextureAlphaMod(texture, Channel(c.a));
}

/// The item's box on the output, cut to the left `fill` of it; flipped, the cut-off part
/// is on the left instead, as the whole picture is mirrored.
SDL_FRect FilledBox(const DrawItem& item, float scale, float fill) {
  float w = item.size.x * scale, h = item.size.y * scale;
  SDL_FRect box{item.center.x * scale - w / 2, item.center.y * scale - h / 2, w * fill, h};
  if (item.flipX) box.x += w * (1 - fill);
  return box;
}

/// Copies `src` of `texture` into `dest`, turned counter-clockwise by `degrees` about the
/// item's centre `(cx, cy)`.
void Copy(SDL_Renderer* renderer, SDL_Texture* texture, const SDL_Rect& src, const SDL_FRect& dest,
          float degrees, bool flip, float cx, float cy) {
  if (degrees == 0 && !flip) {
    SDL_RenderCopyF(renderer, texture, &src, &dest);
    return;
  }
  SDL_FPoint pivot{cx - dest.x, cy - dest.y};
  // SDL turns clockwise on a screen whose y points down.
  SDL_RenderCopyExF(renderer, texture, &src, &dest, -degrees, &pivot,
                    flip ? SDL_FLIP_HORIZONTAL : SDL_FLIP_NONE);
}

}  // namespace

DrawListRenderer::DrawListRenderer(SDL_Renderer* renderer, AssetErrors& errors,
                                   std::vector<std::string> fontFolders)
    : renderer_(renderer), sprites_(renderer, errors), texts_(renderer, errors, std::move(fontFolders)) {}

void DrawListRenderer::Draw(const DrawList& list, const Viewport& view, Vec2 game) {
  SDL_RenderSetViewport(renderer_, nullptr);
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  SDL_RenderClear(renderer_);
  if (view.w <= 0 || view.h <= 0 || game.x <= 0) return;
  // Items are placed relative to the viewport, which also keeps them off the bars.
  SDL_Rect area{view.x, view.y, view.w, view.h};
  SDL_RenderSetViewport(renderer_, &area);
  SDL_Color clear = ToSdl(list.clear);
  SDL_SetRenderDrawColor(renderer_, clear.r, clear.g, clear.b, 255);
  SDL_RenderFillRect(renderer_, nullptr);
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);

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
  SDL_RenderSetViewport(renderer_, nullptr);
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
  if (!found.texture) return;
  int tw = 0, th = 0;
  SDL_QueryTexture(found.texture, nullptr, nullptr, &tw, &th);
  SDL_Rect src{0, 0, std::max(1, static_cast<int>(std::lround(static_cast<float>(tw) * fill))), th};
  // The checker shows that something is missing; a tint could hide it.
  Tint(found.texture, found.placeholder ? Color{1, 1, 1, item.color.a} : item.color);
  SDL_FRect dest = FilledBox(item, scale, fill);
  Copy(renderer_, found.texture, src, dest, item.rotation, item.flipX, item.center.x * scale,
       item.center.y * scale);
}

void DrawListRenderer::DrawRect(const DrawItem& item, float scale) {
  float fill = Clamp01(item.fill);
  if (!(fill > 0) || !(item.size.x > 0) || !(item.size.y > 0)) return;
  SDL_FRect box = FilledBox(item, scale, fill);
  SDL_Color c = ToSdl(item.color);
  if (item.rotation == 0) {
    SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
    SDL_RenderFillRectF(renderer_, &box);
    return;
  }
  // A turned rectangle as two triangles about the item's centre.
  float cx = item.center.x * scale, cy = item.center.y * scale;
  float rad = item.rotation * std::numbers::pi_v<float> / 180;
  float cs = std::cos(rad), sn = std::sin(rad);
  float xs[] = {box.x, box.x + box.w, box.x + box.w, box.x};
  float ys[] = {box.y, box.y, box.y + box.h, box.y + box.h};
  SDL_Vertex v[4];
  for (int i = 0; i < 4; ++i) {
    float dx = xs[i] - cx, dy = ys[i] - cy;
    // Counter-clockwise on screen, where y points down.
    v[i].position = {cx + dx * cs + dy * sn, cy - dx * sn + dy * cs};
    v[i].color = c;
    v[i].tex_coord = {0, 0};
  }
  const int indices[] = {0, 1, 2, 0, 2, 3};
  SDL_RenderGeometry(renderer_, nullptr, v, 4, indices, 6);
}

void DrawListRenderer::DrawText(const DrawItem& item, float scale) {
  int pixels = static_cast<int>(std::lround(item.fontPixels * scale));
  if (pixels <= 0) return;
  int wrap = static_cast<int>(std::lround(item.size.x * scale));
  auto found = texts_.Get(item.text, pixels, item.bold, wrap, item.align);
  if (!found.texture) return;
  float cx = item.center.x * scale, cy = item.center.y * scale;
  float w = static_cast<float>(found.w), h = static_cast<float>(found.h);
  float left = cx - item.size.x * scale / 2;
  float right = cx + item.size.x * scale / 2;
  float x = item.align == 0 ? left : item.align == 2 ? right - w : cx - w / 2;
  SDL_FRect dest{x, cy - h / 2, w, h};
  Tint(found.texture, item.color);
  Copy(renderer_, found.texture, SDL_Rect{0, 0, found.w, found.h}, dest, item.rotation, false, cx,
       cy);
}

}  // namespace eng

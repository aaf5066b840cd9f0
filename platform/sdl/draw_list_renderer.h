// Draws a DrawList through a Painter: black bars around the game's letterboxed area, the
// camera's clear colour inside it, then every item in the list's order (which already puts
// world sprites by sorting order below the canvases).
#pragma once
#include <string>
#include <vector>

#include "engine/draw_list.h"
#include "platform/sdl/asset_errors.h"
#include "platform/sdl/painter.h"
#include "platform/sdl/sprite_textures.h"
#include "platform/sdl/text_textures.h"
#include "platform/sdl/viewport.h"

namespace eng {

class DrawListRenderer {
 public:
  /// Draws with `painter`, which must outlive this renderer.
  DrawListRenderer(Painter& painter, AssetErrors& errors, std::vector<std::string> fontFolders);

  /// Draws `list`, laid out for a game screen of `game` pixels, into `view` of the output.
  void Draw(const DrawList& list, const Viewport& view, Vec2 game);
  /// Called once per shown frame, after drawing: lets the caches drop what went unused.
  void EndFrame();

  SpriteTextures& sprites() { return sprites_; }
  TextTextures& texts() { return texts_; }

 private:
  void DrawSprite(const DrawItem& item, float scale);
  void DrawRect(const DrawItem& item, float scale);
  void DrawText(const DrawItem& item, float scale);

  Painter& painter_;
  SpriteTextures sprites_;
  TextTextures texts_;
};

}  // namespace eng

// Draws a DrawList through a Painter: black bars around the game's letterboxed area, the
// camera's clear colour inside it, then every item in the list's order (which already puts
// world sprites by sorting order below the canvases).
#pragma once
#include <memory>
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
  /// Draws with `painter`, which must outlive this renderer. With `rasterThreads`, sprites'
  /// pictures are made on that many threads of their own (see SpriteTextures).
  DrawListRenderer(Painter& painter, AssetErrors& errors, std::vector<std::string> fontFolders,
                   int rasterThreads = 0);

  /// Draws `list`, laid out for a game screen of `game` pixels, into `view` of the output.
  /// Only what changed since the last frame is drawn again (where the painter keeps its
  /// frame); false when nothing at all changed, so the frame need not be shown again.
  bool Draw(const DrawList& list, const Viewport& view, Vec2 game);
  /// The next Draw draws the whole frame (the output's picture was lost or replaced).
  void Invalidate() { full_ = true; }
  /// Whether the next Draw draws the whole frame, though the list be the same as the last.
  bool invalidated() const { return full_; }
  /// Called once per shown frame, after drawing: lets the caches drop what went unused.
  void EndFrame();

  SpriteTextures& sprites() { return sprites_; }
  TextTextures& texts() { return texts_; }

 private:
  /// The first item to draw: those before it are hidden whole by an opaque one.
  size_t FirstShown(const DrawList& list, const Viewport& view, float scale) const;
  void DrawSprite(const DrawItem& item, float scale);
  void DrawRect(const DrawItem& item, float scale);
  void DrawText(const DrawItem& item, float scale);
  /// What one item drew: the picture and the quad (nullptr picture: a plain fill). The
  /// picture is held so that no other can take its address while the marks are compared.
  struct Mark {
    std::shared_ptr<Picture> picture;
    Quad quad;
    bool operator==(const Mark& o) const;
  };
  void Put(const std::shared_ptr<Picture>& picture, const Quad& quad);
  /// The areas that differ from the last frame; false when the whole frame must be drawn.
  bool Changed(const Viewport& view, std::vector<SDL_Rect>& areas) const;

  Painter& painter_;
  std::vector<Mark> marks_, lastMarks_;
  Viewport lastView_{};
  Color lastClear_;
  bool full_ = true;
  /// While drawing: every mark so far is the last frame's, in order.
  bool lastOnly_ = false;
  /// This frame is drawn over the last one, only what came on top of it (KeepUnder)...
  bool keptUnder_ = false;
  /// ... and whole where what lies under changed.
  std::vector<SDL_Rect> under_;
  Viewport view_{};
  SpriteTextures sprites_;
  TextTextures texts_;
};

}  // namespace eng

// What draws the frame's quads: SDL's renderer on a GPU window, or our own software
// compositor for an offscreen picture or a window without a GPU (SDL's own software
// renderer is far too slow for a full-screen frame of tinted, scaled sprites).
#pragma once
#include <SDL.h>

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "engine/math.h"
#include "platform/sdl/viewport.h"

namespace eng {

/// A picture uploaded to a painter; only the painter that made it can draw it.
class Picture {
 public:
  Picture(int w, int h) : w_(w), h_(h) {}
  virtual ~Picture() = default;
  int w() const { return w_; }
  int h() const { return h_; }
  /// What its pixels take in memory.
  virtual size_t bytes() const { return static_cast<size_t>(w_) * static_cast<size_t>(h_) * 4; }
  /// True when every pixel is known to be fully opaque.
  virtual bool opaque() const { return false; }

 private:
  int w_, h_;
};

/// One quad: `src` of a picture shown in the box `dest`, mirrored left to right when `flip`,
/// then turned `degrees` counter-clockwise about `pivot`. Coordinates are viewport pixels.
struct Quad {
  SDL_Rect src{0, 0, 0, 0};
  SDL_FRect dest{0, 0, 0, 0};
  float degrees = 0;
  SDL_FPoint pivot{0, 0};
  bool flip = false;
  /// Multiplies the picture; a plain fill's colour.
  Color tint;
};

class Painter {
 public:
  virtual ~Painter() = default;
  /// The output's size in pixels.
  virtual SDL_Point OutputSize() = 0;
  /// A copy of `surface` to draw with; `smooth` filters it when scaled. nullptr on failure.
  virtual std::shared_ptr<Picture> Upload(SDL_Surface* surface, bool smooth) = 0;
  /// True when Upload may be called from any thread (a GPU's must be on the main one).
  virtual bool uploadsAnywhere() const { return false; }
  /// A picture of w x h pixels to fill in band by band with PutRows, from any thread;
  /// nullptr when this painter takes whole surfaces only (Upload, on the main thread).
  /// `opaque`: every pixel will be opaque (as the same art was before), so the picture may be
  /// kept in less memory from the start.
  virtual std::shared_ptr<Picture> MakeBlank(int /*w*/, int /*h*/, bool /*opaque*/ = false) {
    return nullptr;
  }
  /// What MakeBlank's picture of w x h takes while it is filled in.
  virtual size_t BlankBytes(int w, int h, bool /*opaque*/) const {
    return static_cast<size_t>(w) * static_cast<size_t>(h) * 4;
  }
  /// Copies `rows` (straight alpha) into `picture` (from MakeBlank) from its row `y` on;
  /// bands apart from each other may be put from several threads at once. False when a
  /// picture made opaque is given see-through rows: it must be made again, not opaque.
  virtual bool PutRows(Picture& /*picture*/, int /*y*/, SDL_Surface* /*rows*/) { return true; }
  /// Every row is in: the picture is ready to draw.
  virtual void Seal(Picture& /*picture*/) {}
  /// Starts a frame: black on the whole output, `clear` inside `view`. The quads that follow
  /// are placed relative to `view` and kept inside it.
  virtual void Begin(const Viewport& view, Color clear) = 0;
  virtual void Draw(const std::shared_ptr<Picture>& picture, const Quad& quad) = 0;
  /// A plain quad of `quad.tint`.
  virtual void Fill(const Quad& quad) = 0;
  /// Only these areas of the output (apart from each other) need drawing this frame: the
  /// rest is left as the last frame drew it. Between Begin and End; a painter that cannot
  /// keep its last frame draws everything anyway.
  virtual void LimitTo(const std::vector<SDL_Rect>& /*areas*/) {}
  /// What was given since Begin is on the output already, as the last frame drew it: only
  /// what comes after this call is drawn, over it (a dimming layer put over a scene that did
  /// not change). Between Begin and End; with LimitTo as well, its areas (where something
  /// under changed) are drawn whole and only the rest over what is there. A painter that
  /// cannot keep its last frame draws everything anyway.
  virtual void KeepUnder() {}
  /// Completes the frame's drawing, or as much of it as fits the frame's time: see unfinished.
  virtual void End() = 0;
  /// True when End left part of the frame undrawn, the time it would take being more than a
  /// frame's: the output then holds a mix of this frame and older ones, and must not be shown.
  /// Each frame that follows draws what changed and some of what is owed, until it is whole
  /// (a few frames at most).
  virtual bool unfinished() const { return false; }
  /// Draws at once whatever the last frame left undrawn (before the output is read or shown
  /// whatever the time).
  virtual void Finish() {}
  /// Shows the completed frame.
  virtual void Show() = 0;
  /// True when the frame stays readable after Show; otherwise it must be drawn again to read.
  virtual bool keepsFrame() const = 0;
  /// Copies the output into `shot` (OutputSize, ARGB8888).
  virtual bool Read(SDL_Surface* shot, std::string& error) = 0;
};

}  // namespace eng

// Texts drawn with DejaVu Sans through SDL2_ttf (UTF-8, so ş ğ ı İ ç ö ü come out right),
// wrapped to their box's width. A rendered text is kept as a white picture and tinted when
// drawn, so a text that fades or changes colour is not rendered again; texts unused for a
// while are dropped.
#pragma once
#include <SDL.h>
#include <SDL_ttf.h>

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "platform/sdl/asset_errors.h"
#include "platform/sdl/painter.h"

namespace eng {

class TextTextures {
 public:
  /// Frames a text may stay unused before its texture is dropped.
  static constexpr uint64_t kKeepFrames = 120;
  /// Bytes of text pictures kept at most: beyond it the least recently drawn go at the end
  /// of the frame, never one the frame drew (a counter or a loading bar's percent makes a
  /// new picture every frame, and would otherwise pile up for kKeepFrames).
  static constexpr size_t kBudgetBytes = size_t{2} << 20;
  /// Largest font size rendered, in pixels.
  static constexpr int kMaxPixels = 512;

  struct Found {
    std::shared_ptr<Picture> picture;
    int w = 0, h = 0;
  };

  /// Fonts are looked for in each of `fontFolders` in turn (the game's own assets first).
  TextTextures(Painter& painter, AssetErrors& errors, std::vector<std::string> fontFolders);
  ~TextTextures();
  TextTextures(const TextTextures&) = delete;
  TextTextures& operator=(const TextTextures&) = delete;

  /// `text` (UTF-8) at `pixels` high, wrapped at `wrapWidth` pixels (0: only at line
  /// breaks), lines aligned 0 left, 1 centre, 2 right. No texture when it cannot be drawn.
  Found Get(const std::string& text, int pixels, bool bold, int wrapWidth, int align);
  /// Called once a frame: drops texts not drawn for a while.
  void EndFrame();
  size_t cached() const { return cache_.size(); }
  /// Bytes of the text pictures kept now.
  size_t bytes() const { return bytes_; }
  /// How many times a text was rendered so far.
  int renders() const { return renders_; }

 private:
  struct Font {
    const char* file;
    TTF_Font* font = nullptr;
    bool tried = false;
    int pixels = 0;
  };
  struct Entry {
    Found found;
    uint64_t used = 0;
    size_t bytes = 0;
  };
  using Key = std::tuple<std::string, int, bool, int, int>;

  TTF_Font* FontFor(bool bold, int pixels);
  bool Open(Font& font);

  Painter& painter_;
  AssetErrors& errors_;
  std::vector<std::string> folders_;
  bool ttfReady_ = false;
  Font regular_{"DejaVuSans.ttf"};
  Font bold_{"DejaVuSans-Bold.ttf"};
  std::map<Key, Entry> cache_;
  uint64_t frame_ = 0;
  int renders_ = 0;
  size_t bytes_ = 0;
};

}  // namespace eng

// Texts drawn with DejaVu Sans through SDL2_ttf (UTF-8, so ş ğ ı İ ç ö ü come out right),
// wrapped to their box's width. A rendered text is kept as a white picture and tinted when
// drawn, so a text that fades or changes colour is not rendered again; texts unused for a
// while are dropped. Each size in use has a font of its own, so that the glyphs drawn at one
// size are kept while texts of another are made (a font's size changed throws its glyphs
// away).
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
  /// Fonts (a weight at a size) kept open at most; the least recently used is closed. One
  /// takes about 80 KB open plus the glyphs it drew (some 2 KB a glyph at 40 pixels, 15 KB
  /// at 200), so a few hundred KB each at the game's sizes; beside them each weight's file
  /// is kept, read once (some 700 KB a weight).
  static constexpr size_t kOpenFonts = 8;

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
  /// Fonts open now, and how many times one was opened so far.
  size_t openFonts() const { return open_.size(); }
  int fontsOpened() const { return opened_; }

 private:
  /// A weight's font file, looked for in the folders and read once.
  struct Weight {
    Weight(const char* f, bool b) : file(f), bold(b) {}
    const char* file;
    bool bold = false;
    std::string path;   ///< where it was found
    std::string bytes;  ///< the file, which its fonts read from
    bool tried = false;
    int broken = 0;  ///< the file was found but is not a font
  };
  struct Font {
    bool bold = false;
    int pixels = 0;
    TTF_Font* font = nullptr;
    int align = -1;  ///< the wrapped lines' alignment set on it last
    uint64_t used = 0;
  };
  struct Entry {
    Found found;
    uint64_t used = 0;
    size_t bytes = 0;
  };
  using Key = std::tuple<std::string, int, bool, int, int>;

  Font* FontFor(bool bold, int pixels);
  /// `weight` at `pixels`, or null; the first time, the folders are searched for its file.
  TTF_Font* Open(Weight& weight, int pixels);

  Painter& painter_;
  AssetErrors& errors_;
  std::vector<std::string> folders_;
  bool ttfReady_ = false;
  Weight regular_{"DejaVuSans.ttf", false};
  Weight bold_{"DejaVuSans-Bold.ttf", true};
  std::vector<Font> open_;
  uint64_t uses_ = 0;
  int opened_ = 0;
  std::map<Key, Entry> cache_;
  uint64_t frame_ = 0;
  int renders_ = 0;
  size_t bytes_ = 0;
};

}  // namespace eng

// Pictures for sprites. A PNG is loaded once; an SVG is rasterised for the size it is
// drawn at in real pixels, so it stays sharp in any window, and again only when the drawn
// size leaves the range its raster covers (a few rasters per sprite at most, so one
// sprite drawn big and small in the same frame does not rasterise every frame).
// A missing or unreadable sprite draws as a magenta and white checker, reported once.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/math.h"
#include "engine/resources.h"
#include "platform/sdl/asset_errors.h"
#include "platform/sdl/painter.h"

namespace eng {

class SpriteTextures {
 public:
  /// Side of the largest raster made for an SVG, in pixels.
  static constexpr int kMaxRasterSide = 4096;
  /// Rasters kept per SVG sprite.
  static constexpr size_t kMaxRasters = 3;

  struct Found {
    std::shared_ptr<Picture> picture;
    bool placeholder = false;
  };

  SpriteTextures(Painter& painter, AssetErrors& errors);
  ~SpriteTextures();
  SpriteTextures(const SpriteTextures&) = delete;
  SpriteTextures& operator=(const SpriteTextures&) = delete;

  /// The picture to draw `sprite` with at `drawn` real pixels.
  Found Get(const Sprite& sprite, Vec2 drawn);
  /// Called once a frame: forgets sprites that no longer exist.
  void EndFrame();
  /// How many times an SVG was rasterised so far (tests and the benchmark read it).
  int rasterisations() const { return rasterisations_; }

  /// The raster step (a power of √2) that covers drawing at `scale` times the natural size.
  static int StepFor(float scale);
  static float StepScale(int step);

 private:
  struct Raster {
    int step = 0;
    std::shared_ptr<Picture> picture;
    uint64_t used = 0;
  };
  struct Entry {
    bool broken = false;
    bool svg = false;
    std::string svgText;
    Vec2 natural{100, 100};
    std::vector<Raster> rasters;
  };

  Entry& EntryFor(const Sprite& sprite);
  void Load(const Sprite& sprite, Entry& entry);
  std::shared_ptr<Picture> Rasterise(const Sprite& sprite, Entry& entry, int step);
  std::shared_ptr<Picture> Placeholder();
  void Destroy(Entry& entry);

  Painter& painter_;
  AssetErrors& errors_;
  // Keyed by the sprite's address; the entry also hangs on Sprite::texture, so a sprite that
  // died and left its address to a new one is told apart by the token it carries.
  std::unordered_map<const Sprite*, std::shared_ptr<Entry>> entries_;
  std::shared_ptr<Picture> placeholder_;
  uint64_t frame_ = 0;
  int rasterisations_ = 0;
};

}  // namespace eng

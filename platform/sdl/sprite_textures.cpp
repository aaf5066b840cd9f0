#include "platform/sdl/sprite_textures.h"

#include <SDL_image.h>

#include <algorithm>
#include <cctype>
#include <cmath>

#include "platform/sdl/svg_gradients.h"

namespace eng {

namespace {

bool EndsWithSvg(const std::string& file) {
  if (file.size() < 4) return false;
  std::string ext = file.substr(file.size() - 4);
  for (char& c : ext) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return ext == ".svg";
}

std::shared_ptr<Picture> Upload(Painter& painter, SDL_Surface* surface, bool smooth) {
  if (!surface) return nullptr;
  auto picture = painter.Upload(surface, smooth);
  SDL_FreeSurface(surface);
  return picture;
}

}  // namespace

SpriteTextures::SpriteTextures(Painter& painter, AssetErrors& errors)
    : painter_(painter), errors_(errors) {}

SpriteTextures::~SpriteTextures() {
  // The entries may live on in their sprites; the pictures must not outlive the painter.
  for (auto& [sprite, entry] : entries_) Destroy(*entry);
}

int SpriteTextures::StepFor(float scale) {
  // A little slack so that a sprite drawn at exactly a step's size keeps that step.
  return static_cast<int>(std::ceil(2 * std::log2(scale) - 1e-3f));
}

float SpriteTextures::StepScale(int step) { return std::exp2(static_cast<float>(step) / 2); }

SpriteTextures::Found SpriteTextures::Get(const Sprite& sprite, Vec2 drawn) {
  if (sprite.missing || sprite.file.empty()) return {Placeholder(), true};
  Entry& entry = EntryFor(sprite);
  if (entry.broken) return {Placeholder(), true};
  if (!entry.svg) return {entry.rasters.front().picture, false};

  float scale = std::max(drawn.x / entry.natural.x, drawn.y / entry.natural.y);
  if (!(scale > 0) || !std::isfinite(scale)) scale = 1;
  int step = StepFor(scale);
  float side = std::max(entry.natural.x, entry.natural.y);
  while (step > -40 && side * StepScale(step) > kMaxRasterSide) --step;

  // Any raster from the needed size up to twice it draws sharp enough; a smaller one would
  // blur, a much bigger one would shimmer and waste memory.
  Raster* best = nullptr;
  for (auto& r : entry.rasters)
    if (r.step >= step && r.step <= step + 2 && (!best || r.step < best->step)) best = &r;
  if (best) {
    best->used = frame_;
    return {best->picture, false};
  }
  auto picture = Rasterise(sprite, entry, step);
  if (!picture) return {Placeholder(), true};
  if (entry.rasters.size() > kMaxRasters) {
    auto oldest =
        std::min_element(entry.rasters.begin(), entry.rasters.end() - 1,
                         [](const Raster& a, const Raster& b) { return a.used < b.used; });
    entry.rasters.erase(oldest);
  }
  return {picture, false};
}

void SpriteTextures::EndFrame() {
  ++frame_;
  for (auto it = entries_.begin(); it != entries_.end();) {
    // Only this cache still holds the entry: its sprite is gone.
    if (it->second.use_count() == 1) {
      Destroy(*it->second);
      it = entries_.erase(it);
    } else {
      ++it;
    }
  }
}

SpriteTextures::Entry& SpriteTextures::EntryFor(const Sprite& sprite) {
  auto& slot = entries_[&sprite];
  if (slot && sprite.texture.get() == slot.get()) return *slot;
  if (slot) Destroy(*slot);
  slot = std::make_shared<Entry>();
  sprite.texture = slot;
  Load(sprite, *slot);
  return *slot;
}

void SpriteTextures::Load(const Sprite& sprite, Entry& entry) {
  // Through SDL's file layer, which also reads from inside an Android package.
  size_t size = 0;
  void* data = nullptr;
  if (SDL_RWops* rw = SDL_RWFromFile(sprite.file.c_str(), "rb"))
    data = SDL_LoadFile_RW(rw, &size, 1);
  if (!data) {
    errors_.Once(sprite.file, "cannot read sprite '" + sprite.path + "' (" + sprite.file +
                                  "): " + SDL_GetError());
    entry.broken = true;
    return;
  }
  std::string bytes(static_cast<const char*>(data), size);
  SDL_free(data);

  SDL_RWops* mem = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
  bool svg = EndsWithSvg(sprite.file) || (mem && IMG_isSVG(mem));
  if (svg) {
    if (mem) SDL_RWclose(mem);
    entry.svg = true;
    entry.svgText = FixGradientUnits(bytes);
    if (sprite.pixelSize.x > 0 && sprite.pixelSize.y > 0) entry.natural = sprite.pixelSize;
    return;
  }
  SDL_Surface* surface = mem ? IMG_Load_RW(mem, 1) : nullptr;
  auto picture = Upload(painter_, surface, true);
  if (!picture) {
    errors_.Once(sprite.file, "cannot load sprite '" + sprite.path + "' (" + sprite.file +
                                  "): " + SDL_GetError());
    entry.broken = true;
    return;
  }
  entry.rasters.push_back({0, picture, frame_});
}

std::shared_ptr<Picture> SpriteTextures::Rasterise(const Sprite& sprite, Entry& entry, int step) {
  float scale = StepScale(step);
  int w = std::max(1, static_cast<int>(std::lround(entry.natural.x * scale)));
  int h = std::max(1, static_cast<int>(std::lround(entry.natural.y * scale)));
  SDL_Surface* surface = nullptr;
  SDL_RWops* mem = SDL_RWFromConstMem(entry.svgText.data(), static_cast<int>(entry.svgText.size()));
  // A file with no <svg> root would give an image of no size to scale.
  if (mem && IMG_isSVG(mem)) surface = IMG_LoadSizedSVG_RW(mem, w, h);
  if (mem) SDL_RWclose(mem);
  auto picture = Upload(painter_, surface, true);
  if (!picture) {
    errors_.Once(sprite.file, "cannot draw sprite '" + sprite.path + "' (" + sprite.file +
                                  "): not a readable SVG image");
    entry.broken = true;
    return nullptr;
  }
  ++rasterisations_;
  entry.rasters.push_back({step, picture, frame_});
  return picture;
}

std::shared_ptr<Picture> SpriteTextures::Placeholder() {
  if (placeholder_) return placeholder_;
  constexpr int kSide = 64, kCell = 8, kRadius = 12;
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, kSide, kSide, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!s) return nullptr;
  auto* pixels = static_cast<Uint32*>(s->pixels);
  for (int y = 0; y < kSide; ++y) {
    for (int x = 0; x < kSide; ++x) {
      // Distance outside the rounded corner's circle, for the corners only.
      float dx = static_cast<float>(std::max({kRadius - x, x - (kSide - 1 - kRadius), 0}));
      float dy = static_cast<float>(std::max({kRadius - y, y - (kSide - 1 - kRadius), 0}));
      bool inside = dx * dx + dy * dy <= static_cast<float>(kRadius * kRadius);
      bool magenta = ((x / kCell) + (y / kCell)) % 2 == 0;
      Uint32 colour = magenta ? SDL_MapRGBA(s->format, 255, 0, 255, 255)
                              : SDL_MapRGBA(s->format, 255, 255, 255, 255);
      pixels[y * (s->pitch / 4) + x] = inside ? colour : SDL_MapRGBA(s->format, 0, 0, 0, 0);
    }
  }
  placeholder_ = Upload(painter_, s, false);
  return placeholder_;
}

void SpriteTextures::Destroy(Entry& entry) { entry.rasters.clear(); }

}  // namespace eng

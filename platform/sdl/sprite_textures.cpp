#include "platform/sdl/sprite_textures.h"

#include <SDL_image.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cmath>
#include <tuple>

#include "platform/sdl/svg_gradients.h"

namespace eng {

namespace {

/// Frames a raster of a sprite no scene in memory uses is kept after it was last drawn.
constexpr uint64_t kKeepFrames = 60;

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

size_t BytesOf(const Picture& p) {
  return static_cast<size_t>(p.w()) * static_cast<size_t>(p.h()) * 4;
}

/// The whole file, through SDL's file layer (which also reads from inside an Android
/// package); false with SDL's reason.
bool ReadFile(const std::string& file, std::string& bytes, std::string& reason) {
  size_t size = 0;
  void* data = nullptr;
  if (SDL_RWops* rw = SDL_RWFromFile(file.c_str(), "rb")) data = SDL_LoadFile_RW(rw, &size, 1);
  if (!data) {
    reason = SDL_GetError();
    return false;
  }
  bytes.assign(static_cast<const char*>(data), size);
  SDL_free(data);
  return true;
}

/// An SVG's picture at w x h pixels, or nullptr.
SDL_Surface* RasteriseSvg(const std::string& text, int w, int h) {
  SDL_Surface* surface = nullptr;
  SDL_RWops* mem = SDL_RWFromConstMem(text.data(), static_cast<int>(text.size()));
  // A file with no <svg> root would give an image of no size to scale.
  if (mem && IMG_isSVG(mem)) surface = IMG_LoadSizedSVG_RW(mem, w, h);
  if (mem) SDL_RWclose(mem);
  return surface;
}

class Stopwatch {
 public:
  explicit Stopwatch(double& total) : total_(total), start_(std::chrono::steady_clock::now()) {}
  ~Stopwatch() {
    total_ += std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
  }

 private:
  double& total_;
  std::chrono::steady_clock::time_point start_;
};

}  // namespace

SpriteTextures::SpriteTextures(Painter& painter, AssetErrors& errors, int threads)
    : painter_(painter), errors_(errors) {
  for (int i = 0; i < threads; ++i) threads_.emplace_back([this] { Work(); });
}

SpriteTextures::~SpriteTextures() {
  {
    std::lock_guard lock(mutex_);
    stop_ = true;
  }
  wake_.notify_all();
  for (auto& t : threads_) t.join();
  for (auto& job : queue_) SDL_FreeSurface(job->surface);
  for (auto& job : finished_) SDL_FreeSurface(job->surface);
  queue_.clear();
  finished_.clear();
  // The entries may live on in their sprites; the pictures must not outlive the painter.
  for (auto& [sprite, entry] : entries_) Destroy(*entry);
}

int SpriteTextures::StepFor(float scale) {
  // A little slack so that a sprite drawn at exactly a step's size keeps that step.
  return static_cast<int>(std::ceil(2 * std::log2(scale) - 1e-3f));
}

float SpriteTextures::StepScale(int step) { return std::exp2(static_cast<float>(step) / 2); }

int SpriteTextures::StepOf(const Entry& entry, Vec2 drawn) const {
  float scale = std::max(drawn.x / entry.natural.x, drawn.y / entry.natural.y);
  if (!(scale > 0) || !std::isfinite(scale)) scale = 1;
  int step = StepFor(scale);
  float side = std::max(entry.natural.x, entry.natural.y);
  while (step > -40 && side * StepScale(step) > kMaxRasterSide) --step;
  return step;
}

const SpriteTextures::Raster* SpriteTextures::Best(const Entry& entry, int step) const {
  // Any raster from the needed size up to twice it draws sharp enough; a smaller one would
  // blur, a much bigger one would shimmer and waste memory.
  const Raster* best = nullptr;
  for (auto& r : entry.rasters)
    if (r.step >= step && r.step <= step + 2 && (!best || r.step < best->step)) best = &r;
  return best;
}

SpriteTextures::Found SpriteTextures::Get(const Sprite& sprite, Vec2 drawn) {
  if (sprite.missing || sprite.file.empty()) return {Placeholder(), true};
  Entry& entry = EntryFor(sprite);
  entry.used = frame_;
  if (threads_.empty() && !entry.loaded) {
    Stopwatch watch(mainSeconds_);
    Load(sprite, entry);
  }
  if (entry.broken) return {Placeholder(), true};
  if (entry.loaded && !entry.svg) {
    if (entry.rasters.empty()) return {Placeholder(), true};
    entry.rasters.front().used = frame_;
    return {entry.rasters.front().picture, false};
  }

  int step = StepOf(entry, drawn);
  if (const Raster* best = Best(entry, step)) {
    const_cast<Raster*>(best)->used = frame_;
    return {best->picture, false};
  }
  if (threads_.empty()) {
    Stopwatch watch(mainSeconds_);
    auto picture = Rasterise(sprite, entry, step);
    if (!picture) return {Placeholder(), true};
    return {picture, false};
  }
  Request(sprite, entry, step);
  // Meanwhile the raster nearest in size stands in, if there is one.
  Raster* near = nullptr;
  for (auto& r : entry.rasters)
    if (!near || std::abs(r.step - step) < std::abs(near->step - step)) near = &r;
  if (near) {
    near->used = frame_;
    return {near->picture, false};
  }
  incomplete_ = true;
  return {nullptr, false};
}

void SpriteTextures::Request(const Sprite& sprite, Entry& entry, int step) {
  for (int m : entry.making)
    if (m >= step && m <= step + 2) return;
  // Until the first job has found out what kind of picture the file holds, one is enough.
  bool svgByName = EndsWithSvg(sprite.file);
  if (!entry.loaded && !entry.making.empty() && !svgByName) return;
  if (entry.loaded && !entry.svg) return;
  auto job = std::make_unique<Job>();
  job->file = sprite.file;
  job->path = sprite.path;
  job->natural = entry.natural;
  job->step = step;
  job->svgByName = svgByName;
  job->loaded = entry.loaded;
  job->svg = entry.svg;
  job->svgText = entry.svgText;
  entry.making.push_back(step);
  if (svgByName || entry.svg) ++rasterisations_;
  bool drawnNow = entry.used == frame_;
  // entries_ holds the entry; the job keeps it alive should its sprite go meanwhile.
  job->entry = entries_[&sprite];
  {
    std::lock_guard lock(mutex_);
    // What a frame is waiting for goes before what is made ahead.
    if (drawnNow) {
      queue_.push_front(std::move(job));
    } else {
      queue_.push_back(std::move(job));
    }
  }
  wake_.notify_one();
}

void SpriteTextures::Work() {
  std::unique_lock lock(mutex_);
  while (true) {
    wake_.wait(lock, [this] { return stop_ || !queue_.empty(); });
    if (stop_) return;
    std::unique_ptr<Job> job = std::move(queue_.front());
    queue_.pop_front();
    ++running_;
    lock.unlock();
    Run(*job);
    lock.lock();
    --running_;
    finished_.push_back(std::move(job));
    done_.notify_all();
  }
}

void SpriteTextures::Run(Job& job) const {
  std::string reason;
  if (!job.loaded) {
    std::string bytes;
    if (!ReadFile(job.file, bytes, reason)) {
      job.error = "cannot read sprite '" + job.path + "' (" + job.file + "): " + reason;
      return;
    }
    SDL_RWops* mem = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    job.svg = job.svgByName || (mem && IMG_isSVG(mem));
    job.loaded = true;
    if (job.svg) {
      if (mem) SDL_RWclose(mem);
      job.svgText = std::make_shared<const std::string>(FixGradientUnits(bytes));
    } else {
      job.surface = mem ? IMG_Load_RW(mem, 1) : nullptr;
      if (!job.surface) {
        job.error = "cannot load sprite '" + job.path + "' (" + job.file + "): " + SDL_GetError();
        return;
      }
    }
  }
  if (job.svg) {
    float scale = StepScale(job.step);
    int w = std::max(1, static_cast<int>(std::lround(job.natural.x * scale)));
    int h = std::max(1, static_cast<int>(std::lround(job.natural.y * scale)));
    job.surface = RasteriseSvg(*job.svgText, w, h);
    if (!job.surface) {
      job.error = "cannot draw sprite '" + job.path + "' (" + job.file +
                  "): not a readable SVG image";
      return;
    }
  }
  if (painter_.uploadsAnywhere()) {
    job.picture = Upload(painter_, job.surface, true);
    job.surface = nullptr;
  }
}

bool SpriteTextures::Collect() {
  incomplete_ = false;
  std::vector<std::unique_ptr<Job>> done;
  {
    std::lock_guard lock(mutex_);
    done.swap(finished_);
  }
  if (done.empty()) return false;
  Stopwatch watch(mainSeconds_);
  for (auto& job : done) Finish(*job);
  return true;
}

void SpriteTextures::Finish(Job& job) {
  Entry& entry = *job.entry;
  std::erase(entry.making, job.step);
  if (!job.error.empty()) {
    SDL_FreeSurface(job.surface);
    errors_.Once(job.file, job.error);
    entry.broken = true;
    return;
  }
  if (!entry.loaded) {
    entry.loaded = true;
    entry.svg = job.svg;
    entry.svgText = job.svgText;
    if (entry.svg && !job.svgByName) ++rasterisations_;
  }
  auto picture = job.picture ? job.picture : Upload(painter_, job.surface, true);
  job.surface = nullptr;
  if (!picture) {
    errors_.Once(job.file, "cannot load sprite '" + job.path + "' (" + job.file + "): " +
                               SDL_GetError());
    entry.broken = true;
    return;
  }
  // The stand-in drawn meanwhile may have been this very sprite's last frame: the new
  // raster counts as drawn when its sprite was drawn last.
  Keep(entry, {job.svg ? job.step : 0, picture, entry.used, BytesOf(*picture)});
}

void SpriteTextures::WaitAll() {
  {
    Stopwatch watch(mainSeconds_);
    std::unique_lock lock(mutex_);
    done_.wait(lock, [this] { return queue_.empty() && running_ == 0; });
  }
  Collect();
}

void SpriteTextures::WaitForFrame() {
  auto missing = [this] {
    for (auto& [sprite, entry] : entries_)
      if (entry->used == frame_ && entry->rasters.empty() && !entry->broken &&
          !entry->making.empty())
        return true;
    return false;
  };
  while (missing()) {
    {
      Stopwatch watch(mainSeconds_);
      std::unique_lock lock(mutex_);
      done_.wait(lock, [this] { return !finished_.empty(); });
    }
    Collect();
  }
}

bool SpriteTextures::busy() const {
  std::lock_guard lock(mutex_);
  return !queue_.empty() || running_ > 0 || !finished_.empty();
}

bool SpriteTextures::arrived() const {
  std::lock_guard lock(mutex_);
  return !finished_.empty();
}

double SpriteTextures::TakeMainSeconds() {
  double s = mainSeconds_;
  mainSeconds_ = 0;
  return s;
}

void SpriteTextures::Prefetch(const std::vector<const Sprite*>& sprites, float scale,
                              bool replace) {
  if (replace) wanted_.clear();
  for (const Sprite* sprite : sprites) {
    if (!sprite || sprite->missing || sprite->file.empty()) continue;
    wanted_.insert(sprite);
    if (threads_.empty()) continue;
    Entry& entry = EntryFor(*sprite);
    if (entry.broken) continue;
    int step = StepOf(entry, entry.natural * scale);
    if (!Best(entry, step)) Request(*sprite, entry, step);
  }
  managed_ = true;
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
  Trim();
}

void SpriteTextures::Trim() {
  bytes_ = 0;
  // Rasters of sprites that no scene in memory shows go once they have not been drawn for a
  // while.
  for (auto& [sprite, entry] : entries_) {
    if (managed_ && !wanted_.count(sprite) && entry->used + kKeepFrames < frame_ &&
        !entry->rasters.empty())
      entry->rasters.clear();
    for (auto& r : entry->rasters) bytes_ += r.bytes;
  }
  if (bytes_ <= kBudgetBytes) return;
  // Over the budget: the least recently drawn first, those no scene shows before the others,
  // never one drawn in the frame just shown.
  struct Candidate {
    bool wanted;
    uint64_t used;
    Entry* entry;
    int step;
  };
  std::vector<Candidate> candidates;
  for (auto& [sprite, entry] : entries_)
    for (auto& r : entry->rasters)
      if (r.used + 1 < frame_) candidates.push_back({wanted_.count(sprite) > 0, r.used, entry.get(), r.step});
  std::sort(candidates.begin(), candidates.end(), [](const Candidate& a, const Candidate& b) {
    return std::tie(a.wanted, a.used) < std::tie(b.wanted, b.used);
  });
  for (const Candidate& c : candidates) {
    if (bytes_ <= kBudgetBytes) break;
    auto& list = c.entry->rasters;
    auto it = std::find_if(list.begin(), list.end(), [&](const Raster& r) { return r.step == c.step; });
    if (it == list.end()) continue;
    bytes_ -= it->bytes;
    list.erase(it);
  }
}

SpriteTextures::Entry& SpriteTextures::EntryFor(const Sprite& sprite) {
  auto& slot = entries_[&sprite];
  if (slot && sprite.texture.get() == slot.get()) return *slot;
  if (slot) Destroy(*slot);
  slot = std::make_shared<Entry>();
  sprite.texture = slot;
  if (sprite.pixelSize.x > 0 && sprite.pixelSize.y > 0) slot->natural = sprite.pixelSize;
  return *slot;
}

bool SpriteTextures::Load(const Sprite& sprite, Entry& entry) {
  Job job;
  job.file = sprite.file;
  job.path = sprite.path;
  job.svgByName = EndsWithSvg(sprite.file);
  job.svg = job.svgByName;
  if (!job.svgByName) {
    // A picture file: read and uploaded here and now.
    Run(job);
  } else {
    std::string bytes, reason;
    if (!ReadFile(job.file, bytes, reason)) {
      job.error = "cannot read sprite '" + job.path + "' (" + job.file + "): " + reason;
    } else {
      job.loaded = true;
      job.svgText = std::make_shared<const std::string>(FixGradientUnits(bytes));
    }
  }
  if (!job.error.empty()) {
    SDL_FreeSurface(job.surface);
    errors_.Once(job.file, job.error);
    entry.broken = true;
    return false;
  }
  entry.loaded = true;
  entry.svg = job.svg;
  entry.svgText = job.svgText;
  if (!entry.svg) {
    auto picture = job.picture ? job.picture : Upload(painter_, job.surface, true);
    if (!picture) {
      errors_.Once(sprite.file, "cannot load sprite '" + sprite.path + "' (" + sprite.file +
                                    "): " + SDL_GetError());
      entry.broken = true;
      return false;
    }
    entry.rasters.push_back({0, picture, frame_, BytesOf(*picture)});
  }
  return true;
}

std::shared_ptr<Picture> SpriteTextures::Rasterise(const Sprite& sprite, Entry& entry, int step) {
  float scale = StepScale(step);
  int w = std::max(1, static_cast<int>(std::lround(entry.natural.x * scale)));
  int h = std::max(1, static_cast<int>(std::lround(entry.natural.y * scale)));
  auto picture = Upload(painter_, RasteriseSvg(*entry.svgText, w, h), true);
  if (!picture) {
    errors_.Once(sprite.file, "cannot draw sprite '" + sprite.path + "' (" + sprite.file +
                                  "): not a readable SVG image");
    entry.broken = true;
    return nullptr;
  }
  ++rasterisations_;
  Keep(entry, {step, picture, frame_, BytesOf(*picture)});
  return picture;
}

void SpriteTextures::Keep(Entry& entry, Raster raster) {
  entry.rasters.push_back(std::move(raster));
  if (entry.rasters.size() > kMaxRasters) {
    auto oldest =
        std::min_element(entry.rasters.begin(), entry.rasters.end() - 1,
                         [](const Raster& a, const Raster& b) { return a.used < b.used; });
    entry.rasters.erase(oldest);
  }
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

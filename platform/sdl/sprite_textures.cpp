#include "platform/sdl/sprite_textures.h"

#include <SDL_image.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cmath>
#include <tuple>
#include <utility>

#include "platform/sdl/svg_gradients.h"
#include "platform/sdl/svg_strips.h"
#include "platform/sdl/usable_cpus.h"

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
  // A job's tasks share it: its surface goes once.
  for (auto& task : queue_) SDL_FreeSurface(std::exchange(task.job->surface, nullptr));
  for (auto& job : finished_) SDL_FreeSurface(std::exchange(job->surface, nullptr));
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

int SpriteTextures::BandsFor(int w, int h, int threads) {
  if (static_cast<long>(w) * h < kBandPixels) return 1;
  // The rasteriser gives each band as a picture of its own at 32 bits, beside the one it is
  // copied into: a full-screen background in one go would need twice its own memory again.
  // Bands of at most kBandBytes keep that small, even on one thread.
  size_t whole = static_cast<size_t>(w) * static_cast<size_t>(h) * 4;
  int bands = static_cast<int>((whole + kBandBytes - 1) / kBandBytes);
  // On several threads, a few more bands than threads, so that a band of busy rows does not
  // leave the others waiting.
  if (threads > 1) bands = std::max(bands, 2 * threads);
  return std::clamp(bands, 1, std::max(1, h / kMinBandRows));
}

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
  entry.used = drawnFrame_ = frame_;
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

std::shared_ptr<Picture> SpriteTextures::Ready(const Sprite& sprite, Vec2 drawn) const {
  auto it = entries_.find(&sprite);
  if (it == entries_.end() || sprite.texture.get() != it->second.get()) return nullptr;
  const Entry& entry = *it->second;
  if (entry.broken || !entry.loaded || sprite.missing) return nullptr;
  if (!entry.svg) return entry.rasters.empty() ? nullptr : entry.rasters.front().picture;
  const Raster* best = Best(entry, StepOf(entry, drawn));
  return best ? best->picture : nullptr;
}

void SpriteTextures::Request(const Sprite& sprite, Entry& entry, int step) {
  bool drawnNow = entry.used == frame_;
  for (int m : entry.making) {
    if (m < step || m > step + 2) continue;
    // Made ahead but not begun yet, and wanted by this frame: it goes before the others.
    if (drawnNow) Hurry(entry, m);
    return;
  }
  // Until the first job has found out what kind of picture the file holds, one is enough.
  bool svgByName = EndsWithSvg(sprite.file);
  if (!entry.loaded && !entry.making.empty() && !svgByName) return;
  if (entry.loaded && !entry.svg) return;
  auto job = std::make_shared<Job>();
  job->file = sprite.file;
  job->path = sprite.path;
  job->natural = entry.natural;
  job->step = step;
  job->svgByName = svgByName;
  job->loaded = entry.loaded;
  job->svg = entry.svg;
  job->svgText = entry.svgText;
  job->opaque = entry.opaque;
  job->ahead = !drawnNow;
  job->announced = frame_;
  entry.making.push_back(step);
  if (svgByName || entry.svg) {
    ++rasterisations_;
    float scale = StepScale(step);
    int w = std::max(1, static_cast<int>(std::lround(entry.natural.x * scale)));
    int h = std::max(1, static_cast<int>(std::lround(entry.natural.y * scale)));
    job->bytes = painter_.BlankBytes(w, h, entry.opaque);
  }
  // entries_ holds the entry; the job keeps it alive should its sprite go meanwhile.
  job->entry = entries_[&sprite];
  // What a frame waits for begins whatever the budget says: room is made for it first, so
  // that it does not come on top of a full budget.
  if (drawnNow && job->bytes > 0) MakeRoom(job->bytes, entry);
  {
    std::lock_guard lock(mutex_);
    // What a frame is waiting for goes before what is made ahead.
    if (drawnNow) {
      queue_.push_front({std::move(job), 0});
    } else {
      queue_.push_back({std::move(job), 0});
    }
  }
  wake_.notify_one();
}

void SpriteTextures::Hurry(const Entry& entry, int step) {
  auto queued = [&] {
    return std::find_if(queue_.begin(), queue_.end(), [&](const Task& t) {
      return t.band == 0 && t.job->entry.get() == &entry && t.job->step == step;
    });
  };
  size_t room = 0;
  {
    std::lock_guard lock(mutex_);
    auto it = queued();
    if (it == queue_.end()) return;
    if (it->job->ahead) room = it->job->bytes;
  }
  // Made ahead, it waited for room in the budget: the frame makes it now.
  if (room > 0) MakeRoom(room, entry);
  std::lock_guard lock(mutex_);
  auto it = queued();
  if (it == queue_.end()) return;
  it->job->ahead = false;
  if (it != queue_.begin()) {
    Task task = std::move(*it);
    queue_.erase(it);
    queue_.push_front(std::move(task));
  }
  wake_.notify_one();
}

void SpriteTextures::Work() {
  YieldToFrames();
  // SDL keeps an error message per thread; a thread it did not start must free it itself.
  struct ThreadEnd {
    ~ThreadEnd() { SDL_TLSCleanup(); }
  } end;
  std::unique_lock lock(mutex_);
  while (true) {
    wake_.wait(lock, [this] { return stop_ || Runnable() != queue_.end(); });
    if (stop_) return;
    auto next = Runnable();
    Task task = std::move(*next);
    queue_.erase(next);
    ++running_;
    if (task.band == 0) {
      begunBytes_ += task.job->bytes;
      begunPeak_ = std::max(begunPeak_, begunBytes_);
    }
    lock.unlock();
    Job& job = *task.job;
    std::string error;
    if (task.band == 0) {
      int bands = Begin(job);
      if (bands > 1) {
        // The other bands go first in the queue, on the other threads while this one draws
        // band 0: a picture begun is finished before the next.
        lock.lock();
        for (int band = bands - 1; band >= 1; --band) queue_.push_front({task.job, band});
        job.tasksLeft += bands - 1;
        lock.unlock();
        wake_.notify_all();
      }
      if (bands > 0) DrawBand(job, 0, error);
    } else {
      DrawBand(job, task.band, error);
    }
    lock.lock();
    if (!error.empty() && job.error.empty()) job.error = error;
    if (--job.tasksLeft == 0 && job.seeThrough && job.error.empty()) {
      // Made at 16 bits as the art was opaque before (or was never made), but it has
      // see-through pixels (new art, or an edge rounded differently): made again at 32 bits,
      // first in the queue.
      begunBytes_ -= job.bytes;
      job.opaque = job.seeThrough = false;
      job.picture.reset();
      job.bytes = painter_.BlankBytes(job.w, job.h, false);
      job.tasksLeft = 1;
      job.bands = 1;
      queue_.push_front({task.job, 0});
      wake_.notify_all();
    } else if (job.tasksLeft == 0) {
      lock.unlock();
      Complete(job);
      lock.lock();
      finished_.push_back(task.job);
      begunBytes_ -= job.bytes;
      keptBytes_ += job.bytes;
      // Room for the next big picture.
      wake_.notify_all();
    }
    --running_;
    done_.notify_all();
  }
}

std::deque<SpriteTextures::Task>::iterator SpriteTextures::Runnable() {
  if (held_) return queue_.end();
  // The bands of a picture begun go first, wherever they are in the queue: what a frame asks
  // for comes to the front, and a stream of such pictures would otherwise keep a picture
  // begun (and its memory) waiting between two of its bands for ever on one raster thread.
  for (auto it = queue_.begin(); it != queue_.end(); ++it)
    if (it->band > 0) return it;
  // A picture begins only while those begun leave room for it (one begins whatever its size
  // when none is on its way). One made ahead begins only while what is kept and begun
  // leaves room for it in the budget.
  for (auto it = queue_.begin(); it != queue_.end(); ++it) {
    const Job& job = *it->job;
    if (job.ahead && keptBytes_ + begunBytes_ + job.bytes > kBudgetBytes &&
        !(job.bytes > kBudgetBytes && begunBytes_ == 0))
      continue;
    if (begunBytes_ == 0 || begunBytes_ + job.bytes <= kBegunBytes) return it;
    // It waits for those begun to finish: none behind it may take its place meanwhile (a
    // stream of small pictures would keep a big one waiting for ever).
    break;
  }
  return queue_.end();
}

int SpriteTextures::Begin(Job& job) const {
  std::string reason;
  // An SVG's text is read for each picture made of it and let go with the job: kept, the
  // texts of every sprite seen add up to megabytes.
  if (!job.loaded || !job.svgText) {
    std::string bytes;
    if (!ReadAssetFile(job.file, bytes, reason)) {
      job.error = "cannot read sprite '" + job.path + "' (" + job.file + "): " + reason;
      return 0;
    }
    SDL_RWops* mem = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    if (!job.loaded) job.svg = job.svgByName || (mem && IMG_isSVG(mem));
    job.loaded = true;
    if (job.svg) {
      if (mem) SDL_RWclose(mem);
      job.svgText = std::make_shared<const std::string>(FixGradientUnits(bytes));
    } else {
      job.surface = mem ? IMG_Load_RW(mem, 1) : nullptr;
      if (!job.surface) {
        job.error = "cannot load sprite '" + job.path + "' (" + job.file + "): " + SDL_GetError();
        return 0;
      }
      if (painter_.uploadsAnywhere()) {
        job.picture = Upload(painter_, job.surface, true);
        job.surface = nullptr;
      }
      return 0;
    }
  }
  float scale = StepScale(job.step);
  job.w = std::max(1, static_cast<int>(std::lround(job.natural.x * scale)));
  job.h = std::max(1, static_cast<int>(std::lround(job.natural.y * scale)));
  job.bands = BandsFor(job.w, job.h, static_cast<int>(threads_.size()));
  if (job.bands > 1 && SvgRows(*job.svgText, job.w, job.h, 0, 1).empty()) job.bands = 1;
  job.picture = painter_.MakeBlank(job.w, job.h, job.opaque);
  if (!job.picture)
    job.surface = SDL_CreateRGBSurfaceWithFormat(0, job.w, job.h, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!job.picture && !job.surface) {
    job.error = "cannot draw sprite '" + job.path + "' (" + job.file + "): " + SDL_GetError();
    return 0;
  }
  return job.bands;
}

bool SpriteTextures::DrawBand(Job& job, int band, std::string& error) const {
  // Another band found see-through rows in a picture begun at 16 bits: it is made again.
  if (job.seeThrough) return true;
  int y0 = job.h * band / job.bands, y1 = job.h * (band + 1) / job.bands;
  SDL_Surface* rows =
      job.bands == 1 ? RasteriseSvg(*job.svgText, job.w, job.h)
                     : RasteriseSvg(SvgRows(*job.svgText, job.w, job.h, y0, y1), job.w, y1 - y0);
  if (!rows) {
    error = "cannot draw sprite '" + job.path + "' (" + job.file + "): not a readable SVG image";
    return false;
  }
  if (job.picture) {
    if (!painter_.PutRows(*job.picture, y0, rows)) job.seeThrough = true;
  } else {
    int w = std::min(rows->w, job.w), h = std::min(rows->h, job.h - y0);
    auto* to = static_cast<uint8_t*>(job.surface->pixels) +
               static_cast<ptrdiff_t>(y0) * job.surface->pitch;
    if (w > 0 && h > 0)
      SDL_ConvertPixels(w, h, rows->format->format, rows->pixels, rows->pitch,
                        SDL_PIXELFORMAT_ARGB8888, to, job.surface->pitch);
  }
  SDL_FreeSurface(rows);
  return true;
}

void SpriteTextures::Complete(Job& job) const {
  if (!job.error.empty()) return;
  if (job.picture && job.svg) painter_.Seal(*job.picture);
}

bool SpriteTextures::Collect() {
  incomplete_ = false;
  std::vector<std::shared_ptr<Job>> done;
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
    job.surface = nullptr;
    errors_.Once(job.file, job.error);
    entry.broken = true;
    return;
  }
  if (!entry.loaded) {
    entry.loaded = true;
    entry.svg = job.svg;
    if (entry.svg && !job.svgByName) ++rasterisations_;
  }
  auto picture =
      job.picture ? job.picture : Upload(painter_, std::exchange(job.surface, nullptr), true);
  if (!picture) {
    errors_.Once(job.file,
                 "cannot load sprite '" + job.path + "' (" + job.file + "): " + SDL_GetError());
    entry.broken = true;
    return;
  }
  if (job.svg) entry.opaque = picture->opaque();
  // The stand-in drawn meanwhile may have been this very sprite's last frame: the new
  // raster counts as drawn when its sprite was drawn last.
  Keep(entry, {job.svg ? job.step : 0, picture, entry.used, picture->bytes(), entry.announced});
}

void SpriteTextures::WaitAll() {
  {
    Stopwatch watch(mainSeconds_);
    std::unique_lock lock(mutex_);
    // Pictures made ahead that wait for room in the budget are not waited for: the frames
    // that follow make their room.
    done_.wait(lock, [this] { return running_ == 0 && Runnable() == queue_.end(); });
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
  return running_ > 0 || !finished_.empty() ||
         const_cast<SpriteTextures*>(this)->Runnable() != queue_.end();
}

void SpriteTextures::HoldBack(bool held) {
  {
    std::lock_guard lock(mutex_);
    held_ = held;
  }
  if (!held) wake_.notify_all();
}

size_t SpriteTextures::begunPeak() const {
  std::lock_guard lock(mutex_);
  return begunPeak_;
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
  if (replace) {
    wanted_.clear();
    sceneLeft_ = managed_;
  }
  for (const Sprite* sprite : sprites) {
    if (!sprite || sprite->missing || sprite->file.empty()) continue;
    wanted_.insert(sprite);
    if (threads_.empty()) continue;
    Entry& entry = EntryFor(*sprite);
    if (entry.broken) continue;
    // Said to be near showing: over the budget it goes after what was said or drawn before.
    entry.announced = frame_;
    int step = StepOf(entry, entry.natural * scale);
    if (const Raster* best = Best(entry, step)) {
      const_cast<Raster*>(best)->announced = frame_;
    } else {
      Request(*sprite, entry, step);
    }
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
  // while; those of a scene just left go as soon as the next scene's first frame is drawn
  // without them, before the new scene's own art piles up on them.
  bool left = std::exchange(sceneLeft_, false);
  uint64_t keep = left ? 1 : kKeepFrames;
  std::vector<const Entry*> goneMaking;
  for (auto& [sprite, entry] : entries_) {
    bool gone = managed_ && !wanted_.count(sprite) && entry->used + keep < frame_;
    if (gone && !entry->rasters.empty()) {
      entry->rasters.clear();
      released_ |= left;
    }
    if (gone && !entry->making.empty()) goneMaking.push_back(entry.get());
    for (auto& r : entry->rasters) bytes_ += r.bytes;
  }
  Requeue(goneMaking);
  // Rasters on their way count too: they take their memory before they are kept. And those
  // waiting to be made ahead make room for themselves by letting go of rasters older in the
  // news than they are (a scene's hidden room behind a panel, say, for the next scene's art)
  // and not drawn in the last kRecentFrames.
  size_t begun = 0, waiting = 0;
  uint64_t waitingSince = 0;
  {
    std::lock_guard lock(mutex_);
    begun = begunBytes_;
    for (const Task& t : queue_) {
      if (t.band != 0 || !t.job->ahead) continue;
      waiting += t.job->bytes;
      waitingSince =
          waitingSince == 0 ? t.job->announced : std::min(waitingSince, t.job->announced);
    }
  }
  size_t budget = kBudgetBytes - std::min(kBudgetBytes, begun);
  size_t room = budget - std::min(budget, waiting);
  if (bytes_ > room) {
    // Over the budget: only as far as the budget for what is older than the waiting pictures.
    for (const Candidate& c : Candidates(nullptr)) {
      bool older = waiting > 0 && c.news < waitingSince && c.used + kRecentFrames < frame_;
      if (bytes_ <= (older ? room : budget)) {
        if (bytes_ <= room) break;
        continue;
      }
      bytes_ -= LetGo(c);
    }
  }
  bool roomMade;
  {
    std::lock_guard lock(mutex_);
    size_t kept = bytes_;
    for (const auto& job : finished_) kept += job->bytes;
    roomMade = kept < keptBytes_;
    keptBytes_ = kept;
  }
  if (roomMade) wake_.notify_all();
}

std::vector<SpriteTextures::Candidate> SpriteTextures::Candidates(const Entry* spare) {
  std::vector<Candidate> candidates;
  for (auto& [sprite, entry] : entries_)
    for (auto& r : entry->rasters)
      if (r.used + 1 < frame_ && entry.get() != spare)
        candidates.push_back({wanted_.count(sprite) > 0, r.news(), r.used, entry.get(), r.step});
  std::sort(candidates.begin(), candidates.end(), [](const Candidate& a, const Candidate& b) {
    return std::tie(a.wanted, a.news) < std::tie(b.wanted, b.news);
  });
  return candidates;
}

size_t SpriteTextures::LetGo(const Candidate& c) {
  auto& list = c.entry->rasters;
  auto it = std::find_if(list.begin(), list.end(), [&](const Raster& r) { return r.step == c.step; });
  if (it == list.end()) return 0;
  size_t bytes = it->bytes;
  list.erase(it);
  return bytes;
}

void SpriteTextures::MakeRoom(size_t bytes, const Entry& asking) {
  size_t kept = 0, pending = 0;
  for (auto& [sprite, entry] : entries_)
    for (auto& r : entry->rasters) kept += r.bytes;
  {
    std::lock_guard lock(mutex_);
    pending = begunBytes_;
    for (const auto& job : finished_) pending += job->bytes;
  }
  // Its sprite's other rasters stay: one may stand in for it meanwhile.
  for (const Candidate& c : Candidates(&asking)) {
    if (kept + pending + bytes <= kBudgetBytes) break;
    kept -= LetGo(c);
  }
  bytes_ = kept;
}

void SpriteTextures::Requeue(const std::vector<const Entry*>& gone) {
  std::lock_guard lock(mutex_);
  for (auto it = queue_.begin(); it != queue_.end();) {
    if (it->band != 0) {
      ++it;
      continue;
    }
    Job& job = *it->job;
    Entry& entry = *job.entry;
    if (std::find(gone.begin(), gone.end(), &entry) != gone.end()) {
      // A picture not begun of a sprite whose rasters were just let go would only be let go
      // in its turn: it is not made (asked for again, it is queued again).
      std::erase(entry.making, job.step);
      if (job.svgByName || job.svg) --rasterisations_;
      it = queue_.erase(it);
      continue;
    }
    // What a frame asked for and the last frame drawn no longer showed waits for room in the
    // budget like a picture made ahead: a raster thread that fell behind (a lower priority
    // on a busy processor) would otherwise make every picture any frame ever waited for at
    // once, the art of scenes long left and of every size a growing sprite passed through.
    // (A frame like the last one is not drawn: what it shows is still wanted by it.)
    if (entry.used < drawnFrame_) job.ahead = true;
    ++it;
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
  if (job.svgByName) {
    std::string bytes, reason;
    if (!ReadAssetFile(job.file, bytes, reason)) {
      job.error = "cannot read sprite '" + job.path + "' (" + job.file + "): " + reason;
    } else {
      job.loaded = job.svg = true;
      job.svgText = std::make_shared<const std::string>(FixGradientUnits(bytes));
    }
  } else {
    // A picture file: read and uploaded here and now (an SVG by its content is drawn later).
    job.natural = entry.natural;
    Begin(job);
    if (job.svg) {
      // An SVG by its content: drawn at the size asked for later, only its text is kept.
      SDL_FreeSurface(std::exchange(job.surface, nullptr));
      job.picture = nullptr;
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
    entry.rasters.push_back({0, picture, frame_, picture->bytes()});
  }
  return true;
}

std::shared_ptr<Picture> SpriteTextures::Rasterise(const Sprite& sprite, Entry& entry, int step) {
  Job job;
  job.file = sprite.file;
  job.path = sprite.path;
  job.natural = entry.natural;
  job.step = step;
  job.loaded = job.svg = true;
  job.svgText = entry.svgText;
  for (int band = 0, bands = Begin(job); band < bands && job.error.empty(); ++band)
    DrawBand(job, band, job.error);
  Complete(job);
  std::shared_ptr<Picture> picture;
  if (job.error.empty())
    picture =
        job.picture ? job.picture : Upload(painter_, std::exchange(job.surface, nullptr), true);
  SDL_FreeSurface(job.surface);
  if (!picture) {
    errors_.Once(sprite.file, "cannot draw sprite '" + sprite.path + "' (" + sprite.file +
                                  "): not a readable SVG image");
    entry.broken = true;
    return nullptr;
  }
  ++rasterisations_;
  Keep(entry, {step, picture, frame_, picture->bytes()});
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

// Pictures for sprites. A PNG is loaded once; an SVG is rasterised for the size it is
// drawn at in real pixels, so it stays sharp in any window, and again only when the drawn
// size leaves the range its raster covers (a few rasters per sprite at most, so one
// sprite drawn big and small in the same frame does not rasterise every frame).
// A missing or unreadable sprite draws as a magenta and white checker, reported once.
//
// With raster threads (the game's front end), files are read and rasterised off the main
// thread: the sprites a scene can show are handed over ahead (Prefetch) and made while
// the loading bar runs; a sprite asked for that has no picture yet is made in the
// background and drawn from the frame it is ready (meanwhile a raster of another size
// stands in when there is one). Without threads (tests, tools) a picture is made the
// moment it is asked for. Rasters stay within a memory budget (those being made count,
// and only so many bytes of pictures are begun at once); those of sprites no scene in
// memory uses are let go, a scene's as soon as the next one has drawn its first frame, and
// their pictures not begun yet are not made. Only what the last frame drew waits for no
// room in the budget: a raster thread that fell behind catches up within it.
#pragma once
#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <unordered_map>
#include <unordered_set>
#include <utility>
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
  /// Bytes of rasters kept and being made at most: beyond it the least recently drawn go
  /// first, and pictures made ahead wait for room (those a frame shows do not).
  static constexpr size_t kBudgetBytes = size_t{24} << 20;
  /// Frames a raster drawn is kept from pictures made ahead, even if older in the news than
  /// they are: an animation going round once a second still holds the frames it drew.
  static constexpr uint64_t kRecentFrames = 60;
  /// Pictures of at least this many pixels are drawn in bands of at least kMinBandRows,
  /// each band at most kBandBytes as the rasteriser gives it (at 32 bits) where rows allow.
  static constexpr long kBandPixels = 512 * 512;
  static constexpr int kMinBandRows = 96;
  static constexpr size_t kBandBytes = size_t{2} << 20;
  /// Bytes of rasters begun at once at most (one full-screen picture and some small ones):
  /// beyond it a raster thread helps with the bands of those begun, or waits for them.
  static constexpr size_t kBegunBytes = size_t{12} << 20;

  struct Found {
    std::shared_ptr<Picture> picture;
    bool placeholder = false;
  };

  /// `threads` 0 makes every picture on the caller's thread when it is asked for.
  SpriteTextures(Painter& painter, AssetErrors& errors, int threads = 0);
  ~SpriteTextures();
  SpriteTextures(const SpriteTextures&) = delete;
  SpriteTextures& operator=(const SpriteTextures&) = delete;

  /// The picture to draw `sprite` with at `drawn` real pixels; with raster threads, no
  /// picture while the first one is being made.
  Found Get(const Sprite& sprite, Vec2 drawn);
  /// The picture Get would draw `sprite` with at `drawn` real pixels, when it is made already;
  /// nothing is asked for and nothing counts as drawn.
  std::shared_ptr<Picture> Ready(const Sprite& sprite, Vec2 drawn) const;
  /// Called once a frame: forgets sprites that no longer exist, keeps the budget.
  void EndFrame();
  /// How many times an SVG was rasterised so far, or is being (tests and the benchmark read it).
  int rasterisations() const { return rasterisations_; }

  /// The sprites the scenes in memory can show, each at `scale` times its natural size
  /// (the size its art is drawn at on a 1:1 screen): their pictures are made ahead, off the
  /// main thread. With `replace`, sprites outside this list and not drawn lately are let go.
  void Prefetch(const std::vector<const Sprite*>& sprites, float scale, bool replace);
  /// Takes in the pictures finished in the background; true when any came.
  bool Collect();
  /// Waits for every picture being made and takes them in (not for those made ahead that
  /// wait for room in the budget).
  void WaitAll();
  /// Waits for the first pictures of the sprites the last frame left out, and takes in
  /// whatever is ready by then.
  void WaitForFrame();
  /// True while pictures are being made in the background (or may begin now).
  bool busy() const;
  /// True when pictures finished in the background wait to be taken in.
  bool arrived() const;
  /// True when the last frame drawn left out a sprite whose first picture was not ready.
  bool incomplete() const { return incomplete_; }
  /// Bytes of the rasters kept now.
  size_t bytes() const { return bytes_; }
  /// The most bytes of rasters begun at once so far (tests read it).
  size_t begunPeak() const;
  /// Holds the raster threads back (nothing new is begun) or lets them go on: what a busy
  /// processor does to threads of a lower priority (tests use it).
  void HoldBack(bool held);
  /// True once, after the rasters of a scene left behind went: the moment to hand memory back.
  bool TakeReleased() { return std::exchange(released_, false); }
  /// Seconds the main thread spent making or taking in pictures since the last call.
  double TakeMainSeconds();

  /// The raster step (a power of √2) that covers drawing at `scale` times the natural size.
  static int StepFor(float scale);
  static float StepScale(int step);
  /// How many bands a picture of w x h is drawn in with `threads` raster threads.
  static int BandsFor(int w, int h, int threads);

 private:
  struct Raster {
    int step = 0;
    std::shared_ptr<Picture> picture;
    uint64_t used = 0;  ///< last frame it was drawn
    size_t bytes = 0;
    uint64_t announced = 0;  ///< last frame its sprite was said to be near showing
    /// Over the budget, the raster least recently drawn or announced goes first.
    uint64_t news() const { return std::max(used, announced); }
  };
  struct Entry {
    bool broken = false;
    bool loaded = false;  ///< what kind of picture it is is known
    bool svg = false;
    std::shared_ptr<const std::string> svgText;
    Vec2 natural{100, 100};
    std::vector<Raster> rasters;
    std::vector<int> making;  ///< steps being made in the background
    uint64_t used = 0;        ///< last frame it was drawn
    uint64_t announced = 0;   ///< last frame a scene said it can show it
    /// Its last picture was opaque: the next may be made so. Until one is made it is guessed
    /// opaque, so that a background never seen is not first made at twice its size; a
    /// see-through picture begun so is made again at 32 bits.
    bool opaque = true;
  };
  /// A picture to make in the background, and then what came of it. A big SVG is drawn in
  /// bands of rows, each a task of its own, straight into the one picture.
  struct Job {
    std::shared_ptr<Entry> entry;
    std::string file, path;
    Vec2 natural;
    int step = 0;
    bool svgByName = false;
    size_t bytes = 0;  ///< what its raster will take
    /// Made ahead (no frame waits for it): begun only while the budget has room for it.
    bool ahead = false;  ///< under the mutex
    uint64_t announced = 0;  ///< the frame it was asked for
    bool opaque = false;     ///< made as an opaque picture (in less memory)
    std::atomic<bool> seeThrough{false};  ///< made opaque, it was not: to be made again
    // Filled in by the workers:
    bool loaded = false, svg = false;
    std::shared_ptr<const std::string> svgText;
    int w = 0, h = 0, bands = 1;
    int tasksLeft = 1;                 ///< under the mutex
    std::shared_ptr<Picture> picture;  ///< the painter's own (uploads anywhere)
    SDL_Surface* surface = nullptr;    ///< otherwise, uploaded on the main thread
    std::string error;                 ///< under the mutex once bands run
  };
  struct Task {
    std::shared_ptr<Job> job;
    int band = 0;
  };

  Entry& EntryFor(const Sprite& sprite);
  /// Reads the file: its kind, an SVG's text, a PNG's picture. False with `error`.
  bool Load(const Sprite& sprite, Entry& entry);
  std::shared_ptr<Picture> Rasterise(const Sprite& sprite, Entry& entry, int step);
  std::shared_ptr<Picture> Placeholder();
  void Destroy(Entry& entry);
  int StepOf(const Entry& entry, Vec2 drawn) const;
  const Raster* Best(const Entry& entry, int step) const;
  /// Queues a background picture of `step` unless one covers it or is on its way.
  void Request(const Sprite& sprite, Entry& entry, int step);
  /// Moves the entry's queued picture of `step`, if it has not begun, to the queue's front.
  void Hurry(const Entry& entry, int step);
  void Work();
  /// The first task in the queue a raster thread may take now (under the mutex), or end.
  std::deque<Task>::iterator Runnable();
  /// The first task of a job: reads the file if need be and sets the bands up. Returns the
  /// bands to draw (0: nothing to draw, a picture file or a failure).
  int Begin(Job& job) const;
  /// Draws band `band` of the job's picture; false (with the job's error) when it cannot.
  bool DrawBand(Job& job, int band, std::string& error) const;
  /// Every band is in: seals the picture.
  void Complete(Job& job) const;
  void Finish(Job& job);
  void Keep(Entry& entry, Raster raster);
  void Trim();
  /// A raster that may go to make room.
  struct Candidate {
    bool wanted;
    uint64_t news;
    uint64_t used;
    Entry* entry;
    int step;
  };
  /// The rasters that may go, in the order they go: none drawn in the last frame (nor in
  /// this one so far), those no scene shows before the others, then the least recently drawn
  /// or announced first; none of `spare`'s.
  std::vector<Candidate> Candidates(const Entry* spare);
  /// Lets go of the candidate's raster; the bytes it took (0 when it is gone already).
  size_t LetGo(const Candidate& c);
  /// Before a picture of `bytes` that a frame waits for is queued: lets go of rasters, as far
  /// as they may go, until it fits in the budget beside those kept, finished, begun and
  /// waited for.
  void MakeRoom(size_t bytes, const Entry& asking);
  /// Drops the pictures not begun of the entries in `gone`; what the last frame drawn no
  /// longer shows is made ahead from now on (it waits for room in the budget).
  void Requeue(const std::vector<const Entry*>& gone);

  Painter& painter_;
  AssetErrors& errors_;
  // Keyed by the sprite's address; the entry also hangs on Sprite::texture, so a sprite that
  // died and left its address to a new one is told apart by the token it carries.
  std::unordered_map<const Sprite*, std::shared_ptr<Entry>> entries_;
  std::unordered_set<const Sprite*> wanted_;  ///< what the scenes in memory can show
  std::shared_ptr<Picture> placeholder_;
  // Frames count from 1: a raster whose sprite was never drawn has `used` 0.
  uint64_t frame_ = 1;
  uint64_t drawnFrame_ = 0;  ///< the last frame that drew a sprite
  int rasterisations_ = 0;
  size_t bytes_ = 0;
  bool incomplete_ = false;
  bool managed_ = false;  ///< told what the scenes show: rasters of others may go
  bool sceneLeft_ = false;
  bool released_ = false;  ///< a scene was left: its rasters go once the next frame is drawn
  double mainSeconds_ = 0;

  // The background: jobs in, results out.
  mutable std::mutex mutex_;
  std::condition_variable wake_, done_;
  std::deque<Task> queue_;
  std::vector<std::shared_ptr<Job>> finished_;
  int running_ = 0;
  size_t begunBytes_ = 0;  ///< rasters begun and not finished yet
  size_t keptBytes_ = 0;   ///< bytes_ as the workers see it
  size_t begunPeak_ = 0;
  bool stop_ = false;
  bool held_ = false;
  std::vector<std::thread> threads_;
};

}  // namespace eng

// Our own compositor for 32-bit xRGB pictures: nearest-texel sampling of premultiplied
// pictures (big opaque ones kept at 16 bits), tinted, scaled, mirrored and turned, blended
// over an opaque frame. The frame is recorded, then drawn in bands of rows on a few threads,
// each band running every quad in order, so the result is the same as drawing the quads one
// after another. A frame whose drawing would take longer than a frame's share of the time
// (the first picture of a scene, a panel coming at once) is drawn band by band over a few
// frames, and is not shown until it is whole.
#pragma once
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

#include "platform/sdl/painter.h"

namespace eng {

class SoftwarePainter : public Painter {
 public:
  /// Draws into the surface `target` gives at each frame's start (it must pass
  /// CanDrawInto); `show` puts a finished frame on screen (empty for a picture in memory).
  /// `threads` 0 picks from the processors the game may use.
  SoftwarePainter(std::function<SDL_Surface*()> target, std::function<void()> show,
                  int threads = 0);
  ~SoftwarePainter() override;
  SoftwarePainter(const SoftwarePainter&) = delete;
  SoftwarePainter& operator=(const SoftwarePainter&) = delete;

  /// True for the 32-bit layouts with red, green, blue in bits 16, 8, 0 (ARGB8888, RGB888).
  static bool CanDrawInto(const SDL_Surface* surface);

  SDL_Point OutputSize() override;
  std::shared_ptr<Picture> Upload(SDL_Surface* surface, bool smooth) override;
  bool uploadsAnywhere() const override { return true; }
  std::shared_ptr<Picture> MakeBlank(int w, int h, bool opaque = false) override;
  size_t BlankBytes(int w, int h, bool opaque) const override;
  bool PutRows(Picture& picture, int y, SDL_Surface* rows) override;
  void Seal(Picture& picture) override;
  void Begin(const Viewport& view, Color clear) override;
  void Draw(const std::shared_ptr<Picture>& picture, const Quad& quad) override;
  void Fill(const Quad& quad) override;
  void LimitTo(const std::vector<SDL_Rect>& areas) override;
  void KeepUnder() override;
  void End() override;
  bool unfinished() const override { return owedBands_ > 0; }
  void Finish() override;
  void Show() override;
  bool keepsFrame() const override { return true; }
  /// Finishes the frame first.
  bool Read(SDL_Surface* shot, std::string& error) override;

  /// Frames a picture is drawn over, at most: the last of them draws all that is owed.
  static constexpr int kMostFrames = 4;
  /// The drawing time a frame aims at, in seconds.
  static constexpr double kFrameSeconds = 0.003;
  /// Work a frame may draw (a pixel copied is a unit, a blend a few): a fixed budget instead
  /// of the one learnt from the painter's own speed; 0 goes back to learning.
  void SetWorkBudget(long units) { fixedBudget_ = units; }
  /// The budget the next frame draws within (-1: none yet, it draws whole).
  long workBudget() const;
  /// The work the last End drew, in the same units.
  long lastWork() const { return lastWork_; }

 private:
  struct Command;
  /// Runs numbered jobs on a few threads and the calling one.
  class Workers {
   public:
    explicit Workers(int threads);
    ~Workers();
    /// Calls job(i) for every i in [0, n) and returns when all are done.
    void Run(int n, const std::function<void(int)>& job);

   private:
    void Loop();
    void Work();
    std::vector<std::thread> threads_;
    std::mutex mutex_;
    std::condition_variable wake_, idle_;
    uint64_t generation_ = 0;
    int active_ = 0;
    bool stop_ = false;
    std::atomic<const std::function<void(int)>*> job_{nullptr};
    std::atomic<int> count_{0}, next_{0};
  };

  void Add(const Picture* picture, const Quad& quad, uint32_t colour);
  /// Works out an unturned quad's pixels once; false when it covers none.
  static bool MakeUpright(Command& c);
  /// Draws rows [y0, y1) of `c`, columns [x0, x1) of them.
  void DrawRows(const Command& c, int y0, int y1, int x0, int x1);
  /// Row `y` of picture command `c` over row[xs..xe); a turned row's texels are walked from
  /// its first pixel `start`.
  void DrawTexels(const Command& c, int y, int start, int xs, int xe, uint32_t* row);
  /// n texels of `c`'s picture, fetched in order, onto `out` as `c` says (copied, tinted,
  /// blended).
  static void PutSpan(const Command& c, uint32_t* out, const uint32_t* in, int n);
  /// A stretch of columns of one command to draw, on rows [y0, y1).
  struct Piece {
    int command, x0, x1, y0, y1;
  };
  /// Adds to `out` what draws rows [y0, y1) of every command, columns [x0, x1), leaving out
  /// what opaque ones over them hide; with `over`, not the commands kept from the last frame.
  /// Returns the work it is.
  long Plan(int y0, int y1, int x0, int x1, bool over, std::vector<Piece>& out) const;
  /// The work of drawing `cols` x `rows` pixels of `c`.
  static long Work(const Command& c, int cols, int rows);
  /// Draws the planned bands `bands` (each band's work in `work`, by band), on the threads
  /// when it is much; `timed`, a band after the first is left once the frame's time is spent.
  /// Which of `bands` were drawn.
  std::vector<char> DrawPlans(const std::vector<int>& bands, const std::vector<long>& work,
                              bool timed);
  /// Draws every band with work (`work`, by band) in the budgeted order until the frame's
  /// time is spent; the rest are owed.
  void DrawTimed(const std::vector<long>& work);
  /// A small picture is never worth spreading, however slow the machine (or a busy moment
  /// taken for its speed) seems.
  static constexpr long kLeastBudget = 1L << 20;
  /// The stretches of [x0, x1) outside `covered` (sorted, apart), as pieces of `command`.
  static void ShownColumns(const std::vector<std::pair<int, int>>& covered, int x0, int x1,
                           int command, std::vector<Piece>& out);
  /// Adds [x0, x1) to `covered`, keeping it sorted and its stretches apart.
  static void Cover(std::vector<std::pair<int, int>>& covered, int x0, int x1);
  /// Leaves out the commands so far that `c` hides whole.
  void DropHiddenBy(const Command& c);

  std::function<SDL_Surface*()> target_;
  std::function<void()> show_;
  SDL_Surface* surface_ = nullptr;
  SDL_Rect clip_{0, 0, 0, 0};
  // What the last frame was drawn on: only the same picture still holds it.
  const SDL_Surface* lastSurface_ = nullptr;
  int lastW_ = 0, lastH_ = 0;
  bool limited_ = false;
  bool keepUnder_ = false;  ///< the commands marked `kept` are on the output already
  std::vector<SDL_Rect> limits_;
  std::vector<Command> commands_;
  /// Per band of rows: what this frame draws of it.
  std::vector<std::vector<Piece>> plans_;
  /// Per band of rows: left undrawn by a frame over its budget, it holds an older picture
  /// and is drawn whole from the next frame's commands.
  std::vector<char> owed_;
  int owedBands_ = 0;
  /// Frames in a row left unfinished.
  int unfinishedFrames_ = 0;
  long fixedBudget_ = 0;
  /// Seconds a unit of work takes, learnt from frames drawn (0: not yet), and at its slowest
  /// of late.
  double secondsPerUnit_ = 0, slowest_ = 0;
  long lastWork_ = 0;
  /// The pictures this frame draws, kept until it is drawn even if their cache lets go.
  std::vector<std::shared_ptr<Picture>> held_;
  Workers workers_;
};

}  // namespace eng

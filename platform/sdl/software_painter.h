// Our own compositor for 32-bit xRGB pictures: nearest-texel sampling of premultiplied
// pictures (big opaque ones kept at 16 bits), tinted, scaled, mirrored and turned, blended
// over an opaque frame. The frame is recorded, then drawn in bands of rows on a few threads,
// each band running every quad in order, so the result is the same as drawing the quads one
// after another.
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
  void Show() override;
  bool keepsFrame() const override { return true; }
  bool Read(SDL_Surface* shot, std::string& error) override;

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
  /// Draws rows [y0, y1) of every command, columns [x0, x1), leaving out what opaque ones
  /// over them hide; with `over`, not the commands kept from the last frame.
  void DrawBand(int y0, int y1, int x0, int x1, bool over);
  /// A stretch of columns of one command to draw.
  struct Piece {
    int command, x0, x1;
  };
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
  /// The pictures this frame draws, kept until it is drawn even if their cache lets go.
  std::vector<std::shared_ptr<Picture>> held_;
  Workers workers_;
};

}  // namespace eng

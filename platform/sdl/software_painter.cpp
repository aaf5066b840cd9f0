#include "platform/sdl/software_painter.h"

#include <algorithm>
#include <chrono>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <numbers>
#include <vector>

#include "platform/sdl/pixel_rows.h"
#include "platform/sdl/usable_cpus.h"

namespace eng {

namespace {

/// Rows drawn by one job: small enough to share out, big enough to keep the quads' setup cheap.
constexpr int kBandRows = 32;

/// Opaque pictures of at least this many texels (a room's background) are kept at 16 bits a
/// texel, red 5, green 6, blue 5 bits, dithered: half the memory, and a difference the eye
/// cannot find on a screen. Smaller ones stay exact.
constexpr long kCompactTexels = 512 * 512;

class PixelPicture : public Picture {
 public:
  /// `compact`: 16-bit texels from the start, for a picture known to be opaque.
  PixelPicture(int w, int h, bool compact = false)
      : Picture(w, h),
        texels(static_cast<uint32_t*>(std::calloc(static_cast<size_t>(w) * h,
                                                  compact ? sizeof(uint16_t) : sizeof(uint32_t)))),
        isOpaque(compact),
        compact(compact) {}
  ~PixelPicture() override { std::free(texels); }
  PixelPicture(const PixelPicture&) = delete;
  PixelPicture& operator=(const PixelPicture&) = delete;
  size_t bytes() const override {
    return static_cast<size_t>(w()) * static_cast<size_t>(h()) * (compact ? 2 : 4);
  }
  bool opaque() const override { return isOpaque; }
  /// premultiplied ARGB, row after row; once `compact`, 16-bit texels (Rgb565) instead
  uint32_t* texels;
  bool isOpaque = false;  ///< every texel fully opaque
  bool compact = false;   ///< texels hold 16 bits each
  const uint16_t* narrow() const { return reinterpret_cast<const uint16_t*>(texels); }
};

bool Compacts(int w, int h, bool opaque) {
  return opaque && static_cast<long>(w) * h >= kCompactTexels;
}

/// An opaque ARGB texel at (x, y) as 16 bits, the rounding dithered by a 4x4 pattern so that
/// gradients do not band; 0 and 255 stay exact.
inline uint16_t ToRgb565(uint32_t t, int x, int y) {
  static constexpr uint8_t kBayer[4][4] = {
      {0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};
  uint32_t d = kBayer[y & 3][x & 3];  // 0..15
  auto level = [d](uint32_t v, uint32_t top) { return (v * top + (d * 255 + 8) / 16) / 255; };
  return static_cast<uint16_t>(level((t >> 16) & 255, 31) << 11 | level((t >> 8) & 255, 63) << 5 |
                               level(t & 255, 31));
}

uint32_t Byte(float v) { return static_cast<uint32_t>(std::lround(Clamp01(v) * 255)); }

/// Keeps [xs, xe) to the pixels whose centre maps inside [lo, hi), the value at pixel x
/// being c + k * (x + 0.5).
void Narrow(double c, double k, double lo, double hi, int& xs, int& xe) {
  if (std::fabs(k) < 1e-12) {
    if (!(c >= lo && c < hi)) xe = xs;
    return;
  }
  double a = (lo - c) / k - 0.5, b = (hi - c) / k - 0.5;
  double from = k > 0 ? std::ceil(a) : std::floor(b) + 1;
  double to = k > 0 ? std::ceil(b) : std::floor(a) + 1;
  xs = std::max(xs, static_cast<int>(std::clamp(from, -1e9, 1e9)));
  xe = std::min(xe, static_cast<int>(std::clamp(to, -1e9, 1e9)));
}

constexpr double kFixedOne = 65536;

/// A texel coordinate in 16.16 fixed point, rounded down.
inline int64_t Fixed(double t) { return static_cast<int64_t>(std::floor(t * kFixedOne)); }
inline int64_t FixedStep(double t) { return static_cast<int64_t>(std::llround(t * kFixedOne)); }

}  // namespace

struct SoftwarePainter::Command {
  const PixelPicture* picture = nullptr;  ///< nullptr: a plain colour
  // Where the centre of target pixel (x, y) falls, x and y counted from the target's corner:
  // u = u0 + ux * (x + 0.5) + uy * (y + 0.5), and v the same way.
  double u0 = 0, ux = 1, uy = 0, v0 = 0, vx = 0, vy = 1;
  double ulo = 0, uhi = 0, vlo = 0, vhi = 0;  ///< the source area (texels, or the box's pixels)
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;         ///< what it may touch on the target
  uint32_t colour = 0;                        ///< a fill's premultiplied colour
  pixels::Multipliers m;                      ///< a picture's tint
  bool tinted = false;
  /// Covers every pixel of x0..x1, y0..y1 opaquely (an opaque picture or fill, untinted, upright).
  bool opaque = false;
  /// Not turned: the same columns on every row, worked out once (x0..x1, y0..y1 exact).
  bool upright = false;
  int64_t u = 0, du = 0, v = 0, dv = 0;  ///< upright: 16.16 texel at (x0, y0) and its steps
  bool kept = false;                     ///< on the output already (KeepUnder): not drawn again
};

// --- workers ---

SoftwarePainter::Workers::Workers(int threads) {
  for (int i = 0; i < threads; ++i) threads_.emplace_back([this] { Loop(); });
}

SoftwarePainter::Workers::~Workers() {
  {
    std::lock_guard lock(mutex_);
    stop_ = true;
  }
  wake_.notify_all();
  for (auto& t : threads_) t.join();
}

void SoftwarePainter::Workers::Run(int n, const std::function<void(int)>& job) {
  {
    std::lock_guard lock(mutex_);
    job_ = &job;
    count_ = n;
    next_ = 0;
    ++generation_;
  }
  wake_.notify_all();
  Work();
  std::unique_lock lock(mutex_);
  idle_.wait(lock, [this] { return active_ == 0; });
}

void SoftwarePainter::Workers::Loop() {
  uint64_t seen = 0;
  std::unique_lock lock(mutex_);
  while (true) {
    wake_.wait(lock, [&] { return stop_ || generation_ != seen; });
    if (stop_) return;
    seen = generation_;
    ++active_;
    lock.unlock();
    Work();
    lock.lock();
    if (--active_ == 0) idle_.notify_all();
  }
}

void SoftwarePainter::Workers::Work() {
  while (true) {
    int i = next_.fetch_add(1);
    if (i >= count_) return;
    (*job_.load())(i);
  }
}

// --- the painter ---

SoftwarePainter::SoftwarePainter(std::function<SDL_Surface*()> target, std::function<void()> show,
                                 int threads)
    : target_(std::move(target)),
      show_(std::move(show)),
      workers_(threads > 0 ? threads - 1 : DrawingThreads(UsableCpus())) {}

SoftwarePainter::~SoftwarePainter() = default;

bool SoftwarePainter::CanDrawInto(const SDL_Surface* surface) {
  const SDL_PixelFormat* f = surface ? surface->format : nullptr;
  return f && f->BytesPerPixel == 4 && f->Rmask == 0xff0000u && f->Gmask == 0x00ff00u &&
         f->Bmask == 0x0000ffu;
}

SDL_Point SoftwarePainter::OutputSize() {
  SDL_Surface* s = target_();
  return s ? SDL_Point{s->w, s->h} : SDL_Point{0, 0};
}

std::shared_ptr<Picture> SoftwarePainter::Upload(SDL_Surface* surface, bool /*smooth*/) {
  if (!surface || surface->w <= 0 || surface->h <= 0) return nullptr;
  SDL_Surface* argb = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
  if (!argb) return nullptr;
  auto picture = std::make_shared<PixelPicture>(argb->w, argb->h);
  if (!picture->texels) {
    SDL_FreeSurface(argb);
    return nullptr;
  }
  int ok =
      SDL_PremultiplyAlpha(argb->w, argb->h, SDL_PIXELFORMAT_ARGB8888, argb->pixels, argb->pitch,
                           SDL_PIXELFORMAT_ARGB8888, picture->texels, argb->w * 4);
  SDL_FreeSurface(argb);
  if (ok != 0) return nullptr;
  Seal(*picture);
  return picture;
}

std::shared_ptr<Picture> SoftwarePainter::MakeBlank(int w, int h, bool opaque) {
  if (w <= 0 || h <= 0) return nullptr;
  auto picture = std::make_shared<PixelPicture>(w, h, Compacts(w, h, opaque));
  return picture->texels ? picture : nullptr;
}

size_t SoftwarePainter::BlankBytes(int w, int h, bool opaque) const {
  return static_cast<size_t>(w) * static_cast<size_t>(h) * (Compacts(w, h, opaque) ? 2 : 4);
}

bool SoftwarePainter::PutRows(Picture& picture, int y, SDL_Surface* rows) {
  auto& p = static_cast<PixelPicture&>(picture);
  if (!rows || y < 0 || y >= p.h()) return true;
  int w = std::min(rows->w, p.w()), h = std::min(rows->h, p.h() - y);
  if (w <= 0 || h <= 0) return true;
  if (p.compact) {
    // Made at 16 bits as the art was opaque before: row by row through a line of 32 bits.
    std::vector<uint32_t> line(static_cast<size_t>(w));
    auto* to = reinterpret_cast<uint16_t*>(p.texels);
    for (int r = 0; r < h; ++r) {
      const auto* from =
          static_cast<const uint8_t*>(rows->pixels) + static_cast<ptrdiff_t>(r) * rows->pitch;
      SDL_ConvertPixels(w, 1, rows->format->format, from, rows->pitch, SDL_PIXELFORMAT_ARGB8888,
                        line.data(), w * 4);
      uint16_t* out = to + static_cast<size_t>(y + r) * static_cast<size_t>(p.w());
      for (int x = 0; x < w; ++x) {
        if (line[x] >> 24 != 255) return false;
        out[x] = ToRgb565(line[x], x, y + r);
      }
    }
    return true;
  }
  // Straight into the picture's own rows, then premultiplied there: no copy of the whole.
  uint32_t* to = p.texels + static_cast<size_t>(y) * static_cast<size_t>(p.w());
  SDL_ConvertPixels(w, h, rows->format->format, rows->pixels, rows->pitch, SDL_PIXELFORMAT_ARGB8888,
                    to, p.w() * 4);
  SDL_PremultiplyAlpha(w, h, SDL_PIXELFORMAT_ARGB8888, to, p.w() * 4, SDL_PIXELFORMAT_ARGB8888, to,
                       p.w() * 4);
  return true;
}

void SoftwarePainter::Seal(Picture& picture) {
  auto& p = static_cast<PixelPicture&>(picture);
  if (p.compact) return;
  size_t n = static_cast<size_t>(p.w()) * static_cast<size_t>(p.h());
  p.isOpaque = std::all_of(p.texels, p.texels + n, [](uint32_t t) { return t >> 24 == 255; });
  if (!p.isOpaque || static_cast<long>(n) < kCompactTexels) return;
  // In place, front to back: texel i's 16 bits land at or before where its 32 were read.
  auto* to = reinterpret_cast<uint16_t*>(p.texels);
  for (int y = 0; y < p.h(); ++y) {
    const uint32_t* from = p.texels + static_cast<size_t>(y) * p.w();
    uint16_t* line = to + static_cast<size_t>(y) * p.w();
    for (int x = 0; x < p.w(); ++x) line[x] = ToRgb565(from[x], x, y);
  }
  // The second half goes back to the system (a big block shrinks where it lies).
  if (void* less = std::realloc(p.texels, n * sizeof(uint16_t)))
    p.texels = static_cast<uint32_t*>(less);
  p.compact = true;
}

void SoftwarePainter::Begin(const Viewport& view, Color clear) {
  commands_.clear();
  held_.clear();
  limited_ = false;
  keepUnder_ = false;
  surface_ = target_();
  if (!CanDrawInto(surface_)) {
    surface_ = nullptr;
    return;
  }
  auto solid = [&](SDL_Rect area, uint32_t colour) {
    Command c;
    c.colour = colour;
    c.upright = true;
    c.opaque = true;
    c.x0 = std::max(0, area.x);
    c.y0 = std::max(0, area.y);
    c.x1 = std::min(surface_->w, area.x + area.w);
    c.y1 = std::min(surface_->h, area.y + area.h);
    if (c.x0 < c.x1 && c.y0 < c.y1) commands_.push_back(c);
  };
  clip_ = {view.x, view.y, view.w, view.h};
  // Each pixel is cleared once: the bars around the game black, the game its colour.
  int right = view.x + view.w, bottom = view.y + view.h;
  solid({0, 0, surface_->w, view.y}, 0xff000000u);
  solid({0, bottom, surface_->w, surface_->h - bottom}, 0xff000000u);
  solid({0, view.y, view.x, view.h}, 0xff000000u);
  solid({right, view.y, surface_->w - right, view.h}, 0xff000000u);
  solid(clip_, 0xff000000u | Byte(clear.r) << 16 | Byte(clear.g) << 8 | Byte(clear.b));
}

void SoftwarePainter::Add(const Picture* picture, const Quad& quad, uint32_t colour) {
  const SDL_FRect& d = quad.dest;
  if (!surface_ || !(d.w > 0) || !(d.h > 0)) return;
  double rad = static_cast<double>(quad.degrees) * std::numbers::pi / 180;
  double cs = std::cos(rad), sn = std::sin(rad);
  if (quad.degrees == 0) cs = 1, sn = 0;
  double px = quad.pivot.x, py = quad.pivot.y;
  double ox = clip_.x, oy = clip_.y;

  // The box's corners on the target, turned counter-clockwise on a screen whose y points down.
  double minX = 1e18, minY = 1e18, maxX = -1e18, maxY = -1e18;
  for (auto [bx, by] : {std::pair{0.0, 0.0}, {d.w, 0.0}, {d.w, d.h}, {0.0, d.h}}) {
    double dx = d.x + bx - px, dy = d.y + by - py;
    double x = px + dx * cs + dy * sn + ox, y = py - dx * sn + dy * cs + oy;
    minX = std::min(minX, x), maxX = std::max(maxX, x);
    minY = std::min(minY, y), maxY = std::max(maxY, y);
  }
  Command c;
  c.x0 = std::max(clip_.x, static_cast<int>(std::floor(std::max(minX, -1e9))));
  c.y0 = std::max(clip_.y, static_cast<int>(std::floor(std::max(minY, -1e9))));
  c.x1 =
      std::min({clip_.x + clip_.w, surface_->w, static_cast<int>(std::ceil(std::min(maxX, 1e9)))});
  c.y1 =
      std::min({clip_.y + clip_.h, surface_->h, static_cast<int>(std::ceil(std::min(maxY, 1e9)))});
  if (c.x0 >= c.x1 || c.y0 >= c.y1) return;

  // And back: a target point to the source, through the box.
  double su = picture ? quad.src.w / static_cast<double>(d.w) : 1;
  double sv = picture ? quad.src.h / static_cast<double>(d.h) : 1;
  double bu = picture ? quad.src.x : 0, bv = picture ? quad.src.y : 0;
  auto map = [&](double x, double y, double& u, double& v) {
    double dx = x - ox - px, dy = y - oy - py;
    double bx = px + cs * dx - sn * dy - d.x, by = py + sn * dx + cs * dy - d.y;
    if (quad.flip) bx = d.w - bx;
    u = bu + bx * su;
    v = bv + by * sv;
  };
  double u1, v1, u2, v2;
  map(0, 0, c.u0, c.v0);
  map(1, 0, u1, v1);
  map(0, 1, u2, v2);
  c.ux = u1 - c.u0, c.vx = v1 - c.v0, c.uy = u2 - c.u0, c.vy = v2 - c.v0;
  if (quad.degrees == 0) c.uy = c.vx = 0;
  c.ulo = bu, c.vlo = bv;
  c.uhi = picture ? bu + quad.src.w : d.w;
  c.vhi = picture ? bv + quad.src.h : d.h;

  c.picture = static_cast<const PixelPicture*>(picture);
  c.colour = colour;
  if (picture) {
    const Color& t = quad.tint;
    c.m = {Byte(t.r * t.a), Byte(t.g * t.a), Byte(t.b * t.a), Byte(t.a)};
    c.tinted = c.m.r != 255 || c.m.g != 255 || c.m.b != 255 || c.m.a != 255;
    if (c.m.a == 0) return;
  }
  if (quad.degrees == 0 && !MakeUpright(c)) return;
  // Darkened or tinted, an opaque picture at full alpha stays opaque: its rows are copied,
  // tinted on the way, and it hides what lies under it.
  c.opaque = c.upright && (picture ? picture->opaque() && c.m.a == 255 : colour >> 24 == 255);
  if (c.opaque) DropHiddenBy(c);
  commands_.push_back(c);
}

void SoftwarePainter::DropHiddenBy(const Command& c) {
  // Worth a look only for big pictures (a room's background over the clear).
  long area = static_cast<long>(c.x1 - c.x0) * (c.y1 - c.y0);
  if (area * 8 < static_cast<long>(clip_.w) * clip_.h) return;
  std::erase_if(commands_, [&c](const Command& o) {
    return o.x0 >= c.x0 && o.x1 <= c.x1 && o.y0 >= c.y0 && o.y1 <= c.y1;
  });
}

void SoftwarePainter::LimitTo(const std::vector<SDL_Rect>& areas) {
  limited_ = true;
  limits_ = areas;
}

void SoftwarePainter::KeepUnder() {
  keepUnder_ = true;
  for (Command& c : commands_) c.kept = true;
}

bool SoftwarePainter::MakeUpright(Command& c) {
  c.upright = true;
  // u depends on x only and v on y only: each gives its stretch of pixels once.
  Narrow(c.u0, c.ux, c.ulo, c.uhi, c.x0, c.x1);
  Narrow(c.v0, c.vy, c.vlo, c.vhi, c.y0, c.y1);
  if (!c.picture) return c.x0 < c.x1 && c.y0 < c.y1;
  c.du = FixedStep(c.ux);
  c.dv = FixedStep(c.vy);
  c.u = Fixed(c.u0 + c.ux * (c.x0 + 0.5));
  c.v = Fixed(c.v0 + c.vy * (c.y0 + 0.5));
  // Rounding may put an end pixel just past the source: trim to the texels that exist.
  auto trim = [](int64_t& at, int64_t step, int& from, int& to, double lo, double hi) {
    auto inside = [&](int i) {
      int64_t t = (at + step * (i - from)) >> 16;
      return t >= static_cast<int64_t>(lo) && t < static_cast<int64_t>(hi);
    };
    int first = from;
    while (from < to && !inside(from)) ++from;
    while (to > from && !inside(to - 1)) --to;
    at += step * (from - first);
  };
  trim(c.u, c.du, c.x0, c.x1, c.ulo, c.uhi);
  trim(c.v, c.dv, c.y0, c.y1, c.vlo, c.vhi);
  if (c.x0 >= c.x1 || c.y0 >= c.y1) return false;
  // A box a hair off its picture's width (the game's scale in floats) steps a hair off one
  // texel a pixel. The two read apart only where the gap between them passes the start's
  // fraction, which it does last at the end: alike there, they read the same texels all
  // along, and the row is a copy.
  int64_t last = c.x1 - 1 - c.x0;
  if (c.du != 1 << 16 && (c.u + c.du * last) >> 16 == (c.u >> 16) + last) c.du = 1 << 16;
  return true;
}

void SoftwarePainter::Draw(const std::shared_ptr<Picture>& picture, const Quad& quad) {
  if (!picture || picture->w() <= 0 || picture->h() <= 0 || quad.src.w <= 0 || quad.src.h <= 0)
    return;
  held_.push_back(picture);
  Add(picture.get(), quad, 0);
}

void SoftwarePainter::Fill(const Quad& quad) {
  uint32_t a = Byte(quad.tint.a);
  if (a == 0) return;
  uint32_t colour = a << 24 | Byte(quad.tint.r * quad.tint.a) << 16 |
                    Byte(quad.tint.g * quad.tint.a) << 8 | Byte(quad.tint.b * quad.tint.a);
  Add(nullptr, quad, colour);
}

void SoftwarePainter::DrawRows(const Command& c, int y0, int y1, int x0, int x1) {
  auto* base = static_cast<uint8_t*>(surface_->pixels);
  int from = std::max(y0, c.y0), to = std::min(y1, c.y1);
  int left = std::max(x0, c.x0), right = std::min(x1, c.x1);
  if (left >= right) return;
  for (int y = from; y < to; ++y) {
    auto* row = reinterpret_cast<uint32_t*>(base + static_cast<ptrdiff_t>(y) * surface_->pitch);
    int xs = left, xe = right;
    // A turned row's own stretch, whatever part of it is drawn now: its texels are walked
    // from its start, so that a row drawn in pieces shows what it shows drawn whole.
    int start = c.x0;
    if (!c.upright) {
      double yc = y + 0.5;
      int end = c.x1;
      Narrow(c.u0 + c.uy * yc, c.ux, c.ulo, c.uhi, start, end);
      Narrow(c.v0 + c.vy * yc, c.vx, c.vlo, c.vhi, start, end);
      xs = std::max(xs, start);
      xe = std::min(xe, end);
      if (xs >= xe) continue;
    }
    if (c.picture) {
      DrawTexels(c, y, start, xs, xe, row);
    } else if (c.colour >> 24 == 255) {
      std::fill(row + xs, row + xe, c.colour);
    } else {
      pixels::BlendColourRow(row + xs, c.colour, xe - xs);
    }
  }
}

namespace {

/// Texels fetched at a time where they are not one row of the picture as it is.
constexpr int kSpan = 256;

/// n texels of `picture` into `out` as ARGB, texel i at index at(i) of the picture.
template <class At>
void Fetch(const PixelPicture& picture, uint32_t* out, int n, At at) {
  if (picture.compact) {
    uint16_t narrow[kSpan];
    const uint16_t* texels = picture.narrow();
    for (int i = 0; i < n; ++i) narrow[i] = texels[at(i)];
    pixels::WidenRow(out, narrow, n);
  } else {
    for (int i = 0; i < n; ++i) out[i] = picture.texels[at(i)];
  }
}

}  // namespace

void SoftwarePainter::PutSpan(const Command& c, uint32_t* out, const uint32_t* in, int n) {
  if (c.opaque) {
    if (c.tinted) {
      pixels::TintRow(out, in, n, c.m);
    } else {
      pixels::CopyRow(out, in, n);
    }
  } else if (c.tinted) {
    pixels::BlendTintedRow(out, in, n, c.m);
  } else {
    pixels::BlendRow(out, in, n);
  }
}

void SoftwarePainter::DrawTexels(const Command& c, int y, int start, int xs, int xe,
                                 uint32_t* row) {
  const PixelPicture& pic = *c.picture;
  int64_t pitch = pic.w();
  uint32_t span[kSpan];
  if (c.upright) {
    int64_t at = ((c.v + c.dv * (y - c.y0)) >> 16) * pitch;
    int64_t u = c.u + c.du * (xs - c.x0);
    if (c.du == 1 << 16) {
      // One to one: the picture's own row, widened first when it is kept at 16 bits.
      int64_t first = at + (u >> 16);
      if (!pic.compact) {
        PutSpan(c, row + xs, pic.texels + first, xe - xs);
      } else if (c.opaque && !c.tinted) {
        pixels::WidenRow(row + xs, pic.narrow() + first, xe - xs);
      } else {
        for (int x = xs; x < xe; x += kSpan) {
          int n = std::min(kSpan, xe - x);
          pixels::WidenRow(span, pic.narrow() + first + (x - xs), n);
          PutSpan(c, row + x, span, n);
        }
      }
      return;
    }
    for (int x = xs; x < xe; x += kSpan) {
      int n = std::min(kSpan, xe - x);
      int64_t du = c.du;
      Fetch(pic, span, n, [&](int i) { return at + ((u + du * i) >> 16); });
      u += du * n;
      PutSpan(c, row + x, span, n);
    }
    return;
  }
  double yc = y + 0.5;
  double cu = c.u0 + c.uy * yc, cv = c.v0 + c.vy * yc;
  int64_t du = FixedStep(c.ux), dv = FixedStep(c.vx);
  int64_t u = Fixed(cu + c.ux * (start + 0.5)), v = Fixed(cv + c.vx * (start + 0.5));
  // Rounding may put an end pixel just past the source; the inside is one stretch.
  int64_t ulo = static_cast<int64_t>(c.ulo), uhi = static_cast<int64_t>(c.uhi);
  int64_t vlo = static_cast<int64_t>(c.vlo), vhi = static_cast<int64_t>(c.vhi);
  auto inside = [&](int x) {
    int64_t tu = (u + du * (x - start)) >> 16, tv = (v + dv * (x - start)) >> 16;
    return tu >= ulo && tu < uhi && tv >= vlo && tv < vhi;
  };
  while (xs < xe && !inside(xs)) ++xs;
  while (xe > xs && !inside(xe - 1)) --xe;
  u += du * (xs - start);
  v += dv * (xs - start);
  for (int x = xs; x < xe; x += kSpan) {
    int n = std::min(kSpan, xe - x);
    Fetch(pic, span, n, [&](int i) { return ((v + dv * i) >> 16) * pitch + ((u + du * i) >> 16); });
    u += du * n;
    v += dv * n;
    PutSpan(c, row + x, span, n);
  }
}

long SoftwarePainter::Work(const Command& c, int cols, int rows) {
  // Roughly what each kind of row costs against a copy: a blend reads, mixes and writes, a
  // 16-bit picture is widened first, a scaled or turned one fetches texel by texel; and each
  // row has its setup.
  constexpr long kRowSetup = 32;
  long per = 1;
  if (!c.picture) {
    per = c.colour >> 24 == 255 ? 1 : 2;
  } else {
    per = c.opaque ? (c.tinted ? 2 : 1) : (c.tinted ? 4 : 3);
    if (c.picture->compact) per += 1;
    if (!c.upright) {
      per += 3;
    } else if (c.du != 1 << 16) {
      per += 1;
    }
  }
  return static_cast<long>(rows) * (static_cast<long>(cols) * per + kRowSetup);
}

long SoftwarePainter::workBudget() const {
  if (fixedBudget_ > 0) return fixedBudget_;
  double perUnit = std::max(secondsPerUnit_, slowest_);
  if (!(perUnit > 0)) return -1;
  return std::max(kLeastBudget, static_cast<long>(kFrameSeconds / perUnit));
}

void SoftwarePainter::End() {
  lastWork_ = 0;
  if (surface_) {
    bool locked = SDL_MUSTLOCK(surface_) && SDL_LockSurface(surface_) == 0;
    // Only what changed, when the picture still holds the last frame.
    bool kept = surface_ == lastSurface_ && surface_->w == lastW_ && surface_->h == lastH_;
    bool over = keepUnder_ && kept;
    bool limited = limited_ && kept;
    lastSurface_ = surface_;
    lastW_ = surface_->w;
    lastH_ = surface_->h;
    int bands = (surface_->h + kBandRows - 1) / kBandRows;
    // A band left undrawn on another picture means nothing here: this one is drawn whole.
    if (!kept || static_cast<int>(owed_.size()) != bands) {
      owed_.assign(static_cast<size_t>(bands), 0);
      owedBands_ = 0;
    }
    plans_.resize(static_cast<size_t>(bands));
    // What each band needs: a band owed by an earlier frame holds an older picture, and is
    // drawn whole; the others where this frame changed them.
    std::vector<long> work(static_cast<size_t>(bands), 0);
    for (int band = 0; band < bands; ++band) {
      auto& plan = plans_[static_cast<size_t>(band)];
      plan.clear();
      int y0 = band * kBandRows, y1 = std::min(surface_->h, y0 + kBandRows);
      long& w = work[static_cast<size_t>(band)];
      if (owed_[static_cast<size_t>(band)] || (!limited && !over)) {
        w = Plan(y0, y1, 0, surface_->w, false, plan);
        continue;
      }
      // Over what the last frame left: what comes on top, then the areas where something
      // under it changed, drawn whole.
      if (over) w += Plan(y0, y1, 0, surface_->w, true, plan);
      if (!limited) continue;
      for (const SDL_Rect& a : limits_) {
        int top = std::max(y0, a.y), bottom = std::min(y1, a.y + a.h);
        if (top < bottom) w += Plan(top, bottom, a.x, a.x + a.w, false, plan);
      }
    }
    // Within the budget, bands in order: first those that only changed (left for later, a
    // band would have to be drawn whole), then those owed. What the picture still needs is
    // shared out evenly over the frames it has left, so that the last does not take it all.
    // On a new picture, or on the last frame a picture may take, everything.
    long budget = workBudget();
    bool spread = kept && budget > 0 && unfinishedFrames_ < kMostFrames - 1;
    if (spread && fixedBudget_ == 0) {
      // Out of the frame's time rather than a guess of it: the same number of pixels costs a
      // few times more turned, scaled or blended than copied, and more again when its
      // picture is not in the cache. Bands are drawn in the same order until the time is
      // spent; those left are owed.
      long all = 0;
      for (long w : work) all += w;
      if (all > kLeastBudget) {
        DrawTimed(work);
        if (locked) SDL_UnlockSurface(surface_);
        if (owedBands_ == 0) {
          commands_.clear();
          held_.clear();
        }
        return;
      }
    }
    if (spread) {
      long all = 0;
      for (long w : work) all += w;
      budget = std::max(budget, all / (kMostFrames - unfinishedFrames_));
    }
    std::vector<int> drawn;
    long spent = 0;
    int owed = 0;
    const std::vector<char> before = owed_;
    for (int pass = 0; pass < 2; ++pass) {
      for (int band = 0; band < bands; ++band) {
        auto b = static_cast<size_t>(band);
        if ((before[b] != 0) != (pass == 1) || work[b] == 0) continue;
        bool fits = !spread || drawn.empty() || spent + work[b] <= budget;
        if (fits) {
          drawn.push_back(band);
          spent += work[b];
          owed_[b] = 0;
        } else {
          owed_[b] = 1;
          ++owed;
        }
      }
    }
    owedBands_ = owed;
    unfinishedFrames_ = owed > 0 ? unfinishedFrames_ + 1 : 0;
    DrawPlans(drawn, work, false);
    if (locked) SDL_UnlockSurface(surface_);
  }
  // What is owed is drawn from these commands should the frame be read before the next.
  if (owedBands_ == 0) {
    commands_.clear();
    held_.clear();
  }
}

void SoftwarePainter::DrawTimed(const std::vector<long>& work) {
  // The order of the budgeted frame: the bands that only changed first, then those owed.
  std::vector<int> order;
  for (int pass = 0; pass < 2; ++pass)
    for (size_t b = 0; b < work.size(); ++b)
      if ((owed_[b] != 0) == (pass == 1) && work[b] > 0) order.push_back(static_cast<int>(b));
  std::vector<char> done = DrawPlans(order, work, true);
  int owed = 0;
  for (size_t i = 0; i < order.size(); ++i) {
    owed_[static_cast<size_t>(order[i])] = done[i] ? 0 : 1;
    if (!done[i]) ++owed;
  }
  owedBands_ = owed;
  unfinishedFrames_ = owed > 0 ? unfinishedFrames_ + 1 : 0;
}

std::vector<char> SoftwarePainter::DrawPlans(const std::vector<int>& bands,
                                             const std::vector<long>& work, bool timed) {
  std::vector<char> done(bands.size(), 0);
  long all = 0;
  for (int band : bands) all += work[static_cast<size_t>(band)];
  auto start = std::chrono::steady_clock::now();
  const auto deadline = start + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                    std::chrono::duration<double>(kFrameSeconds));
  auto job = [&](int i) {
    // The first band is always drawn, so that every frame brings the picture nearer.
    if (timed && i > 0 && std::chrono::steady_clock::now() > deadline) return;
    for (const Piece& p : plans_[static_cast<size_t>(bands[static_cast<size_t>(i)])])
      DrawRows(commands_[static_cast<size_t>(p.command)], p.y0, p.y1, p.x0, p.x1);
    done[static_cast<size_t>(i)] = 1;
  };
  int n = static_cast<int>(bands.size());
  if (all * 8 <= static_cast<long>(surface_->w) * surface_->h) {
    // A small change is drawn sooner here than the threads would wake up.
    for (int i = 0; i < n; ++i) job(i);
  } else {
    workers_.Run(n, job);
  }
  long spent = 0;
  for (size_t i = 0; i < bands.size(); ++i)
    if (done[i]) spent += work[static_cast<size_t>(bands[i])];
  lastWork_ = spent;
  // The painter's speed, smoothed over frames (a frame the system held up counts little),
  // from frames with enough work to time.
  constexpr long kTimedWork = 100000;
  if (spent < kTimedWork) return done;
  double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  double rate = seconds / static_cast<double>(spent);
  secondsPerUnit_ = secondsPerUnit_ > 0 ? 0.8 * secondsPerUnit_ + 0.2 * rate : rate;
  // Its slow moments too (a picture of dearer kinds of work than the units say, a machine
  // busy elsewhere), remembered for a while, within a few times the usual.
  slowest_ = std::max(std::min(rate, 4 * secondsPerUnit_), 0.98 * slowest_);
  return done;
}

void SoftwarePainter::Finish() {
  if (owedBands_ == 0) return;
  if (surface_ && surface_ == target_() && surface_->w == lastW_ && surface_->h == lastH_) {
    bool locked = SDL_MUSTLOCK(surface_) && SDL_LockSurface(surface_) == 0;
    std::vector<int> bands;
    std::vector<long> work(owed_.size(), 0);
    for (size_t b = 0; b < owed_.size(); ++b) {
      if (!owed_[b]) continue;
      auto& plan = plans_[b];
      plan.clear();
      int y0 = static_cast<int>(b) * kBandRows, y1 = std::min(surface_->h, y0 + kBandRows);
      work[b] = Plan(y0, y1, 0, surface_->w, false, plan);
      bands.push_back(static_cast<int>(b));
    }
    DrawPlans(bands, work, false);
    if (locked) SDL_UnlockSurface(surface_);
  } else {
    // Another picture: nothing of this frame is on it, and the next is drawn whole.
    lastSurface_ = nullptr;
  }
  std::fill(owed_.begin(), owed_.end(), 0);
  owedBands_ = 0;
  unfinishedFrames_ = 0;
  commands_.clear();
  held_.clear();
}

long SoftwarePainter::Plan(int y0, int y1, int x0, int x1, bool over,
                           std::vector<Piece>& out) const {
  // From the top command down: the columns that opaque commands over every row of the band
  // hide already are left out of those under them (a panel sliding over the menu hides the
  // menu's background and sprites, and only the strip it leaves open is drawn of them).
  thread_local std::vector<Piece> pieces;
  thread_local std::vector<std::pair<int, int>> covered;
  pieces.clear();
  covered.clear();
  for (size_t i = commands_.size(); i-- > 0;) {
    const Command& c = commands_[i];
    // Kept commands lie under all the others and are on the output already.
    if (over && c.kept) break;
    int left = std::max(x0, c.x0), right = std::min(x1, c.x1);
    if (left >= right || c.y0 >= y1 || c.y1 <= y0) continue;
    ShownColumns(covered, left, right, static_cast<int>(i), pieces);
    if (c.opaque && c.y0 <= y0 && c.y1 >= y1) Cover(covered, left, right);
  }
  // Drawn bottom up.
  long work = 0;
  for (size_t i = pieces.size(); i-- > 0;) {
    Piece p = pieces[i];
    const Command& c = commands_[static_cast<size_t>(p.command)];
    p.y0 = std::max(y0, c.y0);
    p.y1 = std::min(y1, c.y1);
    work += Work(c, p.x1 - p.x0, p.y1 - p.y0);
    out.push_back(p);
  }
  return work;
}

void SoftwarePainter::ShownColumns(const std::vector<std::pair<int, int>>& covered, int x0,
                                   int x1, int command, std::vector<Piece>& out) {
  // `covered` is sorted and its stretches apart from each other.
  for (const auto& [from, to] : covered) {
    if (to <= x0) continue;
    if (from >= x1) break;
    if (from > x0) out.push_back({command, x0, from, 0, 0});
    x0 = std::max(x0, to);
    if (x0 >= x1) return;
  }
  out.push_back({command, x0, x1, 0, 0});
}

void SoftwarePainter::Cover(std::vector<std::pair<int, int>>& covered, int x0, int x1) {
  auto at = std::lower_bound(covered.begin(), covered.end(), std::pair{x0, INT_MIN});
  // Merged with the stretches it touches on either side.
  if (at != covered.begin() && std::prev(at)->second >= x0) --at;
  auto end = at;
  while (end != covered.end() && end->first <= x1) {
    x0 = std::min(x0, end->first);
    x1 = std::max(x1, end->second);
    ++end;
  }
  at = covered.erase(at, end);
  covered.insert(at, {x0, x1});
}

void SoftwarePainter::Show() {
  if (show_) show_();
}

bool SoftwarePainter::Read(SDL_Surface* shot, std::string& error) {
  Finish();
  SDL_Surface* now = target_();
  if (!surface_ || now != surface_ || shot->w != surface_->w || shot->h != surface_->h) {
    error = "the screen changed since it was drawn";
    return false;
  }
  for (int y = 0; y < shot->h; ++y) {
    auto* to = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(shot->pixels) + y * shot->pitch);
    auto* from = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(surface_->pixels) +
                                                   y * surface_->pitch);
    // A window's picture may leave its top byte unset: the screen is opaque.
    for (int x = 0; x < shot->w; ++x) to[x] = from[x] | 0xff000000u;
  }
  return true;
}

}  // namespace eng

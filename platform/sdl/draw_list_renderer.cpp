#include "platform/sdl/draw_list_renderer.h"

#include <algorithm>
#include <cmath>

namespace eng {

namespace {

/// The item's box, cut to the left `fill` of it; flipped, the cut-off part is on the left
/// instead, as the whole picture is mirrored. Turned about the item's centre.
Quad BoxOf(const DrawItem& item, float scale, float fill) {
  float w = item.size.x * scale, h = item.size.y * scale;
  Quad q;
  q.dest = {item.center.x * scale - w / 2, item.center.y * scale - h / 2, w * fill, h};
  if (item.flipX) q.dest.x += w * (1 - fill);
  q.degrees = item.rotation;
  q.pivot = {item.center.x * scale, item.center.y * scale};
  q.flip = item.flipX;
  q.tint = item.color;
  return q;
}

}  // namespace

DrawListRenderer::DrawListRenderer(Painter& painter, AssetErrors& errors,
                                   std::vector<std::string> fontFolders, int rasterThreads)
    : painter_(painter),
      sprites_(painter, errors, rasterThreads),
      texts_(painter, errors, std::move(fontFolders)) {}

bool DrawListRenderer::Mark::operator==(const Mark& o) const {
  const Quad &a = quad, &b = o.quad;
  return picture == o.picture && a.src.x == b.src.x && a.src.y == b.src.y && a.src.w == b.src.w &&
         a.src.h == b.src.h && a.dest.x == b.dest.x && a.dest.y == b.dest.y &&
         a.dest.w == b.dest.w && a.dest.h == b.dest.h && a.degrees == b.degrees &&
         a.pivot.x == b.pivot.x && a.pivot.y == b.pivot.y && a.flip == b.flip && a.tint == b.tint;
}

namespace {

/// The output pixels a quad may touch, a pixel of slack around them.
SDL_Rect BoundsOf(const Quad& q, const Viewport& view) {
  const SDL_FRect& d = q.dest;
  double rad = static_cast<double>(q.degrees) * 3.14159265358979323846 / 180;
  double cs = q.degrees == 0 ? 1 : std::cos(rad), sn = q.degrees == 0 ? 0 : std::sin(rad);
  double minX = 1e18, minY = 1e18, maxX = -1e18, maxY = -1e18;
  for (auto [bx, by] : {std::pair<double, double>{0, 0}, {d.w, 0}, {d.w, d.h}, {0, d.h}}) {
    double dx = d.x + bx - q.pivot.x, dy = d.y + by - q.pivot.y;
    double x = q.pivot.x + dx * cs + dy * sn, y = q.pivot.y - dx * sn + dy * cs;
    minX = std::min(minX, x), maxX = std::max(maxX, x);
    minY = std::min(minY, y), maxY = std::max(maxY, y);
  }
  auto clampInt = [](double v) { return static_cast<int>(std::clamp(v, -1e8, 1e8)); };
  int x0 = std::max(view.x, clampInt(std::floor(minX)) + view.x - 1);
  int y0 = std::max(view.y, clampInt(std::floor(minY)) + view.y - 1);
  int x1 = std::min(view.x + view.w, clampInt(std::ceil(maxX)) + view.x + 1);
  int y1 = std::min(view.y + view.h, clampInt(std::ceil(maxY)) + view.y + 1);
  return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

bool Overlap(const SDL_Rect& a, const SDL_Rect& b) {
  return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

SDL_Rect Hull(const SDL_Rect& a, const SDL_Rect& b) {
  int x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
  int x1 = std::max(a.x + a.w, b.x + b.w), y1 = std::max(a.y + a.h, b.y + b.h);
  return {x0, y0, x1 - x0, y1 - y0};
}

/// Changed areas are kept apart in bands of this many rows of the output (the compositor's
/// own bands), so that what changed along a slant (a rope swinging, a ball's arc) is not
/// drawn again as the whole box around it.
constexpr int kAreaRows = 32;

/// Adds `r` to `areas`, a piece in each band it crosses, each merged with any area it
/// overlaps in its band, so that they stay apart.
void AddArea(std::vector<SDL_Rect>& areas, SDL_Rect r) {
  if (r.w <= 0 || r.h <= 0) return;
  for (int top = r.y, bottom = r.y + r.h; top < bottom;) {
    int end = std::min(bottom, (top / kAreaRows + 1) * kAreaRows);
    SDL_Rect piece{r.x, top, r.w, end - top};
    for (size_t i = 0; i < areas.size();) {
      if (Overlap(areas[i], piece)) {
        piece = Hull(areas[i], piece);
        areas.erase(areas.begin() + static_cast<std::ptrdiff_t>(i));
        i = 0;
      } else {
        ++i;
      }
    }
    areas.push_back(piece);
    top = end;
  }
}

/// Beyond many areas or much of the screen, drawing it all is as cheap.
bool Much(const std::vector<SDL_Rect>& areas, const Viewport& view) {
  long area = 0;
  for (const SDL_Rect& r : areas) area += static_cast<long>(r.w) * r.h;
  return areas.size() > 96 || area * 10 >= static_cast<long>(view.w) * view.h * 6;
}

/// Edits looked for at most between two lists of different lengths (items that came, went
/// or changed): beyond them the span between the first and the last is taken as changed.
constexpr int kMostEdits = 96;

/// Marks in `inA` and `inB` the items of `a` (n) and `b` (m) paired with one alike in the
/// other, in order, as many as can be (the shortest edit script, found in time that grows
/// with the edits); false when it takes more than kMostEdits.
template <class T>
bool Align(const T* a, int n, const T* b, int m, std::vector<char>& inA, std::vector<char>& inB) {
  inA.assign(static_cast<size_t>(n), 0);
  inB.assign(static_cast<size_t>(m), 0);
  int most = std::min(n + m, kMostEdits);
  int off = most + 1;
  std::vector<int> v(static_cast<size_t>(2 * most + 3), 0);
  std::vector<std::vector<int>> trace;
  auto at = [off](std::vector<int>& w, int k) -> int& { return w[static_cast<size_t>(k + off)]; };
  int edits = -1;
  for (int d = 0; d <= most && edits < 0; ++d) {
    trace.push_back(v);
    for (int k = -d; k <= d; k += 2) {
      int x = (k == -d || (k != d && at(v, k - 1) < at(v, k + 1))) ? at(v, k + 1) : at(v, k - 1) + 1;
      int y = x - k;
      while (x < n && y < m && a[x] == b[y]) ++x, ++y;
      at(v, k) = x;
      if (x >= n && y >= m) {
        edits = d;
        break;
      }
    }
  }
  if (edits < 0) return false;
  int x = n, y = m;
  for (int d = edits; d > 0; --d) {
    std::vector<int>& before = trace[static_cast<size_t>(d)];
    int k = x - y;
    int prev = (k == -d || (k != d && at(before, k - 1) < at(before, k + 1))) ? k + 1 : k - 1;
    int px = at(before, prev), py = px - prev;
    for (; x > px && y > py; --x, --y) inA[static_cast<size_t>(x - 1)] = inB[static_cast<size_t>(y - 1)] = 1;
    x = px, y = py;
  }
  for (; x > 0 && y > 0; --x, --y) inA[static_cast<size_t>(x - 1)] = inB[static_cast<size_t>(y - 1)] = 1;
  return true;
}

}  // namespace

bool DrawListRenderer::Changed(const Viewport& view, std::vector<SDL_Rect>& areas) const {
  // The longest runs alike at the start and at the end; what lies between changed.
  size_t n = marks_.size(), m = lastMarks_.size();
  size_t head = 0;
  while (head < n && head < m && marks_[head] == lastMarks_[head]) ++head;
  size_t tail = 0;
  while (tail < n - head && tail < m - head && marks_[n - 1 - tail] == lastMarks_[m - 1 - tail])
    ++tail;
  if (n == m) {
    // As many as before: a pixel that no changed item covers, before or now, is drawn by the
    // same items in the same order as it was (the girls waving under a dimming layer and a
    // panel change only where they are, not the layer and the panel over them).
    for (size_t i = head; i < n - tail; ++i) {
      if (marks_[i] == lastMarks_[i]) continue;
      AddArea(areas, BoundsOf(marks_[i].quad, view));
      AddArea(areas, BoundsOf(lastMarks_[i].quad, view));
    }
  } else {
    // Items came or went (a panel, the grown-ups' question), while others may have changed
    // where they are (the girls waving under it): the two lists paired item by item where
    // they are alike, in order, and only the rest counted. A pixel that none of the rest
    // covers, before or now, is drawn by the same items in the same order as it was.
    std::vector<char> isNew, isOld;
    int a = static_cast<int>(n - tail - head), b = static_cast<int>(m - tail - head);
    bool paired = Align(marks_.data() + head, a, lastMarks_.data() + head, b, isNew, isOld);
    for (size_t i = head; i < n - tail; ++i)
      if (!paired || !isNew[i - head]) AddArea(areas, BoundsOf(marks_[i].quad, view));
    for (size_t i = head; i < m - tail; ++i)
      if (!paired || !isOld[i - head]) AddArea(areas, BoundsOf(lastMarks_[i].quad, view));
  }
  return !Much(areas, view);
}

bool DrawListRenderer::Draw(const DrawList& list, const Viewport& view, Vec2 game) {
  // Pictures finished in the background since the last frame are drawn from this one.
  sprites_.Collect();
  bool owing = painter_.unfinished();
  painter_.Begin(view, list.clear);
  marks_.clear();
  under_.clear();
  view_ = view;
  bool same = view.x == lastView_.x && view.y == lastView_.y && view.w == lastView_.w &&
              view.h == lastView_.h && list.clear == lastClear_ && !full_;
  lastOnly_ = same;
  keptUnder_ = false;
  if (view.w > 0 && view.h > 0 && game.x > 0) {
    float scale = static_cast<float>(view.w) / game.x;
    for (size_t i = FirstShown(list, view, scale); i < list.items.size(); ++i) {
      const DrawItem& item = list.items[i];
      if (!(item.color.a > 0)) continue;
      switch (item.kind) {
        case DrawItem::Kind::Sprite:
          if (item.sprite) {
            DrawSprite(item, scale);
          } else {
            DrawRect(item, scale);
          }
          break;
        case DrawItem::Kind::Rect:
          DrawRect(item, scale);
          break;
        case DrawItem::Kind::Text:
          DrawText(item, scale);
          break;
      }
    }
  }
  std::vector<SDL_Rect> areas;
  bool drawn = true;
  if (keptUnder_) {
    // What changed under what came on top is drawn whole there.
    if (!under_.empty()) painter_.LimitTo(under_);
  } else if (same && Changed(view, areas)) {
    painter_.LimitTo(areas);
    // A frame left unfinished is drawn on, though nothing changed since.
    drawn = !areas.empty() || owing;
  }
  painter_.End();
  lastMarks_.swap(marks_);
  lastView_ = view;
  lastClear_ = list.clear;
  full_ = false;
  return drawn;
}

size_t DrawListRenderer::FirstShown(const DrawList& list, const Viewport& view, float scale) const {
  // The last sprite that covers the whole game screen with a picture known to be opaque hides
  // everything under it (a panel over a room): those are not drawn, nor their pictures kept
  // on their account, so that over the budget they are the first to go.
  for (size_t i = list.items.size(); i-- > 0;) {
    const DrawItem& item = list.items[i];
    // Darkened (a pressed button) or tinted it still hides what is under it; faded it does not.
    if (item.kind != DrawItem::Kind::Sprite || !item.sprite || item.rotation != 0 ||
        item.fill < 1 || !(item.color.a >= 1))
      continue;
    Quad q = BoxOf(item, scale, 1);
    if (q.dest.x > 0 || q.dest.y > 0 || q.dest.x + q.dest.w < static_cast<float>(view.w) ||
        q.dest.y + q.dest.h < static_cast<float>(view.h))
      continue;
    auto picture = sprites_.Ready(*item.sprite, {q.dest.w, q.dest.h});
    if (picture && picture->opaque()) return i;
  }
  return 0;
}

void DrawListRenderer::Put(const std::shared_ptr<Picture>& picture, const Quad& quad) {
  Mark mark{picture, quad};
  if (lastOnly_) {
    // Everything so far is what the last frame drew, and something comes on top of it (a
    // dimming layer, a panel): the frame keeps what lies under, and only the new is drawn.
    // Some of those may have changed where they are (a button let go, the girls waving):
    // there the frame is drawn whole, unless that is much of it.
    size_t i = marks_.size();
    if (i == lastMarks_.size()) {
      painter_.KeepUnder();
      keptUnder_ = true;
      lastOnly_ = false;
    } else if (!(mark == lastMarks_[i])) {
      AddArea(under_, BoundsOf(mark.quad, view_));
      AddArea(under_, BoundsOf(lastMarks_[i].quad, view_));
      if (Much(under_, view_)) lastOnly_ = false;
    }
  }
  marks_.push_back(std::move(mark));
  if (picture) {
    painter_.Draw(picture, quad);
  } else {
    painter_.Fill(quad);
  }
}

void DrawListRenderer::EndFrame() {
  sprites_.EndFrame();
  texts_.EndFrame();
}

void DrawListRenderer::DrawSprite(const DrawItem& item, float scale) {
  float fill = Clamp01(item.fill);
  Vec2 drawn{item.size.x * scale, item.size.y * scale};
  if (!(fill > 0) || !(drawn.x > 0) || !(drawn.y > 0)) return;
  auto found = sprites_.Get(*item.sprite, drawn);
  if (!found.picture) return;
  Quad q = BoxOf(item, scale, fill);
  const Picture& p = *found.picture;
  q.src = {0, 0, std::max(1, static_cast<int>(std::lround(static_cast<float>(p.w()) * fill))),
           p.h()};
  // The checker shows that something is missing; a tint could hide it.
  if (found.placeholder) q.tint = {1, 1, 1, item.color.a};
  Put(found.picture, q);
}

void DrawListRenderer::DrawRect(const DrawItem& item, float scale) {
  float fill = Clamp01(item.fill);
  if (!(fill > 0) || !(item.size.x > 0) || !(item.size.y > 0)) return;
  Put(nullptr, BoxOf(item, scale, fill));
}

void DrawListRenderer::DrawText(const DrawItem& item, float scale) {
  int pixels = static_cast<int>(std::lround(item.fontPixels * scale));
  if (pixels <= 0) return;
  int wrap = static_cast<int>(std::lround(item.size.x * scale));
  auto found = texts_.Get(item.text, pixels, item.bold, wrap, item.align);
  if (!found.picture) return;
  float cx = item.center.x * scale, cy = item.center.y * scale;
  float w = static_cast<float>(found.w), h = static_cast<float>(found.h);
  float left = cx - item.size.x * scale / 2;
  float right = cx + item.size.x * scale / 2;
  float x = item.align == 0 ? left : item.align == 2 ? right - w : cx - w / 2;
  Quad q;
  // Whole pixels: a text drawn one to one stays as crisp as it was rendered.
  q.dest = {std::round(x), std::round(cy - h / 2), w, h};
  q.src = {0, 0, found.w, found.h};
  q.degrees = item.rotation;
  q.pivot = {cx, cy};
  q.tint = item.color;
  Put(found.picture, q);
}

}  // namespace eng

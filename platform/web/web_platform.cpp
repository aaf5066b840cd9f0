#include "platform/web/web_platform.h"

#include <SDL_ttf.h>
#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "platform/sdl/software_painter.h"

namespace eng {

namespace {

constexpr const char* kCanvas = "#canvas";
// Where the build packs the game's two fonts (CMakeLists.txt), and a text that takes the
// text drawer's ways through them: Turkish letters, wrapped, centred.
constexpr const char* kFontFolder = "/usr/share/fonts/truetype/dejavu";
constexpr const char* kFontFiles[] = {"DejaVuSans.ttf", "DejaVuSans-Bold.ttf"};
constexpr const char* kWarmUpText = "Oyna Şğİı çöü 0123";

// The canvas's 2D context and the ImageData kept from frame to frame (the module's memory
// is shared with the raster threads, and a canvas takes no view of shared memory: the bytes
// are copied into it). True when the kept ImageData is w x h and holds the last frame shown;
// false when it was made anew (the next frame goes whole).
EM_JS(int, evc_frame_ready, (int w, int h), {
  var canvas = Module['canvas'];
  var web = Module['evcWeb'] || (Module['evcWeb'] = {});
  if (web.canvas !== canvas) {
    web.canvas = canvas;
    web.ctx = canvas.getContext('2d', {alpha : false});
    web.image = null;
  }
  if (!web.ctx) return 0;
  if (web.image && web.image.width === w && web.image.height === h) return 1;
  web.image = web.ctx.createImageData(w, h);
  return 0;
});

// Puts the area (x, y, aw, ah) of a w-pixel-wide frame of xRGB words on the canvas:
// swapped to the canvas's R, G, B, A bytes as they are copied into the kept ImageData.
EM_JS(void, evc_put_area, (const uint32_t* xrgb, int w, int x, int y, int aw, int ah), {
  var web = Module['evcWeb'];
  if (!web || !web.ctx || !web.image) return;
  var data = web.image.data;
  if (!web.words || web.words.buffer !== data.buffer) web.words = new Uint32Array(data.buffer);
  var out = web.words;
  var heap = HEAPU32;
  var from = xrgb >> 2;
  for (var row = y; row < y + ah; ++row) {
    var s = from + row * w + x;
    var d = row * w + x;
    var end = d + aw;
    while (d < end) {
      var p = heap[s++];
      out[d++] = 0xff000000 | ((p & 0xff) << 16) | (p & 0xff00) | ((p >>> 16) & 0xff);
    }
  }
  web.ctx.putImageData(web.image, 0, 0, x, y, aw, ah);
});

// The canvas as laid out: its CSS width and height, and the device pixel ratio.
EM_JS(void, evc_canvas_layout, (double* out), {
  var rect = Module['canvas'].getBoundingClientRect();
  HEAPF64[out >> 3] = rect.width;
  HEAPF64[(out >> 3) + 1] = rect.height;
  HEAPF64[(out >> 3) + 2] = window.devicePixelRatio || 1;
});

// Beyond this many areas, or this share of the frame, the frame goes whole (the compositor
// gives up to 96 of a frame, in bands of rows; a held frame's add up).
constexpr size_t kMostAreas = 128;
constexpr double kMostShare = 0.6;

}  // namespace

// The compositor, telling the platform what each frame drew: only that goes to the canvas.
class WebPlatform::Compositor : public SoftwarePainter {
 public:
  Compositor(WebPlatform& platform, int threads)
      : SoftwarePainter([&platform] { return platform.Target(); }, [&platform] { platform.Show(); },
                        threads),
        platform_(platform) {}

  void Begin(const Viewport& view, Color clear) override {
    SoftwarePainter::Begin(view, clear);
    limited_ = false;
    over_ = false;
    areas_.clear();
  }
  void LimitTo(const std::vector<SDL_Rect>& areas) override {
    SoftwarePainter::LimitTo(areas);
    limited_ = true;
    areas_ = areas;
  }
  void KeepUnder() override {
    SoftwarePainter::KeepUnder();
    over_ = true;
  }
  void End() override {
    SoftwarePainter::End();
    // A picture made anew holds nothing of the last frame: the compositor drew it whole.
    bool fresh = std::exchange(platform_.fresh_, false);
    bool whole = !limited_ || over_ || fresh;
    if (whole || !areas_.empty()) platform_.changed_ = true;
    platform_.drawn_.Add(whole, areas_);
    // The canvas was cleared with its new size: there is no last frame on it to keep while
    // this one's pictures are made (the desktop's window keeps it), so it goes at once, whole
    // (a frame the compositor would spread over a few frames is finished first).
    if (fresh) {
      Finish();
      platform_.Show();
    }
  }

 private:
  WebPlatform& platform_;
  bool limited_ = false, over_ = false;
  std::vector<SDL_Rect> areas_;
};

void WebPlatform::Drawn::Add(bool all, const std::vector<SDL_Rect>& more) {
  if (whole) return;
  if (all) {
    whole = true;
    areas.clear();
    return;
  }
  areas.insert(areas.end(), more.begin(), more.end());
}

WebPlatform::~WebPlatform() {
  EndWarmUp();
  // The painter draws into the surface: it goes first.
  SetPainter(nullptr);
  if (surface_) SDL_FreeSurface(surface_);
}

bool WebPlatform::FollowCanvas() {
  double layout[3] = {0, 0, 1};
  evc_canvas_layout(layout);
  double cssW = layout[0], cssH = layout[1], ratio = layout[2];
  if (!(ratio > 0)) ratio = 1;
  int w = std::max(1, static_cast<int>(std::lround(cssW * ratio)));
  int h = std::max(1, static_cast<int>(std::lround(cssH * ratio)));
  cssW_ = cssW;
  cssH_ = cssH;
  // The canvas's own size is looked at too: SDL sets one of its own when the page goes full
  // screen or is resized, and a canvas left at it would show our frame cropped or stretched
  // for as long as the layout stays the same.
  int curW = 0, curH = 0;
  emscripten_get_canvas_element_size(kCanvas, &curW, &curH);
  if (w == canvasW_ && h == canvasH_ && curW == w && curH == h) return false;
  canvasW_ = w;
  canvasH_ = h;
  // A change of zoom alone changes only the pixel ratio, and the page may lay the canvas
  // out anew at any time.
  if (curW != w || curH != h) emscripten_set_canvas_element_size(kCanvas, w, h);
  if (drawer()) drawer()->Invalidate();
  resized_ = true;
  return true;
}

// The browser compiles each function of the module on its first call, on the thread that
// makes it, and every thread uses what it compiled: the first text the game draws (the
// menu's first picture) cost 15 to 20 ms of the main thread, nearly all of it the font
// code's compiling. A worker draws one text with each font first, while the first frame is
// made. The fonts are read here (a worker's file access waits for the main thread), and
// the worker has SDL_ttf to itself until the first frame draws: that frame waits for it.
void WebPlatform::WarmUpTexts() {
  if (textWarmUp_.joinable() || presented_) return;
  std::vector<std::string> fonts;
  for (const char* file : kFontFiles) {
    std::ifstream in(std::string(kFontFolder) + "/" + file, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (!bytes.empty()) fonts.push_back(std::move(bytes));
  }
  // Held here, so that the library stays up however the text drawer's own use goes.
  ttfHeld_ = !fonts.empty() && TTF_Init() == 0;
  if (!ttfHeld_) return;
  textWarmUp_ = std::thread([fonts = std::move(fonts)] {
    for (const std::string& bytes : fonts) {
      SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
      TTF_Font* font = rw ? TTF_OpenFontRW(rw, 1, 32) : nullptr;
      // A font that cannot be read is the text drawer's to report.
      if (!font) continue;
      TTF_SetFontSize(font, 24);
      TTF_SetFontWrappedAlign(font, TTF_WRAPPED_ALIGN_CENTER);
      if (SDL_Surface* text =
              TTF_RenderUTF8_Blended_Wrapped(font, kWarmUpText, SDL_Color{255, 255, 255, 255}, 120))
        SDL_FreeSurface(text);
      TTF_CloseFont(font);
    }
  });
}

void WebPlatform::EndWarmUp() {
  if (textWarmUp_.joinable()) textWarmUp_.join();
  if (std::exchange(ttfHeld_, false)) TTF_Quit();
}

void WebPlatform::Present(const DrawList& list) {
  EndWarmUp();
  // The first frame is the desktop's own (it waits for its pictures).
  if (std::exchange(resized_, false) && presented_ && drawer())
    drawer()->Draw(list, CurrentViewport(), ScreenSize());
  SdlPlatform::Present(list);
  presented_ = true;
}

SDL_Surface* WebPlatform::Target() {
  if (canvasW_ <= 0) FollowCanvas();
  if (!surface_ || surface_->w != canvasW_ || surface_->h != canvasH_) {
    if (surface_) SDL_FreeSurface(surface_);
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, canvasW_, canvasH_, 32, SDL_PIXELFORMAT_ARGB8888);
    fresh_ = true;
  }
  return surface_;
}

bool WebPlatform::TakeChanged() { return std::exchange(changed_, false); }

void WebPlatform::Show() {
  Drawn drawn = std::exchange(drawn_, {});
  if (!surface_ || surface_->pitch != surface_->w * 4) return;
  const SDL_Rect all{0, 0, surface_->w, surface_->h};
  // What the compositor drew since the last frame shown, clipped to the picture.
  std::vector<SDL_Rect> areas;
  long covered = 0;
  for (const SDL_Rect& a : drawn.areas) {
    SDL_Rect clipped;
    if (!SDL_IntersectRect(&a, &all, &clipped)) continue;
    areas.push_back(clipped);
    covered += static_cast<long>(clipped.w) * clipped.h;
  }
  bool ready = evc_frame_ready(surface_->w, surface_->h) != 0;
  if (!ready || drawn.whole || areas.size() > kMostAreas ||
      static_cast<double>(covered) > kMostShare * all.w * all.h)
    areas.assign(1, all);
  // One pass over each area, the compositor's frame only read (it draws the next frame over
  // it): red and blue trade places on the way into the ImageData, rather than in the frame
  // and back again around a plain copy (a third less time for a frame's put here).
  for (const SDL_Rect& a : areas)
    evc_put_area(static_cast<const uint32_t*>(surface_->pixels), surface_->w, a.x, a.y, a.w, a.h);
  if (!areas.empty()) changed_ = true;
}

bool WebPlatform::MakeWindowPainter(std::string& /*error*/) {
  FollowCanvas();
  // The compositor's bands on half the cores (2 to 4): the browser's own threads and the
  // rasterisers want the others, and each thread is a worker the page starts and keeps.
  // web_pre.js readies as many.
  int cores = static_cast<int>(std::thread::hardware_concurrency());
  auto painter = std::make_unique<Compositor>(*this, std::clamp(cores / 2, 2, 4));
  SetPainter(std::move(painter));
  return true;
}

std::optional<Vec2> WebPlatform::GameToCanvasCss(Vec2 game) const {
  if (canvasW_ <= 0 || canvasH_ <= 0) return std::nullopt;
  Viewport view = CurrentViewport();
  Vec2 size = ScreenSize();
  float px = static_cast<float>(view.x) + game.x * view.scale;
  float py = static_cast<float>(view.y) + (size.y - game.y) * view.scale;
  return Vec2{px * static_cast<float>(cssW_ / canvasW_), py * static_cast<float>(cssH_ / canvasH_)};
}

}  // namespace eng

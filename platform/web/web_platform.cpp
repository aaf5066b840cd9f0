#include "platform/web/web_platform.h"

#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <thread>

#include "platform/sdl/software_painter.h"

namespace eng {

namespace {

constexpr const char* kCanvas = "#canvas";

// Puts a frame of RGBA bytes on the canvas. The module's memory is shared with the raster
// threads, and a canvas takes no view of shared memory: the bytes are copied into the
// ImageData kept from frame to frame.
EM_JS(void, evc_put_frame, (const uint8_t* rgba, int w, int h), {
  var canvas = Module['canvas'];
  var web = Module['evcWeb'] || (Module['evcWeb'] = {});
  if (web.canvas !== canvas) {
    web.canvas = canvas;
    web.ctx = canvas.getContext('2d', {alpha : false});
    web.image = null;
  }
  if (!web.ctx) return;
  if (!web.image || web.image.width !== w || web.image.height !== h)
    web.image = web.ctx.createImageData(w, h);
  web.image.data.set(HEAPU8.subarray(rgba, rgba + w * h * 4));
  web.ctx.putImageData(web.image, 0, 0);
});

}  // namespace

WebPlatform::~WebPlatform() {
  // The painter draws into the surface: it goes first.
  SetPainter(nullptr);
  if (surface_) SDL_FreeSurface(surface_);
}

bool WebPlatform::FollowCanvas() {
  double cssW = 0, cssH = 0;
  emscripten_get_element_css_size(kCanvas, &cssW, &cssH);
  double ratio = emscripten_get_device_pixel_ratio();
  if (!(ratio > 0)) ratio = 1;
  int w = std::max(1, static_cast<int>(std::lround(cssW * ratio)));
  int h = std::max(1, static_cast<int>(std::lround(cssH * ratio)));
  cssW_ = cssW;
  cssH_ = cssH;
  if (w == canvasW_ && h == canvasH_) return false;
  canvasW_ = w;
  canvasH_ = h;
  // SDL sets the same size on a resize of the page; a change of zoom alone changes only the
  // pixel ratio, and the page may lay the canvas out anew at any time.
  int curW = 0, curH = 0;
  emscripten_get_canvas_element_size(kCanvas, &curW, &curH);
  if (curW != w || curH != h) emscripten_set_canvas_element_size(kCanvas, w, h);
  if (drawer()) drawer()->Invalidate();
  return true;
}

SDL_Surface* WebPlatform::Target() {
  if (canvasW_ <= 0) FollowCanvas();
  if (!surface_ || surface_->w != canvasW_ || surface_->h != canvasH_) {
    if (surface_) SDL_FreeSurface(surface_);
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, canvasW_, canvasH_, 32, SDL_PIXELFORMAT_ARGB8888);
  }
  return surface_;
}

// xRGB words (blue first in memory) to the canvas's R, G, B, A bytes and back: red and blue
// trade places, and the unused top byte is made opaque (the compositor never reads it).
static void SwapRedBlue(SDL_Surface* surface) {
  const int w = surface->w, h = surface->h;
  for (int y = 0; y < h; ++y) {
    auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(surface->pixels) +
                                            static_cast<ptrdiff_t>(y) * surface->pitch);
    for (int x = 0; x < w; ++x) {
      uint32_t p = row[x];
      row[x] = 0xff000000u | (p & 0x0000ff00u) | ((p >> 16) & 0xffu) | ((p & 0xffu) << 16);
    }
  }
}

void WebPlatform::Show() {
  if (!surface_ || surface_->pitch != surface_->w * 4) return;
  // In place, and back once copied: the compositor keeps the frame to draw the next one
  // over it, and a second full-screen buffer would cost as much memory again.
  SwapRedBlue(surface_);
  evc_put_frame(static_cast<const uint8_t*>(surface_->pixels), surface_->w, surface_->h);
  SwapRedBlue(surface_);
}

bool WebPlatform::MakeWindowPainter(std::string& /*error*/) {
  FollowCanvas();
  // The compositor's bands on half the cores (2 to 4): the browser's own threads and the
  // rasterisers want the others, and each thread is a worker the page starts and keeps.
  // web_pre.js readies as many.
  int cores = static_cast<int>(std::thread::hardware_concurrency());
  SetPainter(std::make_unique<SoftwarePainter>([this] { return Target(); }, [this] { Show(); },
                                               std::clamp(cores / 2, 2, 4)));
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

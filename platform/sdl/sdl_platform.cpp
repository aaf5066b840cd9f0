#include "platform/sdl/sdl_platform.h"

#include <SDL_image.h>
#include <unistd.h>
#ifdef __GLIBC__
#include <malloc.h>
#endif

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <utility>

#include "engine/engine.h"
#include "engine/log.h"
#include "engine/script.h"
#include "platform/sdl/renderer_painter.h"
#include "platform/sdl/sdl_audio.h"
#include "platform/sdl/software_painter.h"
#include "platform/sdl/usable_cpus.h"

namespace eng {

namespace {

constexpr const char* kSystemFonts = "/usr/share/fonts/truetype/dejavu";

std::string SdlError(const char* what) { return std::string(what) + ": " + SDL_GetError(); }

const char* KeyName(SDL_Keycode key, Key& out) {
  switch (key) {
    case SDLK_LEFT:
      out = Key::Left;
      return "left";
    case SDLK_RIGHT:
      out = Key::Right;
      return "right";
    case SDLK_UP:
      out = Key::Up;
      return "up";
    case SDLK_DOWN:
      out = Key::Down;
      return "down";
    // A phone's back button is the child's Escape.
    case SDLK_ESCAPE:
    case SDLK_AC_BACK:
      out = Key::Escape;
      return "escape";
    case SDLK_F11:
      out = Key::F11;
      return "f11";
    default:
      return nullptr;
  }
}

}  // namespace

std::string SdlPreferencesPath() {
  char* folder = SDL_GetPrefPath("Evcilik", "evcilik");
  if (!folder) return "";
  std::string path = std::string(folder) + "prefs.json";
  SDL_free(folder);
  return path;
}

bool ErrorNeedsMessageBox(bool windowShown, bool stderrIsTerminal) {
  return windowShown && !stderrIsTerminal;
}

SdlPlatform::SdlPlatform(const RunOptions& options, Log* log)
    : options_(options), errors_(std::make_shared<AssetErrors>(log)) {}

void SdlPlatform::ShowError(const std::string& message) {
  bool shown = window_ && !offscreen_ && !options_.headless && !options_.unseen;
  if (!ErrorNeedsMessageBox(shown, ::isatty(STDERR_FILENO) == 1)) return;
  SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, "Evcilik", message.c_str(), window_);
}

SdlPlatform::~SdlPlatform() {
  // The pictures go before the painter, the painter before what it draws on.
  drawer_.reset();
  painter_.reset();
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (target_) SDL_FreeSurface(target_);
  if (window_) SDL_DestroyWindow(window_);
  if (videoStarted_) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
  // Whatever SDL set up for itself goes once none of its parts is running any more.
  if (SDL_WasInit(SDL_INIT_EVERYTHING) == 0) SDL_Quit();
}

void SdlPlatform::SetLog(Log* log) { errors_->SetLog(log); }

bool SdlPlatform::Init(std::string& error) {
  if (painter_) return true;
  initTried_ = true;
#ifdef __GLIBC__
  // Sprites' pictures are big, made on the raster threads and let go with their scene.
  // Left to itself the allocator raises its threshold for pages of their own after the
  // first such picture is freed, and later ones then stay in its heaps once freed: the
  // memory a left scene's pictures held would never go back.
  mallopt(M_MMAP_THRESHOLD, 256 * 1024);
#endif
  int w = std::max(1, static_cast<int>(std::lround(options_.size.x)));
  int h = std::max(1, static_cast<int>(std::lround(options_.size.y)));
  if (options_.headless) {
    // A picture in memory and our own compositor: no video driver at all.
    offscreen_ = true;
    target_ = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!target_) {
      error = SdlError("cannot make the offscreen picture");
      return false;
    }
    painter_ = std::make_unique<SoftwarePainter>([this] { return target_; }, nullptr);
  } else {
#ifndef __ANDROID__
    // No display to show a window on: draw into SDL's offscreen window instead, so a run
    // with --screenshot still works on a server. A driver chosen by the user is kept.
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY"))
      setenv("SDL_VIDEODRIVER", "offscreen", 0);
#endif
    SDL_SetHint(SDL_HINT_ORIENTATIONS, "LandscapeLeft LandscapeRight");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
      error = SdlError("cannot start SDL's video");
      return false;
    }
    videoStarted_ = true;
    const char* driver = SDL_GetCurrentVideoDriver();
    offscreen_ =
        driver && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0);
    // Offscreen, SDL would otherwise show the window's picture through a GPU renderer of
    // its own, waking a GL driver for a picture nobody sees.
    if (offscreen_) SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    SDL_Rect usable;
    if (!offscreen_ && SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.w > 0 &&
        usable.h > 0) {
      // Keep the shape, but leave room for the desktop's panels and the window's frame.
      float fit = std::min({1.0f, 0.9f * static_cast<float>(usable.w) / static_cast<float>(w),
                            0.9f * static_cast<float>(usable.h) / static_cast<float>(h)});
      w = std::max(1, static_cast<int>(static_cast<float>(w) * fit));
      h = std::max(1, static_cast<int>(static_cast<float>(h) * fit));
    }
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    // Full screen only on a display: an offscreen window keeps the size asked for.
    if (options_.fullscreen && !offscreen_) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    window_ =
        SDL_CreateWindow("Evcilik", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h, flags);
    if (!window_) {
      error = SdlError("cannot open a window");
      return false;
    }
    SDL_SetWindowMinimumSize(window_, 320, 180);
    if (!MakeWindowPainter(error)) return false;
  }
  // Sprites' pictures are made on threads of their own, so that no frame waits for them.
  drawer_ = std::make_unique<DrawListRenderer>(
      *painter_, *errors_, std::vector<std::string>{options_.assets + "/fonts", kSystemFonts},
      RasterThreads(UsableCpus()));
  return true;
}

bool SdlPlatform::MakeWindowPainter(std::string& error) {
  if (!offscreen_) {
    renderer_ =
        SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (renderer_ && DrawsOnTheCpu(renderer_)) {
      // No GPU behind it after all (Mesa's software GL): our compositor is far cheaper, and
      // the window's picture must not be shown through that GL either.
      SDL_DestroyRenderer(renderer_);
      renderer_ = nullptr;
      SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    }
    if (renderer_) {
      painter_ = std::make_unique<RendererPainter>(renderer_);
      return true;
    }
  }
  // No GPU (or no display): the window's own picture, drawn by our compositor.
  SDL_Surface* surface = SDL_GetWindowSurface(window_);
  if (SoftwarePainter::CanDrawInto(surface)) {
    SDL_Window* window = window_;
    painter_ = std::make_unique<SoftwarePainter>([window] { return SDL_GetWindowSurface(window); },
                                                 [window] { SDL_UpdateWindowSurface(window); });
    return true;
  }
  // A picture layout the compositor does not draw: SDL's own software renderer, slow but sure.
  renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
  if (!renderer_) {
    error = SdlError("cannot draw in the window");
    return false;
  }
  painter_ = std::make_unique<RendererPainter>(renderer_);
  return true;
}

void SdlPlatform::ToggleFullscreen() {
  if (!window_) return;
  if (SDL_SetWindowFullscreen(window_, fullscreen() ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP) != 0) {
    errors_->Once("fullscreen", SdlError("cannot switch full screen"));
    return;
  }
  if (drawer_) drawer_->Invalidate();
}

bool SdlPlatform::fullscreen() const {
  return window_ && (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
}

bool SdlPlatform::Ready() {
  if (painter_ || initTried_) return painter_ != nullptr;
  std::string error;
  if (!Init(error)) std::fprintf(stderr, "evcilik: %s\n", error.c_str());
  return painter_ != nullptr;
}

Viewport SdlPlatform::CurrentViewport() const {
  SDL_Point out = painter_ ? painter_->OutputSize() : SDL_Point{0, 0};
  return Viewport::Fit({static_cast<float>(out.x), static_cast<float>(out.y)}, options_.size);
}

Vec2 SdlPlatform::WindowToGame(float x, float y) const {
  // Window coordinates are points; on a high-density screen the output has more pixels.
  int ww = 0, wh = 0;
  if (window_) SDL_GetWindowSize(window_, &ww, &wh);
  SDL_Point out = painter_ ? painter_->OutputSize() : SDL_Point{0, 0};
  float sx = ww > 0 ? static_cast<float>(out.x) / static_cast<float>(ww) : 1;
  float sy = wh > 0 ? static_cast<float>(out.y) / static_cast<float>(wh) : 1;
  return CurrentViewport().ToGame({x * sx, y * sy}, options_.size);
}

Vec2 SdlPlatform::TouchToGame(float x, float y) const {
  SDL_Point out = painter_ ? painter_->OutputSize() : SDL_Point{0, 0};
  return CurrentViewport().ToGame({x * static_cast<float>(out.x), y * static_cast<float>(out.y)},
                                  options_.size);
}

void SdlPlatform::PointerDown(Engine& engine, long frame, ScriptRecorder* recorder, Vec2 p) {
  lastPointer_ = p;
  engine.input.PointerDown(p);
  if (recorder) recorder->Down(frame, p);
}

void SdlPlatform::PointerMove(Engine& engine, long frame, ScriptRecorder* recorder, Vec2 p) {
  lastPointer_ = p;
  engine.input.PointerMove(p);
  if (recorder) recorder->Move(frame, p);
}

void SdlPlatform::PointerUp(Engine& engine, long frame, ScriptRecorder* recorder, Vec2 p) {
  lastPointer_ = p;
  pointer_ = Pointer::None;
  engine.input.PointerUp(p);
  if (recorder) recorder->Up(frame, p);
}

void SdlPlatform::SetPaused(Engine& engine, long frame, ScriptRecorder* recorder, bool paused) {
  // Minimising and going to the background may both be reported for the same pause.
  if (paused == paused_) return;
  paused_ = paused;
  // A finger lifted while the game was away sends no event; without this the drag would
  // hang on and the next touch would be ignored.
  if (paused && pointer_ != Pointer::None) PointerUp(engine, frame, recorder, lastPointer_);
  engine.SetPaused(paused);
  if (recorder) recorder->Pause(frame, paused);
}

bool SdlPlatform::HandleEvent(const SDL_Event& e, Engine& engine, long frame,
                              ScriptRecorder* recorder) {
  switch (e.type) {
    case SDL_QUIT:
    case SDL_APP_TERMINATING:
      return false;
    case SDL_RENDER_TARGETS_RESET:
    case SDL_RENDER_DEVICE_RESET:
      if (drawer_) drawer_->Invalidate();
      break;
    case SDL_WINDOWEVENT:
      if (e.window.event == SDL_WINDOWEVENT_CLOSE) return false;
      // Shown again, resized or uncovered: the window's picture must be drawn whole (the
      // pointer coming and going, focus and moves leave it as it was).
      switch (e.window.event) {
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_EXPOSED:
        case SDL_WINDOWEVENT_RESIZED:
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_MAXIMIZED:
        case SDL_WINDOWEVENT_RESTORED:
          if (drawer_) drawer_->Invalidate();
          break;
        default:
          break;
      }
      if (e.window.event == SDL_WINDOWEVENT_MINIMIZED) SetPaused(engine, frame, recorder, true);
      if (e.window.event == SDL_WINDOWEVENT_RESTORED) SetPaused(engine, frame, recorder, false);
      break;
    case SDL_APP_WILLENTERBACKGROUND:
    case SDL_APP_DIDENTERBACKGROUND:
      SetPaused(engine, frame, recorder, true);
      break;
    case SDL_APP_DIDENTERFOREGROUND:
      SetPaused(engine, frame, recorder, false);
      break;
    // SDL also reports every touch as a mouse event (which == SDL_TOUCH_MOUSEID), and on
    // phones the mouse as a touch (SDL_MOUSE_TOUCHID): each is taken from its own source.
    case SDL_MOUSEBUTTONDOWN:
      if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
      if (pointer_ != Pointer::None) break;
      pointer_ = Pointer::Mouse;
      PointerDown(engine, frame, recorder,
                  WindowToGame(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
      break;
    case SDL_MOUSEMOTION:
      if (e.motion.which == SDL_TOUCH_MOUSEID || pointer_ != Pointer::Mouse) break;
      PointerMove(engine, frame, recorder,
                  WindowToGame(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)));
      break;
    case SDL_MOUSEBUTTONUP:
      if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
      if (pointer_ != Pointer::Mouse) break;
      PointerUp(engine, frame, recorder,
                WindowToGame(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
      break;
    case SDL_FINGERDOWN:
      if (e.tfinger.touchId == SDL_MOUSE_TOUCHID || pointer_ != Pointer::None) break;
      pointer_ = Pointer::Finger;
      touch_ = e.tfinger.touchId;
      finger_ = e.tfinger.fingerId;
      PointerDown(engine, frame, recorder, TouchToGame(e.tfinger.x, e.tfinger.y));
      break;
    case SDL_FINGERMOTION:
    case SDL_FINGERUP:
      if (pointer_ != Pointer::Finger || e.tfinger.touchId != touch_ ||
          e.tfinger.fingerId != finger_)
        break;
      if (e.type == SDL_FINGERUP) {
        PointerUp(engine, frame, recorder, TouchToGame(e.tfinger.x, e.tfinger.y));
      } else {
        PointerMove(engine, frame, recorder, TouchToGame(e.tfinger.x, e.tfinger.y));
      }
      break;
    case SDL_KEYDOWN: {
      if (e.key.repeat) break;
      Key key;
      if (const char* name = KeyName(e.key.keysym.sym, key)) {
        engine.input.PressKey(key);
        if (recorder) recorder->Key(frame, name);
      }
      break;
    }
    default:
      break;
  }
  return true;
}

bool SdlPlatform::PollEvents(Engine& engine, long frame, ScriptRecorder* recorder) {
  // Headless there is no event queue: nothing starts SDL's events.
  if (!Ready() || !videoStarted_) return true;
  SDL_Event e;
  while (SDL_PollEvent(&e))
    if (!HandleEvent(e, engine, frame, recorder)) return false;
  return true;
}

bool SdlPlatform::Draw(const DrawList& list) {
  return drawer_->Draw(list, CurrentViewport(), options_.size);
}

void SdlPlatform::Present(const DrawList& list) {
  if (!Ready()) return;
  costs_ = {};
  double start = FrameStats::WallNow();
  SpriteTextures& sprites = drawer_->sprites();
  // A frame that shows what the last one showed is neither drawn nor shown again (a GPU's
  // picture is gone once shown, so there it is only left unshown), unless the window lost
  // its picture (resized, uncovered, shown again).
  // A frame left unfinished is drawn on until it is whole.
  bool changed = !drewOnce_ || !(list == last_) || sprites.arrived() || drawer_->invalidated() ||
                 painter_->unfinished();
  bool drawn = false;
  if (changed) {
    drawn = Draw(list);
    // The very first frame has nothing before it to show: it waits for its pictures, made
    // on every raster thread at once.
    if (!drewOnce_ && sprites.incomplete()) {
      sprites.WaitForFrame();
      drawer_->Invalidate();
      Draw(list);
    }
    if (!(list == last_)) last_ = list;
  }
  if (!drewOnce_) {
    painter_->Finish();
    painter_->Show();
    drewOnce_ = true;
    Prefetch(std::exchange(early_, {}), true);
  } else if (gate_.Frame(drawn, drawn && sprites.incomplete(), painter_->unfinished())) {
    // A frame lacking a picture on its way may wait a few frames, the last whole one shown;
    // one drawn over a few frames waits until it is whole.
    painter_->Show();
  }
  drawer_->EndFrame();
#ifdef __GLIBC__
  // A scene's pictures were let go: the allocator's heaps hand the pages back.
  if (sprites.TakeReleased()) malloc_trim(0);
#endif
  double raster = sprites.TakeMainSeconds();
  costs_.raster = raster;
  costs_.draw = std::max(0.0, FrameStats::WallNow() - start - raster);
}

void SdlPlatform::Prefetch(const std::vector<const Sprite*>& sprites, bool replace) {
  if (!Ready()) return;
  if (!drewOnce_) {
    // The first frame waits for its pictures: they go before the rest of the scene's.
    if (replace) early_.clear();
    early_.insert(early_.end(), sprites.begin(), sprites.end());
    return;
  }
  Viewport view = CurrentViewport();
  float scale = options_.size.x > 0 ? static_cast<float>(view.w) / options_.size.x : 1;
  drawer_->sprites().Prefetch(sprites, scale, replace);
}

bool SdlPlatform::SaveScreenshot(const std::string& path, std::string& error) {
  if (!painter_ || !drewOnce_) {
    error = "nothing has been drawn yet";
    return false;
  }
  // Pictures still being made are waited for, and the frame is drawn again whole: a
  // screenshot shows every sprite at the size it is drawn, never a stand-in that a busy
  // machine drew while the right picture was still on its way, so that the same run gives
  // the same picture.
  // A picture the budget let go may be asked for again by that drawing: wait and draw
  // again until the frame has every picture it shows.
  SpriteTextures& sprites = drawer_->sprites();
  for (int pass = 0; pass < 4; ++pass) {
    sprites.WaitAll();
    drawer_->Invalidate();
    Draw(last_);
    if (!sprites.busy() && !sprites.incomplete()) break;
  }
  SDL_Point size = painter_->OutputSize();
  SDL_Surface* shot =
      SDL_CreateRGBSurfaceWithFormat(0, size.x, size.y, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!shot) {
    error = SdlError("cannot make the screenshot");
    return false;
  }
  bool ok = painter_->Read(shot, error);
  if (ok && IMG_SavePNG(shot, path.c_str()) != 0) {
    ok = false;
    error = "cannot write '" + path + "': " + IMG_GetError();
  }
  SDL_FreeSurface(shot);
  return ok;
}

std::unique_ptr<AudioBackend> SdlPlatform::MakeAudio() {
  // Tests and tools run headless: they never take the sound device.
  if (options_.headless) return std::make_unique<HeadlessAudio>();
  std::string error;
  if (auto audio = SdlAudio::Open(options_.mute, errors_, error)) return audio;
  if (!audioWarned_) {
    std::fprintf(stderr, "evcilik: no sound device (%s); the game runs without sound\n",
                 error.c_str());
    audioWarned_ = true;
  }
  // Clips still "play" for their length, so the game's waits for silence work the same.
  return std::make_unique<HeadlessAudio>();
}

void SdlPlatform::Pace(float frameTime) {
  if (offscreen_ || !(frameTime > 0)) return;
  Uint64 now = SDL_GetPerformanceCounter();
  Uint64 freq = SDL_GetPerformanceFrequency();
  auto period = static_cast<Uint64>(static_cast<double>(frameTime) * static_cast<double>(freq));
  // Far behind (a stall, a dragged window): start the beat again rather than race to catch up.
  if (nextFrame_ == 0 || now > nextFrame_ + 4 * period) {
    nextFrame_ = now + period;
    return;
  }
  if (now < nextFrame_) SDL_Delay(static_cast<Uint32>((nextFrame_ - now) * 1000 / freq));
  nextFrame_ += period;
}

}  // namespace eng

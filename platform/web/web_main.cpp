// The game in the browser: the same Runner as build/evcilik, its frames driven by the
// browser's frame callback while the picture changes, and a few at a time from a timer while
// it rests; the preferences kept in IndexedDB; the page hidden pauses the game;
// window.evcilik offers the dump, the frame-time report and where an object is.
#include <SDL.h>
#include <emscripten/emscripten.h>
#include <emscripten/eventloop.h>
#include <emscripten/html5.h>
#include <emscripten/threading.h>

#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <memory>
#include <mutex>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/log.h"
#include "engine/registry.h"
#include "engine/runner.h"
#include "engine/scene_dump.h"
#include "engine/script.h"
#include "game/register.h"
#include "platform/sdl/sdl_audio.h"
#include "platform/web/web_platform.h"

namespace {

constexpr const char* kPrefsFile = "/prefs/prefs.json";
// The frames of a 120 Hz screen come twice as often as the game's 60: every other one is
// let go. A frame closer than this share of the game's step to the last one run is skipped.
constexpr double kEarlyShare = 0.75;
// The rest: once this many frames in a row drew nothing new and met no input, the game
// leaves the browser's frame callback (which has the browser prepare a frame of the page
// each time, even an unchanged one) and runs its frames from a timer this far apart, as
// many at a time as its clock owes (the same 60 a second), so that a still screen costs
// next to nothing. A frame that draws something, a touch, a key or a resize brings the
// frame callback back at once.
constexpr int kQuietFrames = 30;
constexpr double kRestMs = 100;
// The most frames one catch-up runs: further behind (a timer held back), the beat starts again.
constexpr int kMostCatchUp = 12;

struct Web {
  eng::RunOptions options;
  std::unique_ptr<eng::WebPlatform> platform;
  std::unique_ptr<eng::Runner> runner;
  bool ready = false;
  bool hidden = false;
  bool ended = false;
  long mainMs = 0;         ///< when main() ran, on the page's clock
  double lastFrameMs = 0;  ///< the beat: when the last frame run was due
  // The loop: the frame callback asked for, the rest's timer, frames in a row that showed
  // nothing new, an input event since the last frame.
  long animationFrame = 0;
  long restTimer = 0;
  bool resting = false;
  int quiet = 0;
  bool input = false;
  // Storage: whether IndexedDB holds the preferences, what was last written there.
  bool storageOk = false;
  bool syncing = false;
  bool prefsTouched = false;  ///< /prefs was written since it was last read
  std::string synced;
  std::string syncError;  ///< the last failure said, so that it is said once
  // Log lines written on other threads wait here for the main thread's console.
  std::mutex lines;
  std::vector<std::string> pending;
  std::string text;  ///< what the last call into the API returned
};

Web* g_web = nullptr;

// web_library.js
extern "C" void evc_web_keep_sdl_helpers();
// The main thread's busy clock (what clock_gettime's CPU clocks read here): it runs between
// enter and leave.
extern "C" void evc_busy_enter();
extern "C" void evc_busy_leave();
// web_sound.js: the sound's context made, the ring topped up after frames (to the rest's
// lead while resting), and cut back to the awake lead when a rest ends.
extern "C" void evc_sound_start(int rate);
extern "C" void evc_sound_pump(int resting);
extern "C" void evc_sound_wake();

/// The module's work on the main thread, for its busy clock.
struct Busy {
  Busy() { evc_busy_enter(); }
  ~Busy() { evc_busy_leave(); }
  Busy(const Busy&) = delete;
  Busy& operator=(const Busy&) = delete;
};

bool OnMainThread() { return emscripten_is_main_browser_thread() != 0; }

/// Milliseconds since the page's navigation began (the page's own clock).
long PageMs() { return static_cast<long>(emscripten_get_now()); }

EM_JS(void, evc_console_line, (const char* line, int error), {
  var text = '[evcilik] ' + UTF8ToString(line);
  if (error)
    console.error(text);
  else
    console.log(text);
});

void ConsoleLine(std::string_view line) {
  std::string copy(line);
  evc_console_line(copy.c_str(), line.starts_with("error: ") ? 1 : 0);
}

void DrainLines(Web& web) {
  std::vector<std::string> lines;
  {
    std::lock_guard lock(web.lines);
    lines.swap(web.pending);
  }
  for (const std::string& line : lines) ConsoleLine(line);
}

// --- storage: IndexedDB through emscripten's file system ---

// Whether IndexedDB holds /prefs (web_pre.js mounted it while the module loaded): null when
// it does, else the browser's reason.
EM_JS(char*, evc_storage_error, (), {
  var error = Module['evcStorageError'];
  if (typeof error === 'string' && error.length == 0) return 0;
  return stringToNewUTF8(String(error || 'the storage was not opened'));
});

// Whether anything under /prefs was written since the last call (web_pre.js watches).
EM_JS(int, evc_prefs_touched, (), {
  var touched = Module['evcPrefsTouched'] ? 1 : 0;
  Module['evcPrefsTouched'] = false;
  return touched;
});

EM_JS(void, evc_storage_flush, (), {
  FS.syncfs(false, function(err) {
    Module['_evc_web_storage_flushed'](err ? stringToNewUTF8(String(err.message || err)) : 0);
  });
});

std::optional<std::string> ReadWhole(const char* path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

eng::Log* GameLog(Web& web) { return web.runner ? &web.runner->engine().log : nullptr; }

void StorageError(Web& web, const std::string& message) {
  if (message == web.syncError) return;
  web.syncError = message;
  if (eng::Log* log = GameLog(web)) {
    log->Error(message);
  } else {
    ConsoleLine("error: " + message);
  }
}

// The preferences are written to memory at once; what changed goes to IndexedDB from the
// frame it was written in, one write at a time. The file is read only when written to.
void FlushPreferences(Web& web) {
  if (!web.storageOk) return;
  if (evc_prefs_touched()) web.prefsTouched = true;
  if (!web.prefsTouched || web.syncing) return;
  web.prefsTouched = false;
  std::optional<std::string> now = ReadWhole(kPrefsFile);
  if (!now || *now == web.synced) return;
  web.synced = *now;
  web.syncing = true;
  evc_storage_flush();
}

void Start(Web& web);
EM_BOOL OnAnimationFrame(double, void*);
void OnRestTick(void*);

/// Runs one frame of the game and shows what it drew; `follow`: the page may have laid the
/// canvas out anew since the last frame (not between frames run one after another).
void RunFrame(Web& web, bool follow = true) {
  if (follow) web.platform->FollowCanvas();
  bool more = web.runner->Step();
  DrainLines(web);
  FlushPreferences(web);
  bool changed = web.platform->TakeChanged();
  bool input = std::exchange(web.input, false);
  web.quiet = changed || input ? 0 : web.quiet + 1;
  if (!web.ready) {
    web.ready = true;
    web.runner->engine().log.Info("web: first frame shown at " + std::to_string(PageMs()) +
                                  " ms");
    DrainLines(web);
    EM_ASM({
      var api = window['evcilik'] || (window['evcilik'] = {});
      api['ready'] = true;
      window.dispatchEvent(new Event('evcilik-ready'));
    });
  }
  if (!more) {
    web.ended = true;
    web.runner->engine().log.Info("web: the game has ended");
    DrainLines(web);
  }
}

double StepMs(const Web& web) { return 1000.0 * web.options.frameTime; }

void AskFrame(Web& web) {
  if (web.animationFrame == 0 && !web.hidden && !web.ended)
    web.animationFrame = emscripten_request_animation_frame(OnAnimationFrame, nullptr);
}

void StopRestTimer(Web& web) {
  if (web.restTimer) emscripten_clear_timeout(web.restTimer);
  web.restTimer = 0;
}

/// Runs the frames the clock owes since the last one, each on its beat, until one draws
/// something: that one ends the rest (and the frame callback goes on from it, so that what
/// starts to move is seen from its first frame).
void CatchUp(Web& web) {
  if (web.lastFrameMs <= 0) return;
  double step = StepMs(web);
  double now = emscripten_get_now();
  int owed = static_cast<int>((now - web.lastFrameMs) / step);
  for (int i = 0; i < std::min(owed, kMostCatchUp) && !web.ended; ++i) {
    web.lastFrameMs += step;
    RunFrame(web, i == 0);
    if (web.quiet == 0) {
      web.resting = false;
      return;
    }
  }
  if (owed > kMostCatchUp) web.lastFrameMs = now;
}

/// Back to the frame callback (from a rest): the frames owed run first.
void Wake(Web& web) {
  if (!web.resting) return;
  StopRestTimer(web);
  CatchUp(web);
  web.resting = false;
  web.quiet = 0;
  evc_sound_wake();
  AskFrame(web);
}

void Rest(Web& web) {
  web.resting = true;
  StopRestTimer(web);
  web.restTimer = emscripten_set_timeout(OnRestTick, kRestMs, nullptr);
}

void OnRestTick(void*) {
  Web& web = *g_web;
  web.restTimer = 0;
  if (!web.resting || web.hidden || web.ended) return;
  Busy busy;
  CatchUp(web);
  if (web.resting) {
    Rest(web);
    evc_sound_pump(1);
  } else {
    web.quiet = 0;
    evc_sound_wake();
    AskFrame(web);
  }
}

EM_BOOL OnAnimationFrame(double, void*) {
  Web& web = *g_web;
  web.animationFrame = 0;
  if (!web.runner || web.hidden || web.ended || web.resting) return EM_FALSE;
  Busy busy;
  double now = emscripten_get_now();
  double step = StepMs(web);
  if (web.lastFrameMs <= 0 || now - web.lastFrameMs >= kEarlyShare * step) {
    // Far behind (a stall, a hidden page): the beat starts again.
    web.lastFrameMs =
        (web.lastFrameMs > 0 && now - web.lastFrameMs < 4 * step) ? web.lastFrameMs + step : now;
    if (web.lastFrameMs > now) web.lastFrameMs = now;
    RunFrame(web);
  }
  if (web.quiet >= kQuietFrames) {
    Rest(web);
  } else {
    AskFrame(web);
  }
  evc_sound_pump(web.resting ? 1 : 0);
  return EM_FALSE;
}

// The page hidden or shown: the game pauses or resumes now, not at its next frame (a
// hidden page gets no frames), as the desktop does when it goes to the background.
EM_BOOL OnVisibility(int, const EmscriptenVisibilityChangeEvent* e, void*) {
  Web& web = *g_web;
  bool hidden = e->hidden != 0;
  if (!web.runner || hidden == web.hidden) return EM_FALSE;
  Busy busy;
  web.hidden = hidden;
  SDL_Event event{};
  event.type = hidden ? SDL_APP_WILLENTERBACKGROUND : SDL_APP_DIDENTERFOREGROUND;
  SDL_PushEvent(&event);
  web.runner->engine().log.Info(hidden ? "web: page hidden, game paused"
                                       : "web: page shown, game resumed");
  web.platform->PollEvents(web.runner->engine(), web.runner->frame(), nullptr);
  // A hidden page may be closed with no further word: what is unsaved goes now.
  if (hidden) FlushPreferences(web);
  web.lastFrameMs = 0;
  DrainLines(web);
  // Hidden, no frame runs (the page gets no frame callbacks, and the rest's timer stops);
  // shown, the frame callback takes the game on.
  StopRestTimer(web);
  web.resting = false;
  web.quiet = 0;
  if (!hidden) AskFrame(web);
  return EM_FALSE;
}

EM_JS(void, evc_install_api, (), {
  var api = window['evcilik'] || (window['evcilik'] = {});
  api['ready'] = api['ready'] || false;
  api['dump'] = function() { return UTF8ToString(Module['_evc_web_dump']()); };
  api['frameStats'] = function() { return UTF8ToString(Module['_evc_web_frame_stats']()); };
  api['frame'] = function() { return Module['_evc_web_frame'](); };
  api['resting'] = function() { return Module['_evc_web_resting']() !== 0; };
  api['memory'] = function() {
    return {heapTop : Module['_evc_web_heap_top'](), wasmBytes : HEAPU8.length};
  };
  api['pointOf'] = function(name) {
    var text = stringToNewUTF8(String(name));
    var found = Module['_evc_web_point_of'](text);
    _free(text);
    if (!found) return null;
    var xy = UTF8ToString(found).split(' ');
    var rect = Module['canvas'].getBoundingClientRect();
    return {x : rect.left + parseFloat(xy[0]), y : rect.top + parseFloat(xy[1])};
  };
  // Browsers start sound only from a touch, a click or a key: the first one resumes it.
  var resume = function() {
    var sdl = Module['SDL2'];
    var ctx = sdl && sdl.audioContext;
    if (ctx && ctx.state === 'suspended') ctx.resume();
  };
  ['pointerup', 'touchend', 'mousedown', 'keydown'].forEach(function(type) {
    document.addEventListener(type, resume, true);
  });
  // Input, and the page laid out anew, end a rest before the game sees them (capturing, on
  // the window: ahead of SDL's own listeners).
  var wake = function() { Module['_evc_web_wake'](); };
  var input = [
    'pointerdown', 'pointermove', 'pointerup', 'pointercancel', 'touchstart', 'touchmove',
    'touchend', 'touchcancel', 'mousedown', 'mousemove', 'mouseup', 'keydown', 'keyup', 'wheel'
  ];
  input.forEach(function(type) {
    window.addEventListener(type, wake, {capture : true, passive : true});
  });
  window.addEventListener('resize', wake);
  if (typeof ResizeObserver === 'function') new ResizeObserver(wake).observe(Module['canvas']);
});

void Start(Web& web) {
  RegisterGameTypes(eng::Registry::Global());
  if (!web.options.headless) evc_sound_start(eng::SdlAudio::kRate);
  web.platform = std::make_unique<eng::WebPlatform>(web.options);
  std::string error;
  if (!web.platform->Init(error)) {
    ConsoleLine("error: cannot draw on the canvas: " + error);
    return;
  }
  web.platform->WarmUpTexts();
  // SDL reports the page being left as a quit; the page going away ends the game anyway,
  // and one kept for the back button (the browser's page cache) must still run when shown.
  SDL_EventState(SDL_QUIT, SDL_IGNORE);
  web.runner = std::make_unique<eng::Runner>(web.options, web.platform.get());
  eng::Log& log = web.runner->engine().log;
  web.platform->SetLog(&log);
  log.AddSink([&web](std::string_view line) {
    if (OnMainThread()) {
      ConsoleLine(line);
    } else {
      std::lock_guard lock(web.lines);
      web.pending.emplace_back(line);
    }
  });
  if (!web.storageOk)
    log.Error("storage: the browser keeps no files for this page (" + web.syncError +
              "); the game plays on but will not remember this visit");
  log.Info("web: module started at " + std::to_string(web.mainMs) + " ms, the game set up at " +
           std::to_string(PageMs()) + " ms");
  if (!web.runner->Start(error)) {
    log.Error("cannot start: " + error);
    return;
  }
  evc_install_api();
  emscripten_set_visibilitychange_callback(nullptr, EM_FALSE, OnVisibility);
  AskFrame(web);
}

}  // namespace

extern "C" {

EMSCRIPTEN_KEEPALIVE void evc_web_wake() {
  Web& web = *g_web;
  web.input = true;
  if (!web.runner || !web.resting) return;
  Busy busy;
  Wake(web);
}

EMSCRIPTEN_KEEPALIVE double evc_web_frame() {
  return g_web->runner ? static_cast<double>(g_web->runner->frame()) : 0;
}

EMSCRIPTEN_KEEPALIVE int evc_web_resting() { return g_web->resting ? 1 : 0; }

EMSCRIPTEN_KEEPALIVE void evc_web_storage_flushed(char* error) {
  Web& web = *g_web;
  web.syncing = false;
  if (error) {
    StorageError(web, std::string("storage: cannot save the preferences (") + error +
                          "); the game plays on, this visit's progress may be lost");
    std::free(error);
    // Tried again with the next change.
    web.synced.clear();
  } else {
    web.syncError.clear();
  }
  // What was written meanwhile goes now.
  FlushPreferences(web);
}

EMSCRIPTEN_KEEPALIVE const char* evc_web_dump() {
  Web& web = *g_web;
  if (!web.runner) return "null";
  web.text = eng::DumpGame(web.runner->engine(), web.runner->frame()).dump();
  return web.text.c_str();
}

EMSCRIPTEN_KEEPALIVE const char* evc_web_frame_stats() {
  Web& web = *g_web;
  if (!web.runner) return "null";
  web.text = web.runner->frameStats().Json();
  return web.text.c_str();
}

// How far the heap has reached (it never shrinks): the most memory the game held so far.
EMSCRIPTEN_KEEPALIVE double evc_web_heap_top() {
  return static_cast<double>(reinterpret_cast<uintptr_t>(sbrk(0)));
}

EMSCRIPTEN_KEEPALIVE const char* evc_web_point_of(const char* name) {
  Web& web = *g_web;
  if (!web.runner || !name || !*name) return nullptr;
  eng::ScriptEvent event;
  event.target = name;
  std::optional<eng::Vec2> game = eng::ResolvePosition(web.runner->engine(), event);
  if (!game) return nullptr;
  std::optional<eng::Vec2> css = web.platform->GameToCanvasCss(*game);
  if (!css) return nullptr;
  web.text = std::to_string(css->x) + " " + std::to_string(css->y);
  return web.text.c_str();
}

}  // extern "C"

int main(int argc, char** argv) {
  static Web web;
  g_web = &web;
  web.mainMs = PageMs();
  evc_web_keep_sdl_helpers();
  std::vector<std::string> args(argv + 1, argv + argc);
  std::string message;
  int exitCode = 0;
  std::optional<eng::RunOptions> options = eng::ParseCommandLine(args, message, exitCode);
  if (!options) {
    ConsoleLine((exitCode == 0 ? "" : "error: ") + message);
    return exitCode;
  }
  // The page is the window: never headless here; the files come packed under /assets.
  options->headless = false;
  if (options->assets == eng::RunOptions{}.assets) options->assets = "/assets";
  if (options->prefs.empty()) options->prefs = kPrefsFile;
  // The frame-time report is kept from the first frame, for window.evcilik.frameStats().
  if (options->frameStats.empty()) options->frameStats = "/tmp/frame-stats.json";
  web.options = *options;
  // SDL draws on the page's #canvas; its events come from there too.
  setenv("SDL_VIDEODRIVER", "emscripten", 1);
  if (char* error = evc_storage_error()) {
    web.syncError = error;
    std::free(error);
  } else {
    web.storageOk = true;
    web.synced = ReadWhole(kPrefsFile).value_or("");
  }
  Start(web);
  return 0;
}

// The game in the browser: the same Runner as build/evcilik, its frames driven by the
// browser's frame callback; the preferences kept in IndexedDB; the page hidden pauses the
// game; window.evcilik offers the dump, the frame-time report and where an object is.
#include <SDL.h>
#include <emscripten/emscripten.h>
#include <emscripten/html5.h>
#include <emscripten/threading.h>

#include <unistd.h>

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
#include <vector>

#include "engine/log.h"
#include "engine/registry.h"
#include "engine/runner.h"
#include "engine/scene_dump.h"
#include "engine/script.h"
#include "game/register.h"
#include "platform/web/web_platform.h"

namespace {

constexpr const char* kPrefsFile = "/prefs/prefs.json";
// The frames of a 120 Hz screen come twice as often as the game's 60: every other one is
// let go. A frame closer than this share of the game's step to the last one run is skipped.
constexpr double kEarlyShare = 0.75;

struct Web {
  eng::RunOptions options;
  std::unique_ptr<eng::WebPlatform> platform;
  std::unique_ptr<eng::Runner> runner;
  bool ready = false;
  bool hidden = false;
  long mainMs = 0;  ///< when main() ran, on the page's clock
  double lastFrameMs = 0;
  // Storage: whether IndexedDB holds the preferences, what was last written there.
  bool storageOk = false;
  bool syncing = false;
  bool syncAgain = false;
  std::string synced;
  std::string syncError;  ///< the last failure said, so that it is said once
  // Log lines written on other threads wait here for the main thread's console.
  std::mutex lines;
  std::vector<std::string> pending;
  std::string text;  ///< what the last call into the API returned
};

Web* g_web = nullptr;

extern "C" void evc_web_keep_sdl_helpers();  // web_library.js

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
// frame it was written in, one write at a time.
void FlushPreferences(Web& web) {
  if (!web.storageOk) return;
  std::optional<std::string> now = ReadWhole(kPrefsFile);
  if (!now || *now == web.synced) return;
  if (web.syncing) {
    web.syncAgain = true;
    return;
  }
  web.synced = *now;
  web.syncing = true;
  evc_storage_flush();
}

void Start(Web& web);

void Frame() {
  Web& web = *g_web;
  if (!web.runner) return;
  double now = emscripten_get_now();
  double step = 1000.0 * web.options.frameTime;
  if (web.lastFrameMs > 0 && now - web.lastFrameMs < kEarlyShare * step) return;
  // Far behind (a stall, a hidden page): the beat starts again.
  web.lastFrameMs = (web.lastFrameMs > 0 && now - web.lastFrameMs < 4 * step)
                        ? web.lastFrameMs + step
                        : now;
  if (web.lastFrameMs > now) web.lastFrameMs = now;
  web.platform->FollowCanvas();
  bool more = web.runner->Step();
  DrainLines(web);
  FlushPreferences(web);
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
    emscripten_cancel_main_loop();
    web.runner->engine().log.Info("web: the game has ended");
    DrainLines(web);
  }
}

// The page hidden or shown: the game pauses or resumes now, not at its next frame (a
// hidden page gets no frames), as the desktop does when it goes to the background.
EM_BOOL OnVisibility(int, const EmscriptenVisibilityChangeEvent* e, void*) {
  Web& web = *g_web;
  bool hidden = e->hidden != 0;
  if (!web.runner || hidden == web.hidden) return EM_FALSE;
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
  return EM_FALSE;
}

EM_JS(void, evc_install_api, (), {
  var api = window['evcilik'] || (window['evcilik'] = {});
  api['ready'] = api['ready'] || false;
  api['dump'] = function() { return UTF8ToString(Module['_evc_web_dump']()); };
  api['frameStats'] = function() { return UTF8ToString(Module['_evc_web_frame_stats']()); };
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
});

void Start(Web& web) {
  RegisterGameTypes(eng::Registry::Global());
  web.platform = std::make_unique<eng::WebPlatform>(web.options);
  std::string error;
  if (!web.platform->Init(error)) {
    ConsoleLine("error: cannot draw on the canvas: " + error);
    return;
  }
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
  emscripten_set_main_loop(Frame, 0, false);
}

}  // namespace

extern "C" {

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
  if (web.syncAgain) {
    web.syncAgain = false;
    FlushPreferences(web);
  }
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

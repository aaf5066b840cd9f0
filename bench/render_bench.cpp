// Frames of the SDL front end at 1920 x 1080 drawn by our compositor (the path a machine
// without a GPU takes). A synthetic busy frame drawn whole: 300 world sprites and
// particles, a canvas of 20 images and 20 texts (target: under 4 ms). Then the game's own
// rooms: the kitchen mid-scrub on one thread, only what changed drawn (target: under 2 ms),
// and a room waiting for the child (drawing a frame where nothing moved: under 0.1 ms of CPU).
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <limits>
#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "engine/draw_list.h"
#include "engine/registry.h"
#include "engine/runner.h"
#include "engine/scene.h"
#include "engine/script.h"
#include "game/register.h"
#include "platform/sdl/draw_list_renderer.h"
#include "platform/sdl/sdl_platform.h"
#include "platform/sdl/software_painter.h"

namespace {

namespace fs = std::filesystem;

/// Flat shapes with a dark outline, like the game's art.
const char* const kShapes[] = {
    R"(<svg xmlns="http://www.w3.org/2000/svg" width="128" height="128"><circle cx="64" cy="64" r="58" fill="#f6a5c0" stroke="#3b2a33" stroke-width="6"/><circle cx="44" cy="48" r="10" fill="#fff"/></svg>)",
    R"(<svg xmlns="http://www.w3.org/2000/svg" width="128" height="96"><rect x="4" y="4" width="120" height="88" rx="24" fill="#8fd3f4" stroke="#23313b" stroke-width="6"/></svg>)",
    R"(<svg xmlns="http://www.w3.org/2000/svg" width="128" height="128"><path d="M64 6 L80 46 L122 48 L89 74 L100 118 L64 94 L28 118 L39 74 L6 48 L48 46 Z" fill="#ffd166" stroke="#3d2f12" stroke-width="6" stroke-linejoin="round"/></svg>)",
    R"(<svg xmlns="http://www.w3.org/2000/svg" width="96" height="128"><ellipse cx="48" cy="56" rx="42" ry="50" fill="#b8e986" stroke="#26391a" stroke-width="6"/><path d="M48 106 L48 126" stroke="#26391a" stroke-width="4"/></svg>)",
};

const char* const kWords[] = {
    "Süngeri al, lekeleri sil!", "Çok güzel!", "Tebrikler!", "Oyna", "Işığı yak",
    "Böreği fırına koy",         "Üç top",     "Ağacı sula"};

class RenderFixture {
 public:
  RenderFixture() {
    std::string pattern = (fs::temp_directory_path() / "evc_bench_XXXXXX").string();
    dir_ = mkdtemp(pattern.data()) ? pattern : fs::temp_directory_path().string();
    for (size_t i = 0; i < std::size(kShapes); ++i) {
      auto& s = sprites_.emplace_back(std::make_unique<eng::Sprite>());
      s->path = "shape" + std::to_string(i) + ".svg";
      s->file = dir_ + "/" + s->path;
      std::ofstream(s->file) << kShapes[i];
      s->pixelSize = i == 1   ? eng::Vec2{128, 96}
                     : i == 3 ? eng::Vec2{96, 128}
                              : eng::Vec2{128, 128};
    }
    eng::RunOptions options;
    options.headless = true;
    options.size = {1920, 1080};
    options.assets = dir_;
    platform_ = std::make_unique<eng::SdlPlatform>(options, nullptr);
    std::string error;
    ok_ = platform_->Init(error);
    if (!ok_) error_ = error;
    Build();
  }
  ~RenderFixture() {
    platform_.reset();
    std::error_code ec;
    fs::remove_all(dir_, ec);
  }

  bool ok() const { return ok_; }
  const std::string& error() const { return error_; }
  const std::string& dir() const { return dir_; }
  eng::SdlPlatform& platform() { return *platform_; }
  eng::DrawList& list() { return list_; }

 private:
  void Build() {
    std::mt19937 gen(7);
    auto uniform = [&](float a, float b) {
      return std::uniform_real_distribution<float>(a, b)(gen);
    };
    auto pick = [&](size_t n) { return std::uniform_int_distribution<size_t>(0, n - 1)(gen); };
    list_.clear = {0.53f, 0.81f, 0.92f, 1};
    // The world: 220 things the child handles, a third of them turned, some mirrored.
    for (int i = 0; i < 220; ++i) {
      eng::DrawItem item;
      item.sprite = sprites_[pick(sprites_.size())].get();
      float side = uniform(80, 170);
      item.size = {side, side * item.sprite->pixelSize.y / item.sprite->pixelSize.x};
      item.center = {uniform(0, 1920), uniform(0, 1080)};
      item.rotation = i % 3 == 0 ? uniform(-180, 180) : 0;
      item.flipX = i % 5 == 0;
      item.color = {uniform(0.8f, 1), uniform(0.8f, 1), uniform(0.8f, 1), 1};
      list_.items.push_back(item);
    }
    // Particles: small, fading.
    for (int i = 0; i < 80; ++i) {
      eng::DrawItem item;
      item.sprite = sprites_[2].get();
      float side = uniform(24, 48);
      item.size = {side, side};
      item.center = {uniform(600, 1300), uniform(200, 800)};
      item.color = {1, 1, 1, uniform(0.2f, 1)};
      list_.items.push_back(item);
    }
    // The canvas: buttons, a panel, a filling bar, and their labels.
    for (int i = 0; i < 20; ++i) {
      eng::DrawItem image;
      image.sprite = i == 0 ? nullptr : sprites_[1].get();
      image.center = {120.0f + 180 * static_cast<float>(i % 10), i < 10 ? 90.0f : 990.0f};
      image.size = i == 0 ? eng::Vec2{600, 40} : eng::Vec2{160, 120};
      if (i == 0) image.center = {960, 540};
      image.fill = i == 0 ? 0.6f : 1;
      image.color = i == 0 ? eng::Color{0.4f, 0.8f, 0.3f, 1} : eng::Color{1, 1, 1, 1};
      list_.items.push_back(image);
    }
    for (int i = 0; i < 20; ++i) {
      eng::DrawItem text;
      text.kind = eng::DrawItem::Kind::Text;
      text.text = kWords[static_cast<size_t>(i) % std::size(kWords)];
      text.center = {120.0f + 180 * static_cast<float>(i % 10), i < 10 ? 90.0f : 990.0f};
      text.size = {170, 120};
      text.fontPixels = i % 4 == 0 ? 40 : 28;
      text.color = {0.2f, 0.15f, 0.1f, 1};
      list_.items.push_back(text);
    }
  }

  std::string dir_;
  std::vector<std::unique_ptr<eng::Sprite>> sprites_;
  std::unique_ptr<eng::SdlPlatform> platform_;
  eng::DrawList list_;
  bool ok_ = false;
  std::string error_;
};

// The headless front end as the game runs it (threads picked from the machine's cores).
void BM_HeadlessFrame1080p(benchmark::State& state) {
  RenderFixture fixture;
  if (!fixture.ok()) {
    state.SkipWithError(fixture.error().c_str());
    return;
  }
  // The first frame rasterises the sprites and renders the texts; frames after it are the
  // game's steady state. Every frame is drawn whole: one item moves a pixel each frame and
  // the last frame is forgotten.
  eng::DrawList& list = fixture.list();
  fixture.platform().Present(list);
  fixture.platform().drawer()->sprites().WaitAll();
  float nudge = 1;
  for (auto _ : state) {
    list.items.front().center.x += nudge;
    nudge = -nudge;
    fixture.platform().drawer()->Invalidate();
    fixture.platform().Present(list);
  }
  state.counters["items"] = static_cast<double>(fixture.list().items.size());
  state.counters["rasters"] = fixture.platform().drawer()->sprites().rasterisations();
}
BENCHMARK(BM_HeadlessFrame1080p)->Unit(benchmark::kMillisecond)->UseRealTime();

// The same frame on a given number of threads: what a machine with fewer cores gets.
void BM_CompositorThreads(benchmark::State& state) {
  RenderFixture fixture;
  SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, 1920, 1080, 32, SDL_PIXELFORMAT_ARGB8888);
  {
    eng::SoftwarePainter painter([target] { return target; }, nullptr,
                                 static_cast<int>(state.range(0)));
    eng::AssetErrors errors(nullptr);
    eng::DrawListRenderer drawer(painter, errors, {"/usr/share/fonts/truetype/dejavu"});
    auto view = eng::Viewport::Fit({1920, 1080}, {1920, 1080});
    drawer.Draw(fixture.list(), view, {1920, 1080});
    for (auto _ : state) {
      // Drawn whole each time, as a frame where everything changed.
      drawer.Invalidate();
      drawer.Draw(fixture.list(), view, {1920, 1080});
      drawer.EndFrame();
    }
  }
  SDL_FreeSurface(target);
}
BENCHMARK(BM_CompositorThreads)
    ->Arg(1)
    ->Arg(2)
    ->Arg(4)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

/// A room of the game drawn by our compositor on `threads` threads, played by its scripted
/// child: Step runs one frame of logic and draws it.
class RoomFixture {
 public:
  /// `script`: a file of scripted input under the source tree, or with `inlineScript` the
  /// script itself.
  RoomFixture(int scene, const std::string& script, int threads, bool inlineScript = false)
      : target_(SDL_CreateRGBSurfaceWithFormat(0, 1920, 1080, 32, SDL_PIXELFORMAT_ARGB8888)),
        painter_([this] { return target_; }, nullptr, threads),
        errors_(nullptr),
        drawer_(painter_, errors_,
                {std::string(EVC_SOURCE_DIR) + "/assets/fonts", "/usr/share/fonts/truetype/dejavu"},
                2) {
    static bool registered = false;
    if (!registered) RegisterGameTypes(eng::Registry::Global());
    registered = true;
    eng::EngineConfig config;
    config.assetsRoot = std::string(EVC_SOURCE_DIR) + "/assets";
    engine_ = std::make_unique<eng::Engine>(config);
    ok_ = engine_->scenes.LoadBuildTable("scenes/build.json") && engine_->scenes.LoadSceneNow(scene);
    if (!script.empty()) {
      std::stringstream text;
      if (inlineScript) {
        text << script;
      } else {
        std::ifstream in(std::string(EVC_SOURCE_DIR) + "/" + script);
        text << in.rdbuf();
      }
      std::string error;
      auto events = eng::ParseScript(text.str(), error);
      ok_ = ok_ && events.has_value();
      if (events) player_ = std::make_unique<eng::ScriptPlayer>(std::move(*events));
    }
    const auto& shown = engine_->resources.shownSprites();
    drawer_.sprites().Prefetch(shown, 1, true);
    drawer_.sprites().WaitAll();
  }
  ~RoomFixture() {
    engine_.reset();
    SDL_FreeSurface(target_);
  }
  bool ok() const { return ok_; }

  /// Each frame drawn whole, as if everything had changed.
  void DrawWhole(bool whole) { whole_ = whole; }
  eng::SoftwarePainter& painter() { return painter_; }

  void Step() {
    if (whole_) drawer_.Invalidate();
    engine_->input.BeginFrame();
    if (player_) player_->Apply(*engine_, frame_);
    engine_->Frame(1.0f / 60);
    if (eng::Scene* scene = engine_->activeScene()) eng::BuildDrawList(*scene, {1920, 1080}, list_);
    drawer_.Draw(list_, eng::Viewport::Fit({1920, 1080}, {1920, 1080}), {1920, 1080});
    drawer_.EndFrame();
    ++frame_;
  }
  /// Draws the last frame's list again, as a frame where nothing moved.
  void DrawAgain() {
    drawer_.Draw(list_, eng::Viewport::Fit({1920, 1080}, {1920, 1080}), {1920, 1080});
    drawer_.EndFrame();
  }
  /// Runs up to frame `n`, every picture made before going on.
  void RunTo(long n) {
    while (frame_ < n) Step();
    drawer_.sprites().WaitAll();
  }

 private:
  SDL_Surface* target_;
  eng::SoftwarePainter painter_;
  eng::AssetErrors errors_;
  eng::DrawListRenderer drawer_;
  std::unique_ptr<eng::Engine> engine_;
  std::unique_ptr<eng::ScriptPlayer> player_;
  eng::DrawList list_;
  long frame_ = 0;
  bool ok_ = false;
  bool whole_ = false;
};

// The kitchen while its first spots are scrubbed: the sponge goes back and forth a stroke
// a frame, spots fade, bubbles fly. One thread draws, as on a slow tablet's single core;
// with the argument 1 every frame is drawn whole (what a frame where all changed costs).
void BM_BusiestRoomOneThread(benchmark::State& state) {
  RoomFixture room(11, "tests/scripts/cleaning_room_11.txt", 1);
  if (!room.ok()) {
    state.SkipWithError("the kitchen cannot be loaded");
    return;
  }
  room.DrawWhole(state.range(0) != 0);
  room.RunTo(40);
  for (auto _ : state) room.Step();
}
BENCHMARK(BM_BusiestRoomOneThread)->Arg(0)->Arg(1)->Iterations(200)->Unit(benchmark::kMillisecond);

// The living room waiting for the child, its hint shown. With the argument 0 nothing moves:
// the drawing of a frame whose list is the last one's (the front end does not even come
// this far: it sees the list unchanged and leaves the frame as it is). With 1 the room runs
// as it is, where only the hint's pointing hand moves: the frame's logic, and the hand's
// area drawn again.
void BM_IdleRoom(benchmark::State& state) {
  RoomFixture room(12, "", 1);
  if (!room.ok()) {
    state.SkipWithError("the living room cannot be loaded");
    return;
  }
  room.RunTo(600);
  bool still = state.range(0) == 0;
  for (auto _ : state) {
    if (still) {
      room.DrawAgain();
    } else {
      room.Step();
    }
  }
}
BENCHMARK(BM_IdleRoom)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// The menu on one thread, only what changed drawn. Arg 0: the grown-ups' question over the
// main menu, whose girls wave and whose play button bounces under the dimming layer and the
// card, its time running out. Arg 1: the main menu's entrance, the girls and the buttons
// sliding in for 3 s. Each is played again on a fresh menu when it is over.
void BM_MenuOneThread(benchmark::State& state) {
  const bool gate = state.range(0) == 0;
  // The question is asked once the entrance is over, and closes itself after 20 s.
  const char* script = gate ? "200 down @Open\n201 up @Open\n" : "";
  const long from = gate ? 202 : 2, to = gate ? 1100 : 180;
  std::unique_ptr<RoomFixture> menu;
  long frame = to;
  for (auto _ : state) {
    if (frame == to) {
      state.PauseTiming();
      menu = std::make_unique<RoomFixture>(1, script, 1, true);
      if (!menu->ok()) {
        state.SkipWithError("the menu cannot be loaded");
        break;
      }
      menu->RunTo(from);
      frame = from;
      state.ResumeTiming();
    }
    menu->Step();
    ++frame;
  }
}
BENCHMARK(BM_MenuOneThread)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The grown-ups' question coming over the menu while the girls wave, its backdrop pressed
// and let go, on one thread: the slowest frame (counter worst_ms, the question's texts made
// included) and the most work the compositor drew in a frame (most_work, in its units, a
// pixel copied being one). Arg 0: a frame over its time is drawn over a few frames; arg 1:
// every frame drawn at once.
void BM_MenuWorstFrameOneThread(benchmark::State& state) {
  const char* script = "200 down @Open\n201 up @Open\n240 down 100 540\n262 up 100 540\n";
  double worst = 0;
  long most = 0;
  for (auto _ : state) {
    state.PauseTiming();
    RoomFixture menu(1, script, 1, true);
    if (!menu.ok()) {
      state.SkipWithError("the menu cannot be loaded");
      break;
    }
    if (state.range(0) != 0) menu.painter().SetWorkBudget(std::numeric_limits<long>::max());
    menu.RunTo(190);
    state.ResumeTiming();
    for (int frame = 190; frame < 300; ++frame) {
      auto start = std::chrono::steady_clock::now();
      menu.Step();
      std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - start;
      worst = std::max(worst, took.count());
      most = std::max(most, menu.painter().lastWork());
    }
  }
  state.counters["worst_ms"] = worst;
  state.counters["most_work"] = static_cast<double>(most);
}
BENCHMARK(BM_MenuWorstFrameOneThread)->Arg(0)->Arg(1)->Iterations(5)->Unit(benchmark::kMillisecond);

}  // namespace

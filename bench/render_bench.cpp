// One busy frame of the SDL front end at 1920 x 1080 with SDL's software renderer (the
// slowest path, the one a machine without a GPU takes): 300 world sprites and particles,
// a canvas of 20 images and 20 texts. Target: under 4 ms a frame.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "engine/draw_list.h"
#include "engine/runner.h"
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
  // game's steady state.
  fixture.platform().Present(fixture.list());
  for (auto _ : state) fixture.platform().Present(fixture.list());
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

}  // namespace

// The compositor's kernels on a 1920 x 1080 frame on one thread, in megapixels a second,
// beside memcpy of the same frame's bytes on the same machine (what memory allows at most).
// Targets: an opaque copy at least half memcpy's speed, a blend at least a quarter.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <random>
#include <vector>

#include "platform/sdl/pixel_rows.h"
#include "platform/sdl/software_painter.h"

namespace {

namespace px = eng::pixels;

constexpr int kW = 1920, kH = 1080;
constexpr size_t kPixels = size_t{kW} * kH;

void Rate(benchmark::State& state) {
  state.counters["Mpx/s"] = benchmark::Counter(
      static_cast<double>(state.iterations()) * static_cast<double>(kPixels) / 1e6,
      benchmark::Counter::kIsRate);
}

/// A frame, and a picture of the same size: every texel see-through (the worst case of a
/// blend) or opaque.
struct Frame {
  std::vector<uint32_t> out = std::vector<uint32_t>(kPixels, 0xff336699u);
  std::vector<uint32_t> in = std::vector<uint32_t>(kPixels);
  std::vector<uint16_t> narrow = std::vector<uint16_t>(kPixels);
  explicit Frame(bool opaque) {
    std::mt19937 random(1);
    for (size_t i = 0; i < kPixels; ++i) {
      uint32_t a = opaque ? 255 : 1 + random() % 254;
      in[i] = a << 24 | (random() % (a + 1)) << 16 | (random() % (a + 1)) << 8 | random() % (a + 1);
      narrow[i] = static_cast<uint16_t>(random());
    }
  }
};

template <class Row>
void Rows(benchmark::State& state, bool opaque, Row row) {
  Frame f(opaque);
  for (auto _ : state) {
    for (int y = 0; y < kH; ++y) row(f, static_cast<size_t>(y) * kW);
    benchmark::ClobberMemory();
  }
  Rate(state);
}

void BM_Memcpy(benchmark::State& state) {
  Rows(state, true, [](Frame& f, size_t at) {
    std::memcpy(f.out.data() + at, f.in.data() + at, kW * sizeof(uint32_t));
  });
}
BENCHMARK(BM_Memcpy);

void BM_OpaqueCopy(benchmark::State& state) {
  Rows(state, true,
       [](Frame& f, size_t at) { px::CopyRow(f.out.data() + at, f.in.data() + at, kW); });
}
BENCHMARK(BM_OpaqueCopy);

void BM_Blend(benchmark::State& state) {
  Rows(state, false,
       [](Frame& f, size_t at) { px::BlendRow(f.out.data() + at, f.in.data() + at, kW); });
}
BENCHMARK(BM_Blend);

void BM_TintedCopy(benchmark::State& state) {
  const px::Multipliers pressed{199, 199, 199, 255};
  Rows(state, true,
       [&](Frame& f, size_t at) { px::TintRow(f.out.data() + at, f.in.data() + at, kW, pressed); });
}
BENCHMARK(BM_TintedCopy);

void BM_TintedBlend(benchmark::State& state) {
  const px::Multipliers faded{100, 150, 200, 200};
  Rows(state, false, [&](Frame& f, size_t at) {
    px::BlendTintedRow(f.out.data() + at, f.in.data() + at, kW, faded);
  });
}
BENCHMARK(BM_TintedBlend);

void BM_DimmingLayer(benchmark::State& state) {
  Rows(state, true,
       [](Frame& f, size_t at) { px::BlendColourRow(f.out.data() + at, 0x80000000u, kW); });
}
BENCHMARK(BM_DimmingLayer);

void BM_Widen16To32(benchmark::State& state) {
  Rows(state, true,
       [](Frame& f, size_t at) { px::WidenRow(f.out.data() + at, f.narrow.data() + at, kW); });
}
BENCHMARK(BM_Widen16To32);

/// A whole picture drawn by the compositor on one thread: turned, or scaled up. The frame's
/// clear is drawn too (a fill of the frame).
void Painted(benchmark::State& state, bool opaque, float degrees, float grow) {
  SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, SDL_PIXELFORMAT_ARGB8888);
  eng::SoftwarePainter painter([target] { return target; }, nullptr, 1);
  Frame f(opaque);
  SDL_Surface* art =
      SDL_CreateRGBSurfaceWithFormatFrom(f.in.data(), kW, kH, 32, kW * 4, SDL_PIXELFORMAT_ARGB8888);
  std::shared_ptr<eng::Picture> picture = painter.Upload(art, false);
  SDL_FreeSurface(art);
  eng::Viewport view = eng::Viewport::Fit({kW, kH}, {kW, kH});
  eng::Quad q;
  q.src = {0, 0, kW, kH};
  q.dest = {-kW * (grow - 1) / 2, -kH * (grow - 1) / 2, kW * grow, kH * grow};
  q.degrees = degrees;
  q.pivot = {kW / 2.0f, kH / 2.0f};
  for (auto _ : state) {
    painter.Begin(view, {0, 0, 0, 1});
    painter.Draw(picture, q);
    painter.End();
  }
  Rate(state);
  picture.reset();
  SDL_FreeSurface(target);
}

void BM_TurnedCopy(benchmark::State& state) { Painted(state, false, 10, 1.3f); }
BENCHMARK(BM_TurnedCopy);

void BM_ScaledOpaqueCopy(benchmark::State& state) { Painted(state, true, 0, 1.5f); }
BENCHMARK(BM_ScaledOpaqueCopy);

}  // namespace

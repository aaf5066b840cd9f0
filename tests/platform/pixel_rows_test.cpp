// The compositor's row kernels give, pixel for pixel, what the one-pixel forms give: on
// rows of every length around the vector width, over runs of solid, empty and half-see-through
// texels, tinted and not.
#include "platform/sdl/pixel_rows.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <random>
#include <vector>

namespace {

namespace px = eng::pixels;

/// Premultiplied texels: runs of opaque, of empty and of see-through ones, as sprites have.
std::vector<uint32_t> Texels(int n, std::mt19937& random) {
  std::vector<uint32_t> t(static_cast<size_t>(n));
  int kind = 0;
  for (int i = 0; i < n; ++i) {
    // One time in five the kind is drawn again, and may come out the same, so runs average more
    // than five texels; the row starts out opaque.
    if (random() % 5 == 0) kind = static_cast<int>(random() % 3);
    uint32_t a = kind == 0 ? 255 : kind == 1 ? 0 : random() % 256;
    // Premultiplied means no channel exceeds its alpha: with a = 100 the remainder by 101 gives 0
    // to 100.
    auto channel = [&] { return a == 0 ? 0 : static_cast<uint32_t>(random() % (a + 1)); };
    t[static_cast<size_t>(i)] = a << 24 | channel() << 16 | channel() << 8 | channel();
  }
  return t;
}

std::vector<uint32_t> Frame(int n, std::mt19937& random) {
  std::vector<uint32_t> f(static_cast<size_t>(n));
  // The background is opaque, with alpha forced to 255 over random colour bits.
  for (uint32_t& p : f) p = 0xff000000u | (random() & 0xffffffu);
  return f;
}

TEST(PixelRowsTest, EveryKernelDrawsWhatTheOnePixelFormsDraw) {
  // The last tint has four different multipliers, so a kernel that mixed up channels would give
  // other pixels.
  const px::Multipliers tints[] = {{255, 255, 255, 255}, {199, 199, 199, 255}, {40, 200, 90, 128}};
  struct Kernel {
    const char* what;
    std::function<void(uint32_t*, const uint32_t*, int, const px::Multipliers&)> rows;
    std::function<void(uint32_t&, uint32_t, const px::Multipliers&)> pixel;
  };
  const Kernel kernels[] = {
      {"blend", [](uint32_t* o, const uint32_t* i, int n, auto&) { px::BlendRow(o, i, n); },
       [](uint32_t& d, uint32_t s, auto&) { px::Blend(d, s); }},
      {"tint", [](uint32_t* o, const uint32_t* i, int n, auto& m) { px::TintRow(o, i, n, m); },
       [](uint32_t& d, uint32_t s, auto& m) { d = px::Tinted(s, m); }},
      {"tinted blend",
       [](uint32_t* o, const uint32_t* i, int n, auto& m) { px::BlendTintedRow(o, i, n, m); },
       [](uint32_t& d, uint32_t s, auto& m) { px::Blend(d, px::Tinted(s, m)); }},
  };
  // A fixed seed repeats the same rows on every run, so a failure can be reproduced.
  std::mt19937 random(7);
  for (const Kernel& k : kernels) {
    for (const px::Multipliers& m : tints) {
      // Lengths on, just below and just above multiples of 4 and 16 exercise both full vectors and
      // leftover pixels.
      for (int n : {1, 3, 4, 5, 8, 15, 16, 17, 255}) {
        // The copy into want comes before the kernel overwrites out, so both ways start from the
        // same background.
        std::vector<uint32_t> in = Texels(n, random), out = Frame(n, random), want = out;
        k.rows(out.data(), in.data(), n, m);
        for (int i = 0; i < n; ++i)
          k.pixel(want[static_cast<size_t>(i)], in[static_cast<size_t>(i)], m);
        ASSERT_EQ(out, want) << k.what << " tint " << m.r << "," << m.a << " over " << n;
      }
    }
  }
  // A plain colour: a dimming layer, a see-through fill, an opaque one, nothing.
  for (uint32_t colour : {0x80000000u, 0x7f3f2f1fu, 0xff123456u, 0x00000000u}) {
    for (int n : {1, 4, 7, 64}) {
      std::vector<uint32_t> out = Frame(n, random), want = out;
      // The colour is premultiplied too: 0x7f3f2f1f keeps each channel below its alpha of 0x7f.
      px::BlendColourRow(out.data(), colour, n);
      for (uint32_t& d : want) px::Blend(d, colour);
      ASSERT_EQ(out, want) << std::hex << colour << " over " << std::dec << n;
    }
  }
}

TEST(PixelRowsTest, SixteenBitTexelsWidenExactlyAndCopiesAreCopies) {
  std::vector<uint16_t> all(65536 + 7);
  // 40503 is odd, so modulo 65536 the first 65536 entries hit every 16-bit value once; the 7 extra
  // make the length no multiple of 4.
  for (size_t i = 0; i < all.size(); ++i) all[i] = static_cast<uint16_t>(i * 40503u);
  std::vector<uint32_t> wide(all.size());
  px::WidenRow(wide.data(), all.data(), static_cast<int>(all.size()));
  for (size_t i = 0; i < all.size(); ++i) ASSERT_EQ(wide[i], px::FromRgb565(all[i])) << i;
  // Pure colours keep 0 and 255.
  uint16_t ends[] = {0x0000, 0xffff, 0xf800, 0x07e0, 0x001f};
  px::WidenRow(wide.data(), ends, 5);
  EXPECT_EQ(wide[0], 0xff000000u);
  EXPECT_EQ(wide[1], 0xffffffffu);
  // Five full bits must widen to 255, where a bare shift by three would stop at 248.
  EXPECT_EQ(wide[2], 0xffff0000u);
  EXPECT_EQ(wide[3], 0xff00ff00u);
  EXPECT_EQ(wide[4], 0xff0000ffu);
  std::mt19937 random(3);
  // 37 is one past a multiple of 4, and out starts zeroed, so a skipped texel shows unless it is
  // empty.
  std::vector<uint32_t> in = Texels(37, random), out(37);
  px::CopyRow(out.data(), in.data(), 37);
  EXPECT_EQ(out, in);
}

}  // namespace

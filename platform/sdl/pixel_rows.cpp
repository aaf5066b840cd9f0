#include "platform/sdl/pixel_rows.h"

#include <cstring>

#if (defined(__SSE2__) || defined(__ARM_NEON) || defined(__wasm_simd128__)) && \
    __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
#define EVC_PIXEL_VECTORS 1
#else
#define EVC_PIXEL_VECTORS 0
#endif

namespace eng::pixels {

#if EVC_PIXEL_VECTORS

namespace {

// Four pixels, or their channels as eight 16-bit lanes (blue and red, or green and alpha, of
// each pixel side by side: a channel times a multiplier of 0..255 fits in 16 bits).
using U32x4 = uint32_t __attribute__((vector_size(16)));
using U16x8 = uint16_t __attribute__((vector_size(16)));

inline U32x4 Load(const uint32_t* p) {
  U32x4 v;
  std::memcpy(&v, p, sizeof v);
  return v;
}
inline void Store(uint32_t* p, U32x4 v) { std::memcpy(p, &v, sizeof v); }
inline U32x4 Splat(uint32_t x) { return U32x4{x, x, x, x}; }

/// Each lane divided by 255, rounded, as Div255 does.
inline U16x8 Div255x8(U16x8 x) {
  x += 128;
  return (x + (x >> 8)) >> 8;
}

/// Premultiplied `s` over opaque `d`.
inline U32x4 Over(U32x4 d, U32x4 s) {
  U32x4 inv = 255u - (s >> 24);
  auto k = reinterpret_cast<U16x8>(inv | (inv << 16));
  U16x8 rb = Div255x8(reinterpret_cast<U16x8>(d & 0xff00ffu) * k);
  U16x8 g = Div255x8(reinterpret_cast<U16x8>((d >> 8) & 0xffu) * k);
  return ((s & 0xffffffu) + (reinterpret_cast<U32x4>(rb) | (reinterpret_cast<U32x4>(g) << 8))) |
         0xff000000u;
}

/// A tint's multipliers laid out as the lanes Tint4 multiplies.
struct Lanes {
  U16x8 rb, ga;
  explicit Lanes(const Multipliers& m)
      : rb(reinterpret_cast<U16x8>(Splat(m.b | m.r << 16))),
        ga(reinterpret_cast<U16x8>(Splat(m.g | m.a << 16))) {}
};

inline U32x4 Tint4(U32x4 s, const Lanes& m) {
  U16x8 rb = Div255x8(reinterpret_cast<U16x8>(s & 0xff00ffu) * m.rb);
  U16x8 ga = Div255x8(reinterpret_cast<U16x8>((s >> 8) & 0xff00ffu) * m.ga);
  return reinterpret_cast<U32x4>(rb) | (reinterpret_cast<U32x4>(ga) << 8);
}

/// The alpha bytes of four texels: all 255, or all 0.
inline bool AllOpaque(const uint32_t* p) {
  uint64_t lo, hi;
  std::memcpy(&lo, p, 8);
  std::memcpy(&hi, p + 2, 8);
  uint64_t all = lo & hi;
  all &= all >> 32;
  return (all >> 24 & 255) == 255;
}
inline bool AllClear(const uint32_t* p) {
  uint64_t lo, hi;
  std::memcpy(&lo, p, 8);
  std::memcpy(&hi, p + 2, 8);
  uint64_t any = lo | hi;
  any |= any >> 32;
  return (any >> 24 & 255) == 0;
}

}  // namespace

void BlendRow(uint32_t* out, const uint32_t* in, int n) {
  int i = 0;
  for (; i + 8 <= n; i += 8) {
    // Sprites are mostly runs of solid and of empty texels: those need no arithmetic.
    if (AllOpaque(in + i) && AllOpaque(in + i + 4)) {
      std::memcpy(out + i, in + i, 32);
    } else if (!AllClear(in + i) || !AllClear(in + i + 4)) {
      Store(out + i, Over(Load(out + i), Load(in + i)));
      Store(out + i + 4, Over(Load(out + i + 4), Load(in + i + 4)));
    }
  }
  for (; i + 4 <= n; i += 4) {
    // Sprites are mostly runs of solid and of empty texels: those need no arithmetic.
    if (AllOpaque(in + i)) {
      std::memcpy(out + i, in + i, 16);
    } else if (!AllClear(in + i)) {
      Store(out + i, Over(Load(out + i), Load(in + i)));
    }
  }
  for (; i < n; ++i) Blend(out[i], in[i]);
}

void TintRow(uint32_t* out, const uint32_t* in, int n, const Multipliers& m) {
  Lanes lanes(m);
  int i = 0;
  for (; i + 4 <= n; i += 4) Store(out + i, Tint4(Load(in + i), lanes));
  for (; i < n; ++i) out[i] = Tinted(in[i], m);
}

void BlendTintedRow(uint32_t* out, const uint32_t* in, int n, const Multipliers& m) {
  Lanes lanes(m);
  int i = 0;
  for (; i + 4 <= n; i += 4)
    if (!AllClear(in + i)) Store(out + i, Over(Load(out + i), Tint4(Load(in + i), lanes)));
  for (; i < n; ++i) Blend(out[i], Tinted(in[i], m));
}

void BlendColourRow(uint32_t* out, uint32_t colour, int n) {
  if (colour >> 24 == 0) return;
  if (colour >> 24 == 255) {
    for (int i = 0; i < n; ++i) out[i] = colour;
    return;
  }
  U32x4 s = Splat(colour);
  int i = 0;
  for (; i + 4 <= n; i += 4) Store(out + i, Over(Load(out + i), s));
  for (; i < n; ++i) Blend(out[i], colour);
}

void WidenRow(uint32_t* out, const uint16_t* in, int n) {
  int i = 0;
  for (; i + 8 <= n; i += 8) {
    U16x8 t;
    std::memcpy(&t, in + i, sizeof t);
    U16x8 r = t >> 11, g = (t >> 5) & 63, b = t & 31;
    // Each pixel's low half (green, blue) and high half (alpha, red), then side by side.
    U16x8 low = (g << 10) | ((g >> 4) << 8) | (b << 3) | (b >> 2);
    U16x8 high = (r << 3) | (r >> 2) | 0xff00;
    auto first =
        reinterpret_cast<U32x4>(__builtin_shufflevector(low, high, 0, 8, 1, 9, 2, 10, 3, 11));
    auto second =
        reinterpret_cast<U32x4>(__builtin_shufflevector(low, high, 4, 12, 5, 13, 6, 14, 7, 15));
    Store(out + i, first);
    Store(out + i + 4, second);
  }
  for (; i < n; ++i) out[i] = FromRgb565(in[i]);
}

bool Vectorised() { return true; }

#else

void BlendRow(uint32_t* out, const uint32_t* in, int n) {
  for (int i = 0; i < n; ++i) Blend(out[i], in[i]);
}
void TintRow(uint32_t* out, const uint32_t* in, int n, const Multipliers& m) {
  for (int i = 0; i < n; ++i) out[i] = Tinted(in[i], m);
}
void BlendTintedRow(uint32_t* out, const uint32_t* in, int n, const Multipliers& m) {
  for (int i = 0; i < n; ++i) Blend(out[i], Tinted(in[i], m));
}
void BlendColourRow(uint32_t* out, uint32_t colour, int n) {
  for (int i = 0; i < n; ++i) Blend(out[i], colour);
}
void WidenRow(uint32_t* out, const uint16_t* in, int n) {
  for (int i = 0; i < n; ++i) out[i] = FromRgb565(in[i]);
}
bool Vectorised() { return false; }

#endif

void CopyRow(uint32_t* out, const uint32_t* in, int n) {
  std::memcpy(out, in, static_cast<size_t>(n) * sizeof(uint32_t));
}

}  // namespace eng::pixels

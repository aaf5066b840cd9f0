// The compositor's inner loops, a row of pixels at a time: copying, blending premultiplied
// texels over an opaque row, tinting, and widening 16-bit texels to 32. Written on 128-bit
// vectors of the compiler's own (GCC and clang), which become SSE2 on x86-64, NEON on 64-bit
// ARM and WebAssembly SIMD in a browser built with -msimd128; elsewhere the same code runs a
// lane at a time. Every result is the same, bit for bit, as the one-pixel forms below.
#pragma once
#include <cstdint>

namespace eng::pixels {

/// A tint's multipliers, 0..255 each, applied to a premultiplied texel's channels.
struct Multipliers {
  uint32_t r = 255, g = 255, b = 255, a = 255;
};

/// x / 255, rounded, for x up to 255 * 255.
inline uint32_t Div255(uint32_t x) { return (x + 128 + ((x + 128) >> 8)) >> 8; }

/// A 16-bit texel (red 5, green 6, blue 5) as opaque ARGB, each channel widened by
/// repeating its top bits.
inline uint32_t FromRgb565(uint32_t t) {
  uint32_t r = t >> 11, g = (t >> 5) & 63, b = t & 31;
  return 0xff000000u | (r << 19) | ((r >> 2) << 16) | (g << 10) | ((g >> 4) << 8) | (b << 3) |
         (b >> 2);
}

/// The premultiplied texel `s` tinted by `m`.
inline uint32_t Tinted(uint32_t s, const Multipliers& m) {
  if (s >> 24 == 0) return 0;
  return Div255((s >> 24) * m.a) << 24 | Div255(((s >> 16) & 255) * m.r) << 16 |
         Div255(((s >> 8) & 255) * m.g) << 8 | Div255((s & 255) * m.b);
}

/// A premultiplied colour over an opaque one.
inline void Blend(uint32_t& d, uint32_t s) {
  uint32_t a = s >> 24;
  if (a == 0) return;
  if (a == 255) {
    d = s;
    return;
  }
  uint32_t inv = 255 - a;
  uint32_t rb = (d & 0xff00ffu) * inv + 0x800080u;
  rb = ((rb + ((rb >> 8) & 0xff00ffu)) >> 8) & 0xff00ffu;
  uint32_t g = (d & 0x00ff00u) * inv + 0x008000u;
  g = ((g + ((g >> 8) & 0x00ff00u)) >> 8) & 0x00ff00u;
  d = 0xff000000u | ((s & 0xffffffu) + rb + g);
}

// Rows of n pixels; `out` and `in` never overlap.

/// Opaque texels copied as they are.
void CopyRow(uint32_t* out, const uint32_t* in, int n);
/// Premultiplied texels blended over the row.
void BlendRow(uint32_t* out, const uint32_t* in, int n);
/// Texels tinted, written over the row (what an opaque picture tinted with full alpha is).
void TintRow(uint32_t* out, const uint32_t* in, int n, const Multipliers& m);
/// Texels tinted, then blended over the row.
void BlendTintedRow(uint32_t* out, const uint32_t* in, int n, const Multipliers& m);
/// One premultiplied colour blended over the row (a see-through fill, a dimming layer).
void BlendColourRow(uint32_t* out, uint32_t colour, int n);
/// 16-bit texels widened to opaque ARGB.
void WidenRow(uint32_t* out, const uint16_t* in, int n);

/// True when the rows above run on vector instructions on this build.
bool Vectorised();

}  // namespace eng::pixels

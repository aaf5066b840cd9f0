/*
 * Paints one frame at a time through an SDL_Renderer and tells whether such a renderer would
 * really draw on the CPU. Upload turns a surface into a texture wrapped in a picture, which Draw
 * later casts back to reach that texture. Begin sets the viewport and blend mode that Draw and
 * Fill rely on, so it comes before them; End lifts the viewport and Show presents the frame.
 * Angles are in degrees, counter-clockwise on screen.
 */
#include "platform/sdl/renderer_painter.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstring>
#include <numbers>
#include <string>

namespace eng {

bool DrawsOnTheCpu(Uint32 flags, const char* glRenderer) {
  if (flags & SDL_RENDERER_SOFTWARE) return true;
  if (!glRenderer) return false;
  std::string name(glRenderer);
  // Lowered first because the names searched for below are all in lower case.
  std::transform(name.begin(), name.end(), name.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  for (const char* software :
       {"llvmpipe", "softpipe", "swrast", "software rasterizer", "swiftshader", "gdi generic"})
    if (name.find(software) != std::string::npos) return true;
  return false;
}

bool DrawsOnTheCpu(SDL_Renderer* renderer) {
  SDL_RendererInfo info;
  if (SDL_GetRendererInfo(renderer, &info) != 0) return false;
  const char* glRenderer = nullptr;
  // Six characters are compared, so that "opengles2" passes as well as "opengl".
  if (info.name && std::strncmp(info.name, "opengl", 6) == 0) {
    // The renderer's context is current: GL itself names what draws.
    using GetString = const unsigned char* (*)(unsigned);
    constexpr unsigned kGlRenderer = 0x1F01;
    if (auto get = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString")))
      glRenderer = reinterpret_cast<const char*>(get(kGlRenderer));
  }
  return DrawsOnTheCpu(info.flags, glRenderer);
}

namespace {

// Owns its texture, so the last reference must go while the renderer still exists: destroying a
// renderer frees its textures too.
class TexturePicture : public Picture {
 public:
  TexturePicture(SDL_Texture* texture, int w, int h) : Picture(w, h), texture(texture) {}
  ~TexturePicture() override { SDL_DestroyTexture(texture); }
  SDL_Texture* texture;
};

// Rounds to the nearest step: 0.5 gives 127.5, which becomes 128.
Uint8 Channel(float v) { return static_cast<Uint8>(std::lround(Clamp01(v) * 255)); }

}  // namespace

SDL_Point RendererPainter::OutputSize() {
  SDL_Point size{0, 0};
  SDL_GetRendererOutputSize(renderer_, &size.x, &size.y);
  return size;
}

std::shared_ptr<Picture> RendererPainter::Upload(SDL_Surface* surface, bool smooth) {
  SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer_, surface);
  if (!texture) return nullptr;
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(texture, smooth ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
  return std::make_shared<TexturePicture>(texture, surface->w, surface->h);
}

void RendererPainter::Begin(const Viewport& view, Color clear) {
  SDL_RenderSetViewport(renderer_, nullptr);
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  SDL_RenderClear(renderer_);
  // With no area to draw in, the frame stays black.
  if (view.w <= 0 || view.h <= 0) return;
  SDL_Rect area{view.x, view.y, view.w, view.h};
  SDL_RenderSetViewport(renderer_, &area);
  SDL_SetRenderDrawColor(renderer_, Channel(clear.r), Channel(clear.g), Channel(clear.b), 255);
  // SDL_RenderClear ignores the viewport, so the game's area is filled as a rectangle and the bars
  // around it stay black.
  SDL_RenderFillRect(renderer_, nullptr);
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

void RendererPainter::Draw(const std::shared_ptr<Picture>& picture, const Quad& quad) {
  SDL_Texture* texture = static_cast<const TexturePicture&>(*picture).texture;
  // The tint stays on the texture between draws, so it is set each time, even for plain white.
  SDL_SetTextureColorMod(texture, Channel(quad.tint.r), Channel(quad.tint.g), Channel(quad.tint.b));
  SDL_SetTextureAlphaMod(texture, Channel(quad.tint.a));
  if (quad.degrees == 0 && !quad.flip) {
    SDL_RenderCopyF(renderer_, texture, &quad.src, &quad.dest);
    return;
  }
  // SDL wants the pivot relative to dest's corner: a pivot at x 120 with dest.x 100 becomes 20.
  SDL_FPoint pivot{quad.pivot.x - quad.dest.x, quad.pivot.y - quad.dest.y};
  // SDL turns clockwise on a screen whose y points down.
  SDL_RenderCopyExF(renderer_, texture, &quad.src, &quad.dest, -quad.degrees, &pivot,
                    quad.flip ? SDL_FLIP_HORIZONTAL : SDL_FLIP_NONE);
}

void RendererPainter::Fill(const Quad& quad) {
  SDL_Color c{Channel(quad.tint.r), Channel(quad.tint.g), Channel(quad.tint.b),
              Channel(quad.tint.a)};
  if (quad.degrees == 0) {
    SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
    SDL_RenderFillRectF(renderer_, &quad.dest);
    return;
  }
  // A turned rectangle as two triangles.
  const SDL_FRect& d = quad.dest;
  float rad = quad.degrees * std::numbers::pi_v<float> / 180;
  float cs = std::cos(rad), sn = std::sin(rad);
  float xs[] = {d.x, d.x + d.w, d.x + d.w, d.x};
  float ys[] = {d.y, d.y, d.y + d.h, d.y + d.h};
  SDL_Vertex v[4];
  for (int i = 0; i < 4; ++i) {
    // At 90 degrees a corner 10 to the right of the pivot, (10, 0), lands at (0, -10), straight
    // above it.
    float dx = xs[i] - quad.pivot.x, dy = ys[i] - quad.pivot.y;
    // Counter-clockwise on screen, where y points down.
    v[i].position = {quad.pivot.x + dx * cs + dy * sn, quad.pivot.y - dx * sn + dy * cs};
    v[i].color = c;
    v[i].tex_coord = {0, 0};
  }
  // Both triangles share the diagonal from corner 0 to corner 2.
  const int indices[] = {0, 1, 2, 0, 2, 3};
  SDL_RenderGeometry(renderer_, nullptr, v, 4, indices, 6);
}

void RendererPainter::End() { SDL_RenderSetViewport(renderer_, nullptr); }

void RendererPainter::Show() { SDL_RenderPresent(renderer_); }

// Has to run before Show, as the back buffer's content is not kept after presenting. `shot` must
// be ARGB8888 and at least as large as the output.
bool RendererPainter::Read(SDL_Surface* shot, std::string& error) {
  if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, shot->pixels,
                           shot->pitch) == 0)
    return true;
  error = std::string("cannot read the screen: ") + SDL_GetError();
  return false;
}

}  // namespace eng

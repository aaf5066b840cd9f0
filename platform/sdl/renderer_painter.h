// Painting through an SDL_Renderer: the GPU path of a real window.
#pragma once
#include "platform/sdl/painter.h"

namespace eng {

/// True when a renderer of these SDL_RendererInfo flags, on GL whose renderer string is
/// `glRenderer` (nullptr when not GL), would draw on the CPU anyway: SDL's own software
/// renderer, or a software rasteriser behind GL (Mesa's llvmpipe, softpipe, swrast...). Our
/// compositor draws such a frame several times faster.
bool DrawsOnTheCpu(Uint32 flags, const char* glRenderer);
/// The same, asked of a renderer made for a window (its GL context current).
bool DrawsOnTheCpu(SDL_Renderer* renderer);

class RendererPainter : public Painter {
 public:
  /// Draws with `renderer`, which stays the caller's.
  explicit RendererPainter(SDL_Renderer* renderer) : renderer_(renderer) {}

  SDL_Point OutputSize() override;
  std::shared_ptr<Picture> Upload(SDL_Surface* surface, bool smooth) override;
  void Begin(const Viewport& view, Color clear) override;
  void Draw(const std::shared_ptr<Picture>& picture, const Quad& quad) override;
  void Fill(const Quad& quad) override;
  void End() override;
  void Show() override;
  bool keepsFrame() const override { return false; }
  bool Read(SDL_Surface* shot, std::string& error) override;

 private:
  SDL_Renderer* renderer_;
};

}  // namespace eng

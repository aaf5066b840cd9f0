// A window whose renderer would draw on the CPU anyway is drawn by our compositor instead.
#include <SDL.h>
#include <gtest/gtest.h>

#include "platform/sdl/renderer_painter.h"

namespace {

TEST(RendererChoiceTest, SoftwareRenderersAndSoftwareGlAreToldFromGpus) {
  struct Case {
    Uint32 flags;
    const char* gl;
    bool cpu;
  };
  const Uint32 gpu = SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC;
  const Case cases[] = {
      {SDL_RENDERER_SOFTWARE, nullptr, true},
      {gpu, nullptr, false},  // Direct3D, Metal, Vulkan: no GL string
      {gpu, "llvmpipe (LLVM 15.0.6, 256 bits)", true},
      {gpu, "softpipe", true},
      {gpu, "Mesa DRI swrast", true},
      {gpu, "Software Rasterizer", true},
      {gpu, "Google SwiftShader", true},
      {gpu, "GDI Generic", true},
      {gpu, "AMD Radeon RX 6600 (radeonsi, navi23, LLVM 15.0.6, DRM 3.49)", false},
      {gpu, "Mali-G52", false},
      {gpu, "Mesa Intel(R) UHD Graphics 620 (KBL GT2)", false},
      {gpu, "", false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(eng::DrawsOnTheCpu(c.flags, c.gl), c.cpu) << (c.gl ? c.gl : "(not GL)");
}

}  // namespace

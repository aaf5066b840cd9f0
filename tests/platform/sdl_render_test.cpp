// The SDL front end drawn offscreen with SDL's software renderer and checked pixel by
// pixel, its input fed through SDL's event queue on the offscreen video driver, and its
// sound on SDL's dummy audio driver.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "engine/camera.h"
#include "engine/script.h"
#include "engine/sprite_renderer.h"
#include "engine/ui.h"
#include "platform/sdl/draw_list_renderer.h"
#include "platform/sdl/renderer_painter.h"
#include "platform/sdl/sdl_audio.h"
#include "platform/sdl/sdl_platform.h"
#include "platform/sdl/software_painter.h"
#include "platform/sdl/svg_gradients.h"
#include "platform/sdl/viewport.h"
#include "tests/engine/bare_engine.h"

namespace {

using eng::Color;
using eng::DrawItem;
using eng::DrawList;
using eng::SdlPlatform;
using eng::Vec2;
using evc_test::BareEngine;

constexpr Vec2 kScreen{384, 216};

struct Rgb {
  int r = 0, g = 0, b = 0;
  bool Near(Rgb o, int tolerance = 10) const {
    return std::abs(r - o.r) <= tolerance && std::abs(g - o.g) <= tolerance &&
           std::abs(b - o.b) <= tolerance;
  }
};

std::ostream& operator<<(std::ostream& out, Rgb c) {
  return out << "(" << c.r << ", " << c.g << ", " << c.b << ")";
}

const Rgb kRed{255, 0, 0}, kGreen{0, 255, 0}, kBlue{0, 0, 255}, kYellow{255, 255, 0},
    kBlack{0, 0, 0}, kWhite{255, 255, 255};

/// What is on screen, read back as ARGB8888.
class Picture {
 public:
  /// A PNG file read back.
  explicit Picture(const std::string& file) {
    if (SDL_Surface* loaded = IMG_Load(file.c_str())) {
      surface_ = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
      SDL_FreeSurface(loaded);
    }
  }
  /// A copy of a surface.
  explicit Picture(SDL_Surface* from)
      : surface_(SDL_ConvertSurfaceFormat(from, SDL_PIXELFORMAT_ARGB8888, 0)) {}
  ~Picture() { SDL_FreeSurface(surface_); }
  Picture(const Picture&) = delete;
  Picture& operator=(const Picture&) = delete;

  bool ok() const { return surface_ != nullptr; }
  int w() const { return surface_->w; }
  int h() const { return surface_->h; }
  Rgb At(int x, int y) const {
    Uint32 p = static_cast<const Uint32*>(surface_->pixels)[y * (surface_->pitch / 4) + x];
    Uint8 r, g, b;
    SDL_GetRGB(p, surface_->format, &r, &g, &b);
    return {r, g, b};
  }

 private:
  SDL_Surface* surface_ = nullptr;
};

std::string SvgRect(int w, int h, const std::string& body) {
  return "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + std::to_string(w) + "\" height=\"" +
         std::to_string(h) + "\">" + body + "</svg>";
}

/// Where frames are drawn: the headless front end (our compositor), or the drawing code on
/// SDL's own renderer, which a GPU window uses (here its software version, into a picture).
class Stage {
 public:
  virtual ~Stage() = default;
  virtual void Present(const DrawList& list) = 0;
  virtual std::unique_ptr<Picture> Shot() = 0;
  virtual eng::DrawListRenderer& drawer() = 0;
};

class PlatformStage : public Stage {
 public:
  PlatformStage(BareEngine& world) : world_(world) {
    eng::RunOptions options;
    options.headless = true;
    options.size = kScreen;
    options.assets = world.root().string();
    platform_ = std::make_unique<SdlPlatform>(options, &world.log());
    std::string error;
    EXPECT_TRUE(platform_->Init(error)) << error;
    EXPECT_TRUE(platform_->software());
  }
  void Present(const DrawList& list) override { platform_->Present(list); }
  std::unique_ptr<Picture> Shot() override {
    std::string shot = (world_.root() / "shot.png").string();
    std::string error;
    EXPECT_TRUE(platform_->SaveScreenshot(shot, error)) << error;
    return std::make_unique<Picture>(shot);
  }
  eng::DrawListRenderer& drawer() override { return *platform_->drawer(); }

 private:
  BareEngine& world_;
  std::unique_ptr<SdlPlatform> platform_;
};

class RendererStage : public Stage {
 public:
  explicit RendererStage(BareEngine& world)
      : target_(SDL_CreateRGBSurfaceWithFormat(0, static_cast<int>(kScreen.x),
                                               static_cast<int>(kScreen.y), 32,
                                               SDL_PIXELFORMAT_ARGB8888)),
        renderer_(SDL_CreateSoftwareRenderer(target_)),
        painter_(renderer_),
        errors_(&world.log()),
        drawer_(std::make_unique<eng::DrawListRenderer>(
            painter_, errors_, std::vector<std::string>{"/usr/share/fonts/truetype/dejavu"})) {}
  ~RendererStage() override {
    drawer_.reset();
    SDL_DestroyRenderer(renderer_);
    SDL_FreeSurface(target_);
  }
  void Present(const DrawList& list) override {
    drawer_->Draw(list, eng::Viewport::Fit(kScreen, kScreen), kScreen);
    painter_.Show();
    drawer_->EndFrame();
  }
  std::unique_ptr<Picture> Shot() override { return std::make_unique<Picture>(target_); }
  eng::DrawListRenderer& drawer() override { return *drawer_; }

 private:
  SDL_Surface* target_;
  SDL_Renderer* renderer_;
  eng::RendererPainter painter_;
  eng::AssetErrors errors_;
  std::unique_ptr<eng::DrawListRenderer> drawer_;
};

/// Assets written per test, frames of kScreen pixels drawn on the stage under test.
class SdlRenderTest : public ::testing::TestWithParam<std::string> {
 protected:
  SdlRenderTest() : world(kScreen) {
    world.Write("s/white.svg",
                SvgRect(100, 100, "<rect width=\"100\" height=\"100\" fill=\"#fff\"/>"));
    // Red on the left, blue on the right: shows mirroring and turning.
    world.Write("s/halves.svg",
                SvgRect(80, 40,
                        "<rect width=\"40\" height=\"40\" fill=\"#f00\"/>"
                        "<rect x=\"40\" width=\"40\" height=\"40\" fill=\"#00f\"/>"));
    // Ten pixels across with a hard edge down the middle: blurs when scaled up from 10 px.
    world.Write("s/edge.svg", SvgRect(10, 10,
                                      "<rect width=\"5\" height=\"10\" fill=\"#000\"/>"
                                      "<rect x=\"5\" width=\"5\" height=\"10\" fill=\"#fff\"/>"));
    if (GetParam() == "compositor") {
      stage = std::make_unique<PlatformStage>(world);
    } else {
      stage = std::make_unique<RendererStage>(world);
    }
  }

  const eng::Sprite* Load(const std::string& path) {
    return world.engine().resources.LoadSprite(path);
  }

  /// Draws `list` and reads back what is on screen.
  std::unique_ptr<Picture> Show(const DrawList& list) {
    stage->Present(list);
    auto picture = stage->Shot();
    EXPECT_TRUE(picture->ok());
    return picture;
  }

  /// The scene as the engine would draw it.
  std::unique_ptr<Picture> ShowScene() {
    DrawList list;
    eng::BuildDrawList(world.scene(), kScreen, list);
    return Show(list);
  }

  static DrawItem Quad(const eng::Sprite* sprite, Vec2 center, Vec2 size, Color color = {}) {
    DrawItem item;
    item.sprite = sprite;
    item.center = center;
    item.size = size;
    item.color = color;
    return item;
  }

  static DrawList Black(std::vector<DrawItem> items) {
    DrawList list;
    list.clear = {0, 0, 0, 1};
    list.items = std::move(items);
    return list;
  }

  size_t ErrorsAbout(const std::string& text) {
    size_t n = 0;
    for (const auto& line : world.log().Lines())
      if (line.rfind("error: ", 0) == 0 && line.find(text) != std::string::npos) ++n;
    return n;
  }

  BareEngine world;
  std::unique_ptr<Stage> stage;
};

INSTANTIATE_TEST_SUITE_P(Painters, SdlRenderTest, ::testing::Values("compositor", "sdl_renderer"),
                         [](const auto& info) { return info.param; });

TEST_P(SdlRenderTest, WorldBySortingOrderTintedAndARaisedCanvasAboveEverything) {
  auto* camera = world.scene().CreateObject("Camera")->AddComponent<eng::Camera>();
  camera->gameObject().SetTag("MainCamera");
  camera->gameObject().SetPosition({0, 0, -10});
  camera->backgroundColor = {0, 0, 0.5f, 1};  // 20 pixels a unit on 216 lines
  auto world4 = [&](const char* name, eng::Vec3 at, Color color, int order) {
    auto* r = world.scene().CreateObject(name)->AddComponent<eng::SpriteRenderer>();
    r->sprite = Load("s/white.svg");
    r->size = {4, 4};
    r->color = color;
    r->sortingOrder = order;
    r->gameObject().SetPosition(at);
  };
  world4("Red", {-2, 0, 0}, {1, 0, 0, 1}, 5);       // x 112..192
  world4("Green", {-0.5f, 0, 0}, {0, 1, 0, 1}, 1);  // x 142..222, later in the tree but lower
  world4("Blue", {6, 0, 0}, {0, 0, 1, 1}, 20000);   // x 272..352
  eng::GameObject* canvas = world.scene().CreateObject("Tebrikler");
  canvas->AddComponent<eng::Canvas>()->sortingOrder = 10000;
  eng::GameObject* panel = world.scene().CreateObject("Panel", canvas);
  panel->SetLocalPosition({600, 0, 0});  // x 282..342 at a fifth of the canvas's size
  panel->AddComponent<eng::RectTransform>()->size = {300, 300};
  auto* image = panel->AddComponent<eng::Image>();
  image->sprite = Load("s/white.svg");
  image->color = {1, 1, 0, 1};

  auto shot = ShowScene();
  EXPECT_EQ(shot->w(), 384);
  EXPECT_EQ(shot->h(), 216);
  struct Probe {
    int x, y;
    Rgb expected;
    const char* what;
  };
  const Probe probes[] = {
      {120, 108, kRed, "red alone"},
      {170, 108, kRed, "red above green by sorting order"},
      {210, 108, kGreen, "green alone"},
      {276, 108, kBlue, "world sprite beside the canvas"},
      {312, 108, kYellow, "canvas above the highest world order"},
      {20, 20, {0, 0, 128}, "camera background"},
      {170, 40, {0, 0, 128}, "above the sprites"},
  };
  for (const auto& p : probes)
    EXPECT_TRUE(shot->At(p.x, p.y).Near(p.expected)) << p.what << ": " << shot->At(p.x, p.y);
}

TEST_P(SdlRenderTest, MirroredTurnedAndSeeThroughSprites) {
  const eng::Sprite* halves = Load("s/halves.svg");
  struct Case {
    float rotation;
    bool flip;
    Color color;
    Rgb left, right, above, below;  // 25 pixels from the centre
    const char* what;
  };
  const Case cases[] = {
      {0, false, {1, 1, 1, 1}, kRed, kBlue, kBlack, kBlack, "as drawn"},
      {0, true, {1, 1, 1, 1}, kBlue, kRed, kBlack, kBlack, "mirrored"},
      // Counter-clockwise: the left end goes down.
      {90, false, {1, 1, 1, 1}, kBlack, kBlack, kBlue, kRed, "turned a quarter"},
      {90, true, {1, 1, 1, 1}, kBlack, kBlack, kRed, kBlue, "mirrored, then turned"},
      {-90, false, {1, 1, 1, 1}, kBlack, kBlack, kRed, kBlue, "turned back a quarter"},
      {0, false, {1, 1, 1, 0.5f}, {128, 0, 0}, {0, 0, 128}, kBlack, kBlack, "half see-through"},
      {0, false, {0, 1, 1, 1}, kBlack, kBlue, kBlack, kBlack, "tinted cyan: red loses its red"},
  };
  for (const auto& c : cases) {
    DrawItem item = Quad(halves, {192, 108}, {80, 40}, c.color);
    item.rotation = c.rotation;
    item.flipX = c.flip;
    auto shot = Show(Black({item}));
    EXPECT_TRUE(shot->At(167, 108).Near(c.left)) << c.what << " left " << shot->At(167, 108);
    EXPECT_TRUE(shot->At(217, 108).Near(c.right)) << c.what << " right " << shot->At(217, 108);
    EXPECT_TRUE(shot->At(192, 83).Near(c.above)) << c.what << " above " << shot->At(192, 83);
    EXPECT_TRUE(shot->At(192, 133).Near(c.below)) << c.what << " below " << shot->At(192, 133);
  }
}

TEST_P(SdlRenderTest, AnImageBarFillsFromTheLeft) {
  const eng::Sprite* white = Load("s/white.svg");
  // A bar 200 pixels wide from x 92 to 292, an image or a plain rectangle, and mirrored.
  struct Case {
    const eng::Sprite* sprite;
    float fill;
    bool flip;
  };
  const Case cases[] = {{white, 0.5f, false}, {white, 0.25f, false},  {white, 1, false},
                        {white, 0, false},    {nullptr, 0.5f, false}, {nullptr, 0.75f, false},
                        {white, 0.25f, true}};
  for (const auto& c : cases) {
    DrawItem bar = Quad(c.sprite, {192, 108}, {200, 40}, {0, 1, 0, 1});
    bar.fill = c.fill;
    bar.flipX = c.flip;
    auto shot = Show(Black({bar}));
    for (int x = 94; x < 292; x += 6) {
      float along = (static_cast<float>(x) - 92) / 200;
      if (c.flip) along = 1 - along;
      if (std::fabs(along - c.fill) < 0.02f) continue;  // the bar's edge
      Rgb expected = along < c.fill ? kGreen : kBlack;
      EXPECT_TRUE(shot->At(x, 108).Near(expected))
          << "fill " << c.fill << (c.sprite ? " image" : " rect") << (c.flip ? " flipped" : "")
          << " at x " << x << ": " << shot->At(x, 108);
    }
  }
}

TEST_P(SdlRenderTest, SvgIsRasterisedSharpForTheSizeItIsDrawnAt) {
  const eng::Sprite* edge = Load("s/edge.svg");
  // Drawn at 20 times its natural 10 pixels: a stretched 10-pixel raster would smear the edge
  // over 20 pixels.
  auto shot = Show(Black({Quad(edge, {192, 108}, {200, 200})}));
  EXPECT_TRUE(shot->At(188, 108).Near(kBlack, 30)) << shot->At(188, 108);
  EXPECT_TRUE(shot->At(196, 108).Near(kWhite, 30)) << shot->At(196, 108);

  // Sizes close to one drawn already reuse its raster; a much smaller or bigger one gets its own.
  auto& sprites = stage->drawer().sprites();
  int made = sprites.rasterisations();
  struct Step {
    float side;
    int newRasters;
  };
  const Step steps[] = {{190, 0}, {200, 0}, {30, 1}, {200, 0}, {28, 0}, {800, 1}, {210, 0}};
  for (const auto& s : steps) {
    stage->Present(Black({Quad(edge, {192, 108}, {s.side, s.side})}));
    EXPECT_EQ(sprites.rasterisations() - made, s.newRasters) << "drawn at " << s.side;
    made = sprites.rasterisations();
  }
  // Drawn big and small in the same frame, frame after frame: no rasterising every frame.
  for (int frame = 0; frame < 4; ++frame)
    stage->Present(Black({Quad(edge, {100, 108}, {12, 12}), Quad(edge, {250, 108}, {150, 150})}));
  EXPECT_LE(sprites.rasterisations() - made, 2);
}

TEST_P(SdlRenderTest, MissingOrUnreadableSpritesShowACheckerAndAreReportedOnce) {
  world.Write("s/bad.png", "not a picture at all");
  world.Write("s/bad.svg", "neither is this");
  const eng::Sprite* sprites[] = {Load("s/gone.png"), Load("s/bad.png"), Load("s/bad.svg")};
  ASSERT_TRUE(sprites[0]->missing);
  std::vector<DrawItem> items;
  for (int i = 0; i < 3; ++i)
    items.push_back(Quad(sprites[i], {64.0f + 128 * i, 108}, {96, 96}, {0, 0, 1, 1}));
  world.log().ClearLines();
  std::unique_ptr<Picture> shot;
  for (int frame = 0; frame < 3; ++frame) shot = Show(Black(items));
  for (int i = 0; i < 3; ++i) {
    // The tint is left off: the checker's magenta and white show that something is wrong.
    int magenta = 0, white = 0;
    for (int y = 70; y < 146; y += 2)
      for (int x = 26 + 128 * i; x < 102 + 128 * i; x += 2) {
        magenta += shot->At(x, y).Near({255, 0, 255});
        white += shot->At(x, y).Near(kWhite);
      }
    EXPECT_GT(magenta, 100) << sprites[i]->path;
    EXPECT_GT(white, 100) << sprites[i]->path;
  }
  EXPECT_EQ(ErrorsAbout("bad.png"), 1u);
  EXPECT_EQ(ErrorsAbout("bad.svg"), 1u);
  // The missing one was reported by the engine when it was loaded, not again on every draw.
  EXPECT_EQ(ErrorsAbout("gone.png"), 0u);
}

TEST_P(SdlRenderTest, SvgGradientsFadeAcrossTheirShape) {
  // Bounding-box units as drawing programs write them: 0 at the top, 1 at the bottom.
  world.Write(
      "s/fade.svg",
      SvgRect(100, 100,
              "<defs><linearGradient id=\"g\" x1=\"0\" y1=\"0\" x2=\"0\" y2=\"1\">"
              "<stop offset=\"0\" stop-color=\"#000\"/><stop offset=\"1\" stop-color=\"#fff\"/>"
              "</linearGradient></defs><rect width=\"100\" height=\"100\" fill=\"url(#g)\"/>"));
  auto shot = Show(Black({Quad(Load("s/fade.svg"), {192, 108}, {200, 200})}));
  // From y 8 (black) to y 208 (white).
  int top = shot->At(192, 28).r, middle = shot->At(192, 108).r, bottom = shot->At(192, 188).r;
  EXPECT_NEAR(top, 26, 12);
  EXPECT_NEAR(middle, 128, 12);
  EXPECT_NEAR(bottom, 230, 12);
}

TEST(SvgGradientsTest, BoundingBoxNumbersBecomePercentages) {
  struct Case {
    const char* in;
    const char* out;
  };
  const Case cases[] = {
      {R"(<linearGradient id="a" x1="0" y1="0" x2="0" y2="1">)",
       R"(<linearGradient id="a" x1="0%" y1="0%" x2="0%" y2="100%">)"},
      {R"(<radialGradient id='b' cx='0.5' cy = '0.25' r="0.5" fx="0.4">)",
       R"(<radialGradient id='b' cx='50%' cy = '25%' r="50%" fx="40%">)"},
      // Already percentages, pixel units, or in user space: left as they are.
      {R"(<linearGradient x1="10%" x2="1px" y2="100%">)",
       R"(<linearGradient x1="10%" x2="1px" y2="100%">)"},
      {R"(<linearGradient gradientUnits="userSpaceOnUse" x1="0" x2="1920">)",
       R"(<linearGradient gradientUnits="userSpaceOnUse" x1="0" x2="1920">)"},
      // Only the gradients' own attributes change.
      {R"(<rect x1="0" r="1"/><linearGradient xx1="1" x1="1"/>)",
       R"(<rect x1="0" r="1"/><linearGradient xx1="1" x1="100%"/>)"},
      {"no gradients at all", "no gradients at all"},
      {R"(<linearGradient x1="1")", R"(<linearGradient x1="1")"},  // cut short
  };
  for (const auto& c : cases) EXPECT_EQ(eng::FixGradientUnits(c.in), c.out) << c.in;
}

/// Where a text left ink on a black screen.
struct Ink {
  int count = 0, minX = 1 << 20, maxX = -1, minY = 1 << 20, maxY = -1;
  Rgb darkest{255, 255, 255};
  std::vector<bool> mask;
};

Ink InkOf(const Picture& p) {
  Ink ink;
  ink.mask.assign(static_cast<size_t>(p.w() * p.h()), false);
  for (int y = 0; y < p.h(); ++y)
    for (int x = 0; x < p.w(); ++x) {
      Rgb c = p.At(x, y);
      if (c.r + c.g + c.b < 60) continue;
      ++ink.count;
      ink.mask[static_cast<size_t>(y * p.w() + x)] = true;
      ink.minX = std::min(ink.minX, x);
      ink.maxX = std::max(ink.maxX, x);
      ink.minY = std::min(ink.minY, y);
      ink.maxY = std::max(ink.maxY, y);
    }
  return ink;
}

TEST_P(SdlRenderTest, TurkishTextIsDrawnInItsColourAndAlignedInItsBox) {
  DrawItem text;
  text.kind = DrawItem::Kind::Text;
  text.text = "Şişe, ığdır, çöp, üzüm";
  text.center = {192, 108};
  text.size = {360, 60};  // x 12..372, y 78..138
  text.fontPixels = 24;
  text.color = {1, 0.5f, 0, 1};
  struct Case {
    int align;
    const char* what;
  };
  for (const Case& c : {Case{0, "left"}, Case{1, "centre"}, Case{2, "right"}}) {
    text.align = c.align;
    auto shot = Show(Black({text}));
    Ink ink = InkOf(*shot);
    EXPECT_GT(ink.count, 300) << c.what;
    EXPECT_GE(ink.minY, 78) << c.what;
    EXPECT_LE(ink.maxY, 138) << c.what;
    EXPECT_GE(ink.minX, 12) << c.what;
    EXPECT_LE(ink.maxX, 372) << c.what;
    if (c.align == 0) {
      EXPECT_LE(ink.minX, 22) << c.what;
    } else if (c.align == 2) {
      EXPECT_GE(ink.maxX, 362) << c.what;
    } else {
      EXPECT_NEAR((ink.minX + ink.maxX) / 2.0, 192, 6) << c.what;
    }
    // The glyphs' solid middles carry the text's colour.
    Rgb middle = shot->At((ink.minX + ink.maxX) / 2, 0);
    int solid = 0;
    for (int y = ink.minY; y <= ink.maxY; ++y)
      for (int x = ink.minX; x <= ink.maxX; ++x) solid += shot->At(x, y).Near({255, 128, 0}, 12);
    EXPECT_GT(solid, 50) << c.what << middle;
  }

  // Each Turkish letter comes out as itself, not as its plain Latin letter nor as a box for a
  // letter the font lacks (a box looks the same for every letter).
  text.align = 1;
  text.fontPixels = 60;
  const std::pair<const char*, const char*> pairs[] = {
      {"ş", "s"}, {"ğ", "g"}, {"ı", "i"}, {"İ", "I"}, {"ç", "c"}, {"ö", "o"},
      {"ü", "u"}, {"Ş", "S"}, {"Ğ", "G"}, {"Ç", "C"}, {"Ö", "O"}, {"Ü", "U"}};
  std::vector<std::vector<bool>> seen;
  for (const auto& [turkish, latin] : pairs) {
    text.text = turkish;
    Ink a = InkOf(*Show(Black({text})));
    text.text = latin;
    Ink b = InkOf(*Show(Black({text})));
    EXPECT_GT(a.count, 50) << turkish;
    EXPECT_NE(a.mask, b.mask) << turkish << " drawn like " << latin;
    for (const auto& other : seen)
      EXPECT_NE(a.mask, other) << turkish << " drawn like another letter";
    seen.push_back(a.mask);
  }
}

TEST_P(SdlRenderTest, LongTextWrapsInsideItsBox) {
  DrawItem text;
  text.kind = DrawItem::Kind::Text;
  text.text = "Süngeri al, lekeleri sil! Hepsi parlasın.";
  text.center = {192, 108};
  text.size = {160, 120};
  text.fontPixels = 20;
  text.color = {1, 1, 1, 1};
  Ink ink = InkOf(*Show(Black({text})));
  EXPECT_GE(ink.minX, 112);
  EXPECT_LE(ink.maxX, 272);
  EXPECT_GT(ink.maxY - ink.minY, 40) << "more than one line";
}

TEST(SdlTextTest, AMissingFontIsReportedOnceAndTheTextLeftOut) {
  SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_ARGB8888);
  eng::Log log;
  log.KeepLines(true);
  eng::AssetErrors errors(&log);
  {
    eng::SoftwarePainter painter([target] { return target; }, nullptr, 1);
    eng::DrawListRenderer drawer(painter, errors, {"/nonexistent/fonts"});
    DrawItem text;
    text.kind = DrawItem::Kind::Text;
    text.text = "Oyna";
    text.center = {32, 32};
    text.size = {64, 64};
    text.fontPixels = 20;
    DrawList list;
    list.items = {text, text};
    for (int frame = 0; frame < 3; ++frame) {
      drawer.Draw(list, eng::Viewport::Fit({64, 64}, {64, 64}), {64, 64});
      drawer.EndFrame();
    }
  }
  size_t fontErrors = 0;
  for (const auto& line : log.Lines())
    fontErrors += line.rfind("error: cannot open font", 0) == 0 ? 1 : 0;
  // One for the bold weight and one for the regular that would have stood in for it.
  EXPECT_EQ(fontErrors, 2u);
  SDL_FreeSurface(target);
}

TEST(SdlPlatformTest, AScreenshotThatCannotBeWrittenSaysWhy) {
  BareEngine world(kScreen);
  eng::RunOptions options;
  options.headless = true;
  options.size = kScreen;
  SdlPlatform platform(options, &world.log());
  std::string error;
  EXPECT_FALSE(platform.SaveScreenshot((world.root() / "early.png").string(), error));
  EXPECT_EQ(error, "nothing has been drawn yet");
  platform.Present({});
  std::string file = (world.root() / "no/such/folder/shot.png").string();
  EXPECT_FALSE(platform.SaveScreenshot(file, error));
  EXPECT_NE(error.find(file), std::string::npos) << error;
}

// A fatal error goes to stderr always; a message box shows it too where a window is seen
// and stderr reaches nobody (started from the desktop).
TEST(SdlPlatformTest, AFatalErrorIsShownInAMessageBoxOnlyWhereNobodyReadsStderr) {
  struct Case {
    bool window, terminal, box;
  };
  for (Case c : {Case{true, false, true}, Case{true, true, false}, Case{false, false, false},
                 Case{false, true, false}}) {
    EXPECT_EQ(eng::ErrorNeedsMessageBox(c.window, c.terminal), c.box)
        << "window " << c.window << ", terminal " << c.terminal;
  }
}

TEST(SdlPlatformTest, PreferencesLiveInTheUsersFolderForTheGame) {
  BareEngine world;
  std::string home = (world.root() / "data").string();
  const char* before = std::getenv("XDG_DATA_HOME");
  std::string saved = before ? before : "";
  setenv("XDG_DATA_HOME", home.c_str(), 1);
  std::string path = eng::SdlPreferencesPath();
  if (before) {
    setenv("XDG_DATA_HOME", saved.c_str(), 1);
  } else {
    unsetenv("XDG_DATA_HOME");
  }
  EXPECT_EQ(path, home + "/Evcilik/evcilik/prefs.json");
  // The folder is there to write into; the file itself is the store's to make.
  EXPECT_TRUE(std::filesystem::is_directory(home + "/Evcilik/evcilik"));
  EXPECT_FALSE(std::filesystem::exists(path));
}

TEST(ViewportTest, LetterboxedOnEveryShapeWithThePointerInGamePixels) {
  struct Case {
    Vec2 output;
    int x, y, w, h;
    Vec2 at, game;  // a point on the output and where it is in the game (y up)
  };
  const Vec2 design{1920, 1080};
  const Case cases[] = {
      {{1920, 1080}, 0, 0, 1920, 1080, {0, 0}, {0, 1080}},
      {{1920, 1080}, 0, 0, 1920, 1080, {1920, 1080}, {1920, 0}},
      {{960, 540}, 0, 0, 960, 540, {480, 135}, {960, 810}},
      // Wider: bars left and right.
      {{2400, 1080}, 240, 0, 1920, 1080, {240, 0}, {0, 1080}},
      {{2400, 1080}, 240, 0, 1920, 1080, {1200, 540}, {960, 540}},
      {{2400, 1080}, 240, 0, 1920, 1080, {100, 540}, {0, 540}},  // on a bar: the nearest edge
      // Taller: bars above and below (a 4:3 tablet).
      {{1024, 768}, 0, 96, 1024, 576, {512, 96}, {960, 1080}},
      {{1024, 768}, 0, 96, 1024, 576, {1024, 760}, {1920, 0}},
  };
  for (const auto& c : cases) {
    auto v = eng::Viewport::Fit(c.output, design);
    EXPECT_EQ(v.x, c.x) << c.output.x << "x" << c.output.y;
    EXPECT_EQ(v.y, c.y) << c.output.x << "x" << c.output.y;
    EXPECT_EQ(v.w, c.w) << c.output.x << "x" << c.output.y;
    EXPECT_EQ(v.h, c.h) << c.output.x << "x" << c.output.y;
    Vec2 g = v.ToGame(c.at, design);
    EXPECT_NEAR(g.x, c.game.x, 0.5f) << c.output.x << "x" << c.output.y;
    EXPECT_NEAR(g.y, c.game.y, 0.5f) << c.output.x << "x" << c.output.y;
  }
  EXPECT_EQ(eng::Viewport::Fit({0, 0}, design).w, 0);
}

/// Counts what the engine tells the sound back end about pauses.
class PauseSpy : public eng::HeadlessAudio {
 public:
  explicit PauseSpy(std::vector<bool>* calls) : calls_(calls) {}
  void SetPaused(bool paused) override { calls_->push_back(paused); }

 private:
  std::vector<bool>* calls_;
};

/// A window on SDL's offscreen video driver, fed through SDL's own event queue.
class SdlWindowTest : public ::testing::Test {
 protected:
  SdlWindowTest() : world({1920, 1080}) {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    eng::RunOptions options;
    options.assets = world.root().string();
    platform = std::make_unique<SdlPlatform>(options, &world.log());
    std::string error;
    ready = platform->Init(error);
    EXPECT_TRUE(ready) << error;
    world.engine().SetAudioBackend(std::make_unique<PauseSpy>(&pauses));
  }

  void Push(SDL_Event e) {
    e.common.timestamp = SDL_GetTicks();
    ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
  }
  void Mouse(Uint32 type, int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = type;
    if (type == SDL_MOUSEMOTION) {
      e.motion.which = which;
      e.motion.x = x;
      e.motion.y = y;
    } else {
      e.button.which = which;
      e.button.button = SDL_BUTTON_LEFT;
      e.button.x = x;
      e.button.y = y;
    }
    Push(e);
  }
  void Finger(Uint32 type, SDL_FingerID finger, float x, float y, SDL_TouchID touch = 1) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = touch;
    e.tfinger.fingerId = finger;
    e.tfinger.x = x;
    e.tfinger.y = y;
    Push(e);
  }
  void Window(Uint8 event) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = event;
    e.window.windowID = SDL_GetWindowID(platform->window());
    Push(e);
  }
  void KeyDown(SDL_Keycode key, bool repeat = false) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = key;
    e.key.repeat = repeat;
    Push(e);
  }
  /// One frame's events.
  bool Poll(long frame, eng::ScriptRecorder* recorder = nullptr) {
    world.engine().input.BeginFrame();
    return platform->PollEvents(world.engine(), frame, recorder);
  }
  const eng::Input& input() { return world.engine().input; }

  BareEngine world;
  std::vector<bool> pauses;
  std::unique_ptr<SdlPlatform> platform;
  bool ready = false;
};

TEST_F(SdlWindowTest, MouseAndFirstFingerAreThePointerInLetterboxedGamePixels) {
  ASSERT_TRUE(ready);
  // A window wider than 16:9 shows the game between bars 240 pixels wide.
  SDL_SetWindowSize(platform->window(), 2400, 1080);
  platform->Present({});
  auto view = platform->CurrentViewport();
  ASSERT_EQ(view.x, 240);
  ASSERT_EQ(view.w, 1920);
  std::string recording = (world.root() / "rec.txt").string();
  auto recorder = std::make_unique<eng::ScriptRecorder>(recording);

  Mouse(SDL_MOUSEBUTTONDOWN, 1200, 540);
  ASSERT_TRUE(Poll(0, recorder.get()));
  EXPECT_TRUE(input().PointerPressed());
  EXPECT_EQ(input().PointerPosition(), Vec2(960, 540));

  Mouse(SDL_MOUSEMOTION, 240, 0);
  // A touch while the mouse holds the pointer, and SDL's copy of a touch as a mouse event.
  Finger(SDL_FINGERDOWN, 7, 0.9f, 0.9f);
  Mouse(SDL_MOUSEMOTION, 2000, 1000, SDL_TOUCH_MOUSEID);
  ASSERT_TRUE(Poll(1, recorder.get()));
  EXPECT_TRUE(input().PointerHeld());
  EXPECT_FALSE(input().PointerPressed());
  EXPECT_EQ(input().PointerPosition(), Vec2(0, 1080));

  Mouse(SDL_MOUSEBUTTONUP, 100, 1080);  // let go over the bar: the game's left edge
  ASSERT_TRUE(Poll(2, recorder.get()));
  EXPECT_TRUE(input().PointerReleased());
  EXPECT_EQ(input().PointerPosition(), Vec2(0, 0));

  // The first finger is the pointer; a second finger and SDL's mouse copies are not.
  Finger(SDL_FINGERDOWN, 3, 0.5f, 0.25f);
  Mouse(SDL_MOUSEBUTTONDOWN, 10, 10, SDL_TOUCH_MOUSEID);
  Finger(SDL_FINGERDOWN, 4, 0.9f, 0.9f);
  ASSERT_TRUE(Poll(3, recorder.get()));
  EXPECT_TRUE(input().PointerPressed());
  EXPECT_EQ(input().PointerPosition(), Vec2(960, 810));
  Finger(SDL_FINGERMOTION, 4, 0.1f, 0.1f);
  Finger(SDL_FINGERMOTION, 3, 0.6f, 0.25f);
  ASSERT_TRUE(Poll(4, recorder.get()));
  EXPECT_NEAR(input().PointerPosition().x, 1200, 0.5f);
  Finger(SDL_FINGERUP, 4, 0.1f, 0.1f);
  ASSERT_TRUE(Poll(5, recorder.get()));
  EXPECT_TRUE(input().PointerHeld());
  Finger(SDL_FINGERUP, 3, 0.6f, 0.5f);
  ASSERT_TRUE(Poll(6, recorder.get()));
  EXPECT_TRUE(input().PointerReleased());
  EXPECT_NEAR(input().PointerPosition().y, 540, 0.5f);

  // Arrow keys, once per press: a held key's repeats are not new presses.
  KeyDown(SDLK_LEFT);
  KeyDown(SDLK_a);
  ASSERT_TRUE(Poll(7, recorder.get()));
  EXPECT_TRUE(input().KeyPressed(eng::Key::Left));
  EXPECT_FALSE(input().KeyPressed(eng::Key::Right));
  KeyDown(SDLK_LEFT, true);
  ASSERT_TRUE(Poll(8, recorder.get()));
  EXPECT_FALSE(input().KeyPressed(eng::Key::Left));

  recorder.reset();
  std::ifstream in(recording);
  std::stringstream text;
  text << in.rdbuf();
  EXPECT_EQ(text.str(),
            "0 down 960 540\n1 move 0 1080\n2 up 0 0\n3 down 960 810\n4 move 1200 810\n"
            "6 up 1200 540\n7 key left\n");
}

TEST_F(SdlWindowTest, EscapeTheBackButtonAndF11AreKeysAndF11FlipsFullScreen) {
  ASSERT_TRUE(ready);
  std::string recording = (world.root() / "rec.txt").string();
  auto recorder = std::make_unique<eng::ScriptRecorder>(recording);
  KeyDown(SDLK_ESCAPE);
  ASSERT_TRUE(Poll(0, recorder.get())) << "Escape does not close the game";
  EXPECT_TRUE(input().KeyPressed(eng::Key::Escape));
  KeyDown(SDLK_AC_BACK);
  ASSERT_TRUE(Poll(1, recorder.get()));
  EXPECT_TRUE(input().KeyPressed(eng::Key::Escape));
  KeyDown(SDLK_F11);
  ASSERT_TRUE(Poll(2, recorder.get()));
  EXPECT_TRUE(input().KeyPressed(eng::Key::F11));
  recorder.reset();
  EXPECT_EQ(evc_test::ReadFile(recording), "0 key escape\n1 key escape\n2 key f11\n");

  // Offscreen the window opens as a window, whatever the options say; F11 flips it.
  EXPECT_FALSE(platform->fullscreen());
  platform->ToggleFullscreen();
  EXPECT_TRUE(platform->fullscreen());
  platform->ToggleFullscreen();
  EXPECT_FALSE(platform->fullscreen());
}

TEST_F(SdlWindowTest, MinimisingOrGoingToTheBackgroundPausesOnceAndEndsADrag) {
  ASSERT_TRUE(ready);
  std::string recording = (world.root() / "rec.txt").string();
  auto recorder = std::make_unique<eng::ScriptRecorder>(recording);
  Finger(SDL_FINGERDOWN, 1, 0.5f, 0.5f);
  ASSERT_TRUE(Poll(0, recorder.get()));
  EXPECT_TRUE(input().PointerHeld());

  Push(SDL_Event{SDL_APP_WILLENTERBACKGROUND});
  Window(SDL_WINDOWEVENT_MINIMIZED);
  Push(SDL_Event{SDL_APP_DIDENTERBACKGROUND});
  ASSERT_TRUE(Poll(1, recorder.get()));
  EXPECT_EQ(pauses, std::vector<bool>{true});
  // The finger went up while the game was away: the drag ends rather than hanging on.
  EXPECT_TRUE(input().PointerReleased());

  Push(SDL_Event{SDL_APP_DIDENTERFOREGROUND});
  Window(SDL_WINDOWEVENT_RESTORED);
  ASSERT_TRUE(Poll(2, recorder.get()));
  EXPECT_EQ(pauses, (std::vector<bool>{true, false}));
  // And the next touch is taken.
  Finger(SDL_FINGERDOWN, 2, 0.25f, 0.5f);
  ASSERT_TRUE(Poll(3, recorder.get()));
  EXPECT_TRUE(input().PointerPressed());

  recorder.reset();
  std::ifstream in(recording);
  std::stringstream text;
  text << in.rdbuf();
  EXPECT_EQ(text.str(), "0 down 960 540\n1 up 960 540\n1 pause\n2 resume\n3 down 480 540\n");
}

TEST_F(SdlWindowTest, ClosingTheWindowEndsTheRun) {
  ASSERT_TRUE(ready);
  EXPECT_TRUE(Poll(0));
  Push(SDL_Event{SDL_QUIT});
  EXPECT_FALSE(Poll(1));
  Poll(2);  // what SDL queued behind the quit
  Window(SDL_WINDOWEVENT_CLOSE);
  EXPECT_FALSE(Poll(3));
}

TEST_F(SdlWindowTest, AWindowScreenshotShowsTheLetterboxedFrame) {
  ASSERT_TRUE(ready);
  SDL_SetWindowSize(platform->window(), 640, 480);
  DrawList list;
  list.clear = {1, 0, 0, 1};
  platform->Present(list);
  std::string file = (world.root() / "window.png").string();
  std::string error;
  ASSERT_TRUE(platform->SaveScreenshot(file, error)) << error;
  Picture shot(file);
  ASSERT_TRUE(shot.ok());
  EXPECT_EQ(shot.w(), 640);
  EXPECT_EQ(shot.h(), 480);
  EXPECT_TRUE(shot.At(320, 240).Near(kRed)) << shot.At(320, 240);
  EXPECT_TRUE(shot.At(320, 20).Near(kBlack)) << "the bar above: " << shot.At(320, 20);
  EXPECT_TRUE(shot.At(320, 470).Near(kBlack)) << "the bar below: " << shot.At(320, 470);
}

// A still scene is not drawn again frame after frame; but a window resized, uncovered or
// shown again has lost its picture, and the next frame draws it whole though nothing moved.
TEST_F(SdlWindowTest, AStillSceneIsDrawnAgainWhenTheWindowLosesItsPicture) {
  ASSERT_TRUE(ready);
  SDL_SetWindowSize(platform->window(), 640, 360);
  DrawList list;
  list.clear = {1, 0, 0, 1};
  ASSERT_TRUE(Poll(0));
  platform->Present(list);
  auto centre = [&] {
    SDL_Surface* s = SDL_GetWindowSurface(platform->window());
    EXPECT_NE(s, nullptr);
    if (!s) return Rgb{};
    SDL_LockSurface(s);
    Uint32 px = 0;
    std::memcpy(&px,
                static_cast<const Uint8*>(s->pixels) + (s->h / 2) * s->pitch +
                    (s->w / 2) * s->format->BytesPerPixel,
                sizeof px);
    Uint8 r = 0, g = 0, b = 0, a = 0;
    SDL_GetRGBA(px, s->format, &r, &g, &b, &a);
    SDL_UnlockSurface(s);
    return Rgb{r, g, b};
  };
  ASSERT_TRUE(centre().Near(kRed)) << centre();
  for (Uint8 event : {SDL_WINDOWEVENT_SIZE_CHANGED, SDL_WINDOWEVENT_EXPOSED}) {
    SCOPED_TRACE(static_cast<int>(event));
    // The window's picture is gone (what a resize or a covering window leaves).
    SDL_Surface* s = SDL_GetWindowSurface(platform->window());
    ASSERT_NE(s, nullptr);
    SDL_FillRect(s, nullptr, SDL_MapRGB(s->format, 0, 0, 0));
    Window(event);
    ASSERT_TRUE(Poll(1));
    platform->Present(list);
    EXPECT_TRUE(centre().Near(kRed)) << centre();
  }
}

/// Sound on SDL's dummy audio driver, which plays in real time into nowhere.
class SdlAudioTest : public ::testing::Test {
 protected:
  SdlAudioTest() {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    log.KeepLines(true);
    std::string error;
    audio = eng::SdlAudio::Open(false, std::make_shared<eng::AssetErrors>(&log), error);
    EXPECT_NE(audio, nullptr) << error;
    world.WriteWav("sounds/pop.wav", 0.05f, 22050);
    world.WriteWav("sounds/loop.wav", 0.1f, 22050);
  }

  const eng::AudioClip* Clip(const std::string& path) {
    return world.engine().resources.LoadClip(path);
  }

  /// Lets the mixer play until `done` or two seconds pass.
  template <class F>
  bool WaitFor(F done) {
    for (int i = 0; i < 200; ++i) {
      audio->Update(0.01f);
      if (done()) return true;
      SDL_Delay(10);
    }
    return false;
  }

  BareEngine world;
  eng::Log log;
  std::unique_ptr<eng::SdlAudio> audio;
};

TEST_F(SdlAudioTest, EachPlayHasItsOwnChannelAndEndsOrStops) {
  ASSERT_NE(audio, nullptr);
  const eng::AudioClip* pop = Clip("sounds/pop.wav");
  int a = audio->Play(*pop, false, 1, false);
  int b = audio->Play(*pop, false, 0.5f, false);
  int c = audio->Play(*Clip("sounds/loop.wav"), true, 1, false);
  ASSERT_GT(a, 0);
  ASSERT_GT(b, 0);
  EXPECT_NE(a, b);
  EXPECT_TRUE(audio->IsPlaying(a));
  EXPECT_TRUE(audio->IsPlaying(b));
  audio->Stop(b);
  EXPECT_FALSE(audio->IsPlaying(b));
  EXPECT_TRUE(audio->IsPlaying(a));
  EXPECT_TRUE(WaitFor([&] { return !audio->IsPlaying(a); })) << "a 50 ms sound ends";
  // The loop goes on past its length; switched off, it ends with the pass under way.
  EXPECT_TRUE(audio->IsPlaying(c));
  audio->SetLooping(c, false);
  EXPECT_TRUE(WaitFor([&] { return !audio->IsPlaying(c); }));

  // A number handed out before never reaches a later sound.
  int d = audio->Play(*pop, false, 1, false);
  EXPECT_NE(d, a);
  audio->Stop(a);
  EXPECT_TRUE(audio->IsPlaying(d));
  audio->Stop(d);

  // Switched on during a single play, the sound starts again when it ends.
  int e = audio->Play(*pop, false, 1, false);
  audio->SetLooping(e, true);
  SDL_Delay(150);
  audio->Update(0.15f);
  EXPECT_TRUE(audio->IsPlaying(e));
  audio->Stop(e);
  EXPECT_FALSE(audio->IsPlaying(e));
}

TEST_F(SdlAudioTest, ManySoundsPlayAtOnceUpToTheMixersVoices) {
  ASSERT_NE(audio, nullptr);
  const eng::AudioClip* loop = Clip("sounds/loop.wav");
  audio->Play(*loop, true, 0.1f, false);
  ASSERT_TRUE(WaitFor([&] { return audio->sounding() == 1; })) << "decoded";
  std::vector<int> ids;
  for (int i = 1; i < eng::Mixer::kMaxVoices; ++i)
    ids.push_back(audio->Play(*loop, true, 0.1f, false));
  for (int id : ids) EXPECT_TRUE(id > 0 && audio->IsPlaying(id));
  EXPECT_EQ(audio->sounding(), eng::Mixer::kMaxVoices);
  EXPECT_EQ(audio->Play(*loop, true, 0.1f, false), -1) << "one past the mixer's voices";
  // A voice stopped is free once it has faded out.
  audio->Stop(ids.back());
  EXPECT_TRUE(WaitFor([&] { return audio->Play(*loop, true, 0.1f, false) > 0; }));
}

// A sound that cannot be read, or holds nothing to play (a tune cut to its header), is
// silent and said once, naming its file, as an effect and as a tune alike.
class SdlAudioBadFileTest : public SdlAudioTest,
                            public ::testing::WithParamInterface<std::pair<const char*, bool>> {};

TEST_P(SdlAudioBadFileTest, IsSilentAndReportedOnce) {
  ASSERT_NE(audio, nullptr);
  const auto [what, music] = GetParam();
  std::string bytes = "RIFF but nothing after it";
  if (what == std::string("header_only")) {
    // A tune of the game cut to its first 44 bytes: a data chunk that holds none of them.
    std::ifstream in(std::string(EVC_SOURCE_DIR) + "/fuzz/reproducers/sound/wav-header-only.wav",
                     std::ios::binary);
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    ASSERT_EQ(bytes.size(), 44u);
  }
  world.Write("sounds/bad.wav", bytes);
  const eng::AudioClip* bad = Clip("sounds/bad.wav");
  for (int i = 0; i < 3; ++i) {
    // An effect's first play waits for the decoding, which fails: it ends without a sound.
    int id = audio->Play(*bad, false, 1, music);
    if (id > 0) {
      EXPECT_TRUE(WaitFor([&] { return !audio->IsPlaying(id); }));
    }
  }
  EXPECT_EQ(audio->Play(*bad, true, 1, music), -1);
  EXPECT_EQ(audio->sounding(), 0);
  size_t reported = 0;
  for (const auto& line : log.Lines())
    reported +=
        line.rfind("error: cannot load", 0) == 0 && line.find("bad.wav") != std::string::npos;
  EXPECT_EQ(reported, 1u);
  // The mixer itself is fine.
  EXPECT_GT(audio->Play(*Clip("sounds/pop.wav"), false, 1, false), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Files, SdlAudioBadFileTest,
    ::testing::Values(std::pair{"unreadable", false}, std::pair{"unreadable", true},
                      std::pair{"header_only", false}, std::pair{"header_only", true}),
    [](const auto& info) {
      return std::string(info.param.first) + (info.param.second ? "_tune" : "_effect");
    });

TEST_F(SdlAudioTest, ASoundStillBeingDecodedKeepsWhatItWasToldMeanwhile) {
  ASSERT_NE(audio, nullptr);
  // Played for the first time: counted as playing before its decoding is done.
  const eng::AudioClip* loop = Clip("sounds/loop.wav");
  int stopped = audio->Play(*loop, true, 1, false);
  int quiet = audio->Play(*loop, true, 1, false);
  int once = audio->Play(*loop, true, 1, false);
  EXPECT_TRUE(audio->IsPlaying(stopped));
  audio->Stop(stopped);
  audio->SetVolume(quiet, 0.25f);
  audio->SetLooping(once, false);
  EXPECT_FALSE(audio->IsPlaying(stopped));
  EXPECT_TRUE(WaitFor([&] { return audio->sounding() == 2; })) << "the stopped one never starts";
  EXPECT_TRUE(audio->IsPlaying(quiet));
  EXPECT_FLOAT_EQ(audio->MixerVolume(quiet), 0.25f);
  EXPECT_FLOAT_EQ(audio->MixerVolume(stopped), 0.0f);
  // The one switched to a single pass before it started ends; the loop goes on.
  EXPECT_TRUE(WaitFor([&] { return !audio->IsPlaying(once); }));
  EXPECT_TRUE(audio->IsPlaying(quiet));
  audio->Stop(quiet);
}

TEST_F(SdlAudioTest, ASoundLetGoWhileIdlePlaysAgainWhenAskedFor) {
  ASSERT_NE(audio, nullptr);
  audio->SetKeepIdleMs(20);
  const eng::AudioClip* pop = Clip("sounds/pop.wav");
  const eng::AudioClip* loop = Clip("sounds/loop.wav");
  int looping = audio->Play(*loop, true, 1, false);
  int once = audio->Play(*pop, false, 1, false);
  EXPECT_TRUE(WaitFor([&] { return !audio->IsPlaying(once); }));
  SDL_Delay(60);
  audio->Update(0.06f);  // the idle pop goes, the loop in use stays
  EXPECT_TRUE(audio->IsPlaying(looping));
  for (int round = 0; round < 2; ++round) {
    int again = audio->Play(*pop, false, 1, false);
    EXPECT_TRUE(audio->IsPlaying(again));
    EXPECT_TRUE(WaitFor([&] { return audio->sounding() == 2; })) << "round " << round;
    EXPECT_TRUE(WaitFor([&] { return !audio->IsPlaying(again); })) << "round " << round;
    SDL_Delay(60);
    audio->Update(0.06f);
  }
  EXPECT_TRUE(audio->IsPlaying(looping));
  audio->Stop(looping);
}

TEST_F(SdlAudioTest, MusicPlaysFromItsFileAtOnceLoopsAndANewTuneEndsTheOneBefore) {
  ASSERT_NE(audio, nullptr);
  world.WriteWav("music/a.wav", 0.1f, 22050);
  world.WriteWav("music/b.wav", 0.1f, 22050);
  int a = audio->Play(*Clip("music/a.wav"), true, 0.5f, true);
  ASSERT_GT(a, 0);
  EXPECT_EQ(audio->sounding(), 1) << "read as it plays: nothing to wait for";
  SDL_Delay(250);
  audio->Update(0.25f);
  EXPECT_TRUE(audio->IsPlaying(a)) << "round again past its length";
  int b = audio->Play(*Clip("music/b.wav"), true, 1, true);
  EXPECT_FALSE(audio->IsPlaying(a));
  EXPECT_TRUE(audio->IsPlaying(b));
  EXPECT_EQ(audio->sounding(), 1);
  audio->SetLooping(b, false);
  EXPECT_TRUE(WaitFor([&] { return !audio->IsPlaying(b); }));
  EXPECT_EQ(audio->sounding(), 0);
}

TEST_F(SdlAudioTest, MuteSilencesTheDeviceNotTheGamesSettings) {
  audio.reset();
  std::string error;
  auto muted = eng::SdlAudio::Open(true, std::make_shared<eng::AssetErrors>(&log), error);
  ASSERT_NE(muted, nullptr) << error;
  EXPECT_EQ(muted->master(), 0.0f);
  // Sounds still run their course, so the game behaves as it would with sound.
  int id = muted->Play(*Clip("sounds/pop.wav"), false, 1, false);
  EXPECT_TRUE(muted->IsPlaying(id));
  EXPECT_FALSE(world.engine().prefs.HasKey("Sound"));
}

TEST(SdlPlatformAudioTest, WithoutASoundDeviceTheGameRunsSilentlyAfterOneMessage) {
  setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
  eng::RunOptions options;
  SdlPlatform platform(options, nullptr);
  testing::internal::CaptureStderr();
  auto first = platform.MakeAudio();
  auto second = platform.MakeAudio();
  std::string said = testing::internal::GetCapturedStderr();
  EXPECT_NE(dynamic_cast<eng::HeadlessAudio*>(first.get()), nullptr);
  EXPECT_NE(dynamic_cast<eng::HeadlessAudio*>(second.get()), nullptr);
  EXPECT_NE(said.find("no sound device"), std::string::npos) << said;
  EXPECT_EQ(said.find("no sound device"), said.rfind("no sound device")) << "said once: " << said;
  setenv("SDL_AUDIODRIVER", "dummy", 1);

  // Headless never takes the device, even when there is one.
  options.headless = true;
  SdlPlatform headless(options, nullptr);
  EXPECT_NE(dynamic_cast<eng::HeadlessAudio*>(headless.MakeAudio().get()), nullptr);
  EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u);
}

}  // namespace

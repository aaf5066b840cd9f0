// The work a frame is spared: sprites' pictures made ahead on raster threads and ready when
// first drawn, rasters let go once no scene in memory shows them, and a frame drawn again
// only where it changed (and not at all when nothing did), looking the same as one drawn whole.
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/draw_list.h"
#include "platform/sdl/asset_errors.h"
#include "platform/sdl/draw_list_renderer.h"
#include "platform/sdl/show_gate.h"
#include "platform/sdl/software_painter.h"
#include "platform/sdl/sprite_textures.h"
#include "platform/sdl/text_textures.h"
#include "platform/sdl/viewport.h"
#include "tests/engine/bare_engine.h"

namespace {

using eng::DrawItem;
using eng::DrawList;
using eng::SpriteTextures;
using eng::Vec2;

std::string Svg(int w, int h, const std::string& fill, float opacity = 1) {
  return "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + std::to_string(w) + "\" height=\"" +
         std::to_string(h) + "\"><rect width=\"" + std::to_string(w) + "\" height=\"" +
         std::to_string(h) + "\" fill=\"" + fill + "\" fill-opacity=\"" + std::to_string(opacity) +
         "\"/></svg>";
}

/// `count` see-through sprites of 2048 x 1024, 8 MB each at 32 bits.
std::vector<const eng::Sprite*> BigPictures(evc_test::BareEngine& world, int count) {
  std::vector<const eng::Sprite*> big;
  for (int i = 0; i < count; ++i) {
    std::string path = "s/big" + std::to_string(i) + ".svg";
    world.Write(path, Svg(2048, 1024, "#08f", 0.5f));
    big.push_back(world.engine().resources.LoadSprite(path));
  }
  return big;
}

/// A picture in memory drawn by our compositor, each frame whole at once however long it
/// takes (the pixels are read straight after).
class Target {
 public:
  explicit Target(Vec2 size)
      : surface_(Make(size)), painter_([this] { return surface_; }, nullptr, 1) {
    painter_.SetWorkBudget(std::numeric_limits<long>::max());
  }
  ~Target() { SDL_FreeSurface(surface_); }
  Target(const Target&) = delete;
  Target& operator=(const Target&) = delete;

  /// A new picture of another size, as a resized window gives.
  void Resize(Vec2 size) {
    SDL_FreeSurface(surface_);
    surface_ = Make(size);
  }

  eng::SoftwarePainter& painter() { return painter_; }
  SDL_Surface* surface() { return surface_; }
  Uint32& At(int x, int y) {
    return static_cast<Uint32*>(surface_->pixels)[y * (surface_->pitch / 4) + x];
  }
  bool SameAs(const Target& o) const {
    for (int y = 0; y < surface_->h; ++y)
      if (std::memcmp(static_cast<const char*>(surface_->pixels) + y * surface_->pitch,
                      static_cast<const char*>(o.surface_->pixels) + y * o.surface_->pitch,
                      static_cast<size_t>(surface_->w) * 4) != 0)
        return false;
    return true;
  }

 private:
  static SDL_Surface* Make(Vec2 size) {
    return SDL_CreateRGBSurfaceWithFormat(0, static_cast<int>(size.x), static_cast<int>(size.y),
                                          32, SDL_PIXELFORMAT_ARGB8888);
  }
  SDL_Surface* surface_;
  eng::SoftwarePainter painter_;
};

class RasterAheadTest : public ::testing::Test {
 protected:
  RasterAheadTest() : target({64, 64}), errors(&world.log()), sprites(target.painter(), errors, 2) {
    for (const char* name : {"a", "b", "c"})
      world.Write(std::string("s/") + name + ".svg", Svg(64, 32, "#f80"));
  }
  const eng::Sprite* Load(const std::string& name) {
    return world.engine().resources.LoadSprite("s/" + name + ".svg");
  }
  /// One frame that draws `drawn` at their natural size; whether every one had a picture.
  bool Frame(const std::vector<const eng::Sprite*>& drawn) {
    sprites.Collect();
    bool all = true;
    for (const eng::Sprite* s : drawn) all &= sprites.Get(*s, s->pixelSize).picture != nullptr;
    sprites.EndFrame();
    return all;
  }

  evc_test::BareEngine world;
  Target target;
  eng::AssetErrors errors;
  SpriteTextures sprites;
};

TEST_F(RasterAheadTest, APictureAnnouncedAheadIsReadyAtItsFirstDraw) {
  const eng::Sprite *a = Load("a"), *b = Load("b");
  sprites.Prefetch({a, b}, 1, true);
  sprites.WaitAll();
  int made = sprites.rasterisations();
  EXPECT_EQ(made, 2);
  sprites.TakeMainSeconds();
  auto found = sprites.Get(*a, a->pixelSize);
  ASSERT_NE(found.picture, nullptr);
  EXPECT_FALSE(found.placeholder);
  EXPECT_EQ(found.picture->w(), 64);
  EXPECT_FALSE(sprites.incomplete());
  // Nothing was rasterised for the draw itself.
  EXPECT_EQ(sprites.rasterisations(), made);
  EXPECT_EQ(sprites.TakeMainSeconds(), 0.0);
}

TEST_F(RasterAheadTest, ASpriteNobodyAnnouncedIsMadeInTheBackgroundAndDrawnOnceReady) {
  const eng::Sprite* c = Load("c");
  auto first = sprites.Get(*c, {64, 32});
  EXPECT_EQ(first.picture, nullptr);  // the frame goes on without it
  EXPECT_TRUE(sprites.incomplete());
  sprites.WaitAll();
  auto later = sprites.Get(*c, {64, 32});
  ASSERT_NE(later.picture, nullptr);
  EXPECT_FALSE(later.placeholder);
  // Drawn twice the size, the picture it has stands in while a sharper one is made.
  auto bigger = sprites.Get(*c, {128, 64});
  EXPECT_EQ(bigger.picture, later.picture);
  sprites.WaitAll();
  EXPECT_EQ(sprites.Get(*c, {128, 64}).picture->w(), 128);
}

TEST_F(RasterAheadTest, RastersOfAScenesLeftBehindAreLetGoOnceTheNextSceneIsDrawn) {
  const eng::Sprite *a = Load("a"), *b = Load("b"), *c = Load("c");
  const size_t one = size_t{64} * 32 * 4;
  // The first scene shows a and c.
  sprites.Prefetch({a, c}, 1, true);
  sprites.WaitAll();
  ASSERT_TRUE(Frame({a, c}));
  EXPECT_EQ(sprites.bytes(), 2 * one);
  EXPECT_FALSE(sprites.TakeReleased());
  // The next scene shows b, and its first frame still draws c (an object that outlived the
  // scene); a is neither drawn nor shown by any scene in memory, and goes with that frame.
  sprites.Prefetch({b}, 1, true);
  sprites.WaitAll();
  EXPECT_TRUE(Frame({c}));
  EXPECT_EQ(sprites.bytes(), 2 * one);  // b and c
  EXPECT_TRUE(sprites.TakeReleased());
  EXPECT_FALSE(sprites.TakeReleased());  // said once
  // c, no longer drawn, goes the slow way; b stays, though never drawn: its scene can show
  // it any time.
  for (int frame = 0; frame < 100; ++frame) Frame({});
  EXPECT_EQ(sprites.bytes(), one);
  int made = sprites.rasterisations();
  EXPECT_TRUE(Frame({b}));
  EXPECT_EQ(sprites.rasterisations(), made);
  EXPECT_FALSE(Frame({a}));  // made again, in the background
}

TEST_F(RasterAheadTest, PicturesNotBegunOfAScenesLeftBehindAreNotMadeAndAreMadeWhenShownAgain) {
  const eng::Sprite *a = Load("a"), *b = Load("b"), *c = Load("c");
  // The raster threads fall behind (a busy processor): the first scene's pictures, announced
  // and one of them drawn, are not begun before the next scene is shown.
  sprites.HoldBack(true);
  sprites.Prefetch({a, b}, 1, true);
  EXPECT_FALSE(Frame({a}));
  sprites.Prefetch({c}, 1, true);
  EXPECT_FALSE(Frame({c}));
  sprites.HoldBack(false);
  sprites.WaitAll();
  EXPECT_EQ(sprites.Ready(*a, a->pixelSize), nullptr);
  EXPECT_EQ(sprites.Ready(*b, b->pixelSize), nullptr);
  EXPECT_NE(sprites.Ready(*c, c->pixelSize), nullptr);
  EXPECT_EQ(sprites.rasterisations(), 1);
  // Shown again, a picture not made is asked for again.
  EXPECT_FALSE(Frame({a, c}));
  sprites.WaitAll();
  EXPECT_TRUE(Frame({a, c}));
  EXPECT_EQ(sprites.rasterisations(), 2);
}

TEST_F(RasterAheadTest, ARasterThreadThatFellBehindMakesPastTheBudgetOnlyWhatTheLastFrameShows) {
  // Six see-through pictures of 8 MB, each drawn in one frame only (a sprite growing through
  // sizes, the frames of an animation), none announced ahead; three fill the budget.
  std::vector<const eng::Sprite*> big = BigPictures(world, 6);
  sprites.HoldBack(true);
  for (const eng::Sprite* s : big) {
    sprites.Collect();
    EXPECT_EQ(sprites.Get(*s, {2048, 1024}).picture, nullptr);
    sprites.EndFrame();
  }
  // The threads catch up while the main thread is held up (no frame trims the rasters).
  sprites.HoldBack(false);
  sprites.WaitAll();
  size_t made = 0;
  for (const eng::Sprite* s : big)
    if (auto p = sprites.Ready(*s, {2048, 1024})) made += p->bytes();
  EXPECT_LE(made, SpriteTextures::kBudgetBytes);
  EXPECT_NE(sprites.Ready(*big.back(), {2048, 1024}), nullptr)
      << "the picture the last frame waits for is made, budget or not";
}

TEST(RasterBudgetTest, RastersStayWithinTheirBudgetAndNeverLoseWhatTheFrameDrew) {
  evc_test::BareEngine world;
  Target target({64, 64});
  eng::AssetErrors errors(&world.log());
  SpriteTextures sprites(target.painter(), errors, 2);
  // Six see-through pictures of 8 MB, more than the budget holds.
  std::vector<const eng::Sprite*> big = BigPictures(world, 6);
  // Made ahead, only as many as the budget holds are made: the others wait for room.
  sprites.Prefetch(big, 1, true);
  for (int frame = 0; frame < 3; ++frame) {
    sprites.WaitAll();
    sprites.EndFrame();
    EXPECT_LE(sprites.bytes(), SpriteTextures::kBudgetBytes) << "frame " << frame;
  }
  int ready = 0;
  for (const eng::Sprite* s : big) ready += sprites.Ready(*s, {2048, 1024}) != nullptr;
  EXPECT_EQ(ready, 3);
  // The last one is drawn: the frame does not wait for room in the budget.
  sprites.Collect();
  sprites.Get(*big[5], {2048, 1024});
  sprites.WaitForFrame();
  for (int frame = 0; frame < 3; ++frame) {
    sprites.Collect();
    ASSERT_NE(sprites.Get(*big[5], {2048, 1024}).picture, nullptr) << "frame " << frame;
    sprites.EndFrame();
    EXPECT_LE(sprites.bytes(), SpriteTextures::kBudgetBytes) << "frame " << frame;
  }
  EXPECT_NE(sprites.Get(*big[5], {2048, 1024}).picture, nullptr);
}

TEST(RasterBudgetTest, TheComingScenesArtOutlastsArtAnnouncedEarlierAndBigPicturesBeginOneByOne) {
  evc_test::BareEngine world;
  Target target({64, 64});
  eng::AssetErrors errors(&world.log());
  SpriteTextures sprites(target.painter(), errors, 4);
  // See-through pictures of 8 MB: three fill the budget.
  auto big = [&](int i) {
    std::string path = "s/big" + std::to_string(i) + ".svg";
    world.Write(path, Svg(2048, 1024, "#08f", 0.5f));
    return world.engine().resources.LoadSprite(path);
  };
  std::vector<const eng::Sprite*> scene{big(0), big(1), big(2)};
  const eng::Sprite* next = big(3);
  auto kept = [&](const eng::Sprite* s) {
    int made = sprites.rasterisations();
    bool ready = sprites.Get(*s, {2048, 1024}).picture != nullptr;
    return ready && sprites.rasterisations() == made;
  };
  sprites.Prefetch(scene, 1, true);
  sprites.WaitAll();
  for (const eng::Sprite* s : scene) ASSERT_TRUE(kept(s));
  sprites.EndFrame();
  // A few frames on, the loading bar announces the next scene's picture: it is newer news
  // than what the scene drew, and over the budget one of those goes instead.
  for (int frame = 0; frame < 3; ++frame) sprites.EndFrame();
  // It waits for room: not yet, as what was drawn a moment ago may be an animation's frame
  // about to come round again; once the scene's art has not been drawn for a while.
  sprites.Prefetch({next}, 1, false);
  for (int frame = 0; frame < 3; ++frame) {
    sprites.WaitAll();
    sprites.EndFrame();
  }
  EXPECT_EQ(sprites.Ready(*next, {2048, 1024}), nullptr);
  for (uint64_t frame = 0; frame < SpriteTextures::kRecentFrames; ++frame) {
    sprites.WaitAll();
    sprites.EndFrame();
  }
  EXPECT_LE(sprites.bytes(), SpriteTextures::kBudgetBytes);
  EXPECT_TRUE(kept(next)) << "the picture just made for the coming scene was let go first";
  // Four threads, yet never two of these pictures begun at once.
  EXPECT_EQ(sprites.rasterisations(), 4);
  EXPECT_GT(sprites.begunPeak(), 0u);
  EXPECT_LE(sprites.begunPeak(), SpriteTextures::kBegunBytes);
}

/// Pictures made on one raster thread, as on a device with one or two processors.
class OneRasterThreadTest : public ::testing::Test {
 protected:
  OneRasterThreadTest() : target({64, 64}), errors(&world.log()), sprites(target.painter(), errors, 1) {}

  evc_test::BareEngine world;
  Target target;
  eng::AssetErrors errors;
  SpriteTextures sprites;
};

TEST_F(OneRasterThreadTest, APictureAFrameWaitsForMakesRoomBeforeItBeginsNotAfter) {
  // See-through pictures of 8 MB: three fill the budget.
  std::vector<const eng::Sprite*> big = BigPictures(world, 5);
  const size_t one = size_t{2048} * 1024 * 4;
  auto frame = [&](std::vector<const eng::Sprite*> drawn) {
    sprites.Collect();
    for (const eng::Sprite* s : drawn) sprites.Get(*s, {2048, 1024});
    sprites.EndFrame();
  };
  sprites.Prefetch({big[0], big[1], big[2]}, 1, true);
  sprites.WaitAll();
  frame({big[0], big[1], big[2]});
  frame({});
  ASSERT_EQ(sprites.bytes(), 3 * one);
  // A frame asks for a fourth: one not drawn lately goes before the new one begins, so the
  // pictures never take more than the budget, not even until the next frame.
  sprites.HoldBack(true);
  sprites.Collect();
  EXPECT_EQ(sprites.Get(*big[3], {2048, 1024}).picture, nullptr);
  EXPECT_LE(sprites.bytes() + one, SpriteTextures::kBudgetBytes);
  sprites.HoldBack(false);
  sprites.WaitForFrame();
  sprites.EndFrame();
  EXPECT_LE(sprites.bytes(), SpriteTextures::kBudgetBytes);
  // What the last frame drew is never let go for it: then the picture is made past the budget.
  frame({big[0], big[1], big[2], big[3]});
  sprites.WaitAll();
  frame({big[0], big[1], big[2], big[3]});
  sprites.Collect();
  EXPECT_EQ(sprites.Get(*big[4], {2048, 1024}).picture, nullptr);
  sprites.WaitForFrame();
  for (int i = 0; i < 5; ++i) EXPECT_NE(sprites.Ready(*big[i], {2048, 1024}), nullptr) << i;
}

TEST(RasterBandsTest, BigPicturesAreMadeInBandsOfBoundedMemoryOnAnyNumberOfThreads) {
  struct Case {
    int w, h, threads;
  };
  const Case cases[] = {{1920, 1080, 1}, {1920, 1080, 2}, {1920, 1080, 4}, {3840, 2160, 1},
                        {2048, 1024, 0}, {1024, 512, 1},  {4096, 200, 1},  {511, 512, 4}};
  for (const Case& c : cases) {
    int bands = SpriteTextures::BandsFor(c.w, c.h, c.threads);
    SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h) + " on " +
                 std::to_string(c.threads) + " threads: " + std::to_string(bands) + " bands");
    ASSERT_GE(bands, 1);
    if (static_cast<long>(c.w) * c.h < SpriteTextures::kBandPixels) {
      EXPECT_EQ(bands, 1) << "a small picture is drawn whole";
      continue;
    }
    // The rasteriser's copy of a band (at 32 bits) stays small, unless the band is as thin
    // as bands go.
    int rows = (c.h + bands - 1) / bands;
    if (rows > SpriteTextures::kMinBandRows) {
      EXPECT_LE(size_t{4} * c.w * rows, SpriteTextures::kBandBytes);
    }
    EXPECT_GE(rows, std::min(c.h, SpriteTextures::kMinBandRows));
    // Several threads share a big picture's bands.
    if (c.threads > 1 && c.h >= 2 * c.threads * SpriteTextures::kMinBandRows) {
      EXPECT_GE(bands, 2 * c.threads);
    }
  }
}

TEST_F(OneRasterThreadTest, APictureBegunInBandsIsFinishedBeforeTheNextBegins) {
  // An opaque background, made at 16 bits in one go (never made again at 32).
  world.Write("s/background.svg", Svg(2048, 1024, "#08f"));
  const eng::Sprite* big = world.engine().resources.LoadSprite("s/background.svg");
  const Vec2 size{2048, 1024};
  ASSERT_GT(SpriteTextures::BandsFor(2048, 1024, 1), 1);
  std::vector<const eng::Sprite*> small;
  for (int i = 0; i < 32; ++i) {
    std::string path = "s/small" + std::to_string(i) + ".svg";
    world.Write(path, Svg(64, 32, "#f80"));
    small.push_back(world.engine().resources.LoadSprite(path));
  }
  sprites.Prefetch({big}, 1, true);
  while (sprites.begunPeak() == 0) std::this_thread::yield();
  // Once it has begun, frames keep asking for small pictures, each coming to the front of the
  // queue; yet the bands of the picture begun go first (it holds its memory till it is whole).
  for (size_t i = 0; !sprites.Ready(*big, size); ++i) {
    sprites.Collect();
    const eng::Sprite* s = small[i % small.size()];
    sprites.Get(*s, s->pixelSize);
  }
  sprites.WaitAll();
  EXPECT_EQ(sprites.begunPeak(), target.painter().BlankBytes(2048, 1024, true))
      << "a picture began between two bands";
}

TEST(TextBudgetTest, ACounterDrawnAnewEveryFrameKeepsTextPicturesWithinTheirBudget) {
  evc_test::BareEngine world;
  Target target({64, 64});
  eng::AssetErrors errors(&world.log());
  eng::TextTextures texts(target.painter(), errors, {"/usr/share/fonts/truetype/dejavu"});
  // A loading bar's big percent: a new text every frame.
  size_t most = 0;
  for (int frame = 0; frame < 100; ++frame) {
    std::string percent = std::string("%").append(std::to_string(frame));
    ASSERT_NE(texts.Get(percent, 200, true, 0, 1).picture, nullptr);
    ASSERT_NE(texts.Get("Yükleniyor", 60, false, 0, 1).picture, nullptr);
    texts.EndFrame();
    most = std::max(most, texts.bytes());
  }
  EXPECT_LE(most, eng::TextTextures::kBudgetBytes);
  // What the last frame drew is still there: drawn again, it is not rendered again.
  int renders = texts.renders();
  texts.Get("%99", 200, true, 0, 1);
  texts.Get("Yükleniyor", 60, false, 0, 1);
  EXPECT_EQ(texts.renders(), renders);
}

/// Keeps the pixels of every text picture made, to compare them.
class KeepingPainter : public eng::Painter {
 public:
  struct Kept : eng::Picture {
    Kept(int w, int h) : Picture(w, h) {}
    std::vector<Uint32> pixels;
  };
  SDL_Point OutputSize() override { return {64, 64}; }
  std::shared_ptr<eng::Picture> Upload(SDL_Surface* surface, bool) override {
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
    if (!argb) return nullptr;
    auto kept = std::make_shared<Kept>(argb->w, argb->h);
    for (int y = 0; y < argb->h; ++y) {
      auto* row = reinterpret_cast<const Uint32*>(static_cast<const char*>(argb->pixels) +
                                                  y * argb->pitch);
      kept->pixels.insert(kept->pixels.end(), row, row + argb->w);
    }
    SDL_FreeSurface(argb);
    return kept;
  }
  void Begin(const eng::Viewport&, eng::Color) override {}
  void Draw(const std::shared_ptr<eng::Picture>&, const eng::Quad&) override {}
  void Fill(const eng::Quad&) override {}
  void End() override {}
  void Show() override {}
  bool keepsFrame() const override { return true; }
  bool Read(SDL_Surface*, std::string&) override { return false; }
};

const char* const kDejaVu = "/usr/share/fonts/truetype/dejavu";

std::vector<Uint32> PixelsOf(const eng::TextTextures::Found& found) {
  auto* kept = dynamic_cast<KeepingPainter::Kept*>(found.picture.get());
  return kept ? kept->pixels : std::vector<Uint32>{};
}

TEST(TextFontsTest, TextsOfManySizesInTurnComeOutAsEachAlone) {
  struct Case {
    const char* text;
    int pixels;
    bool bold;
    int align;
  };
  // More sizes than stay open, each twice, so that closed sizes are opened again.
  std::vector<Case> cases = {{"5 + 8 = ?", 110, true, 1}, {"1 / 2", 36, true, 1},
                             {"Büyükler için", 60, true, 1}, {"Şişe çöp\nsu", 24, false, 0},
                             {"12", 84, true, 2}};
  for (int pixels = 20; cases.size() < eng::TextTextures::kOpenFonts + 4; pixels += 3)
    cases.push_back({"İğne ışık", pixels, pixels % 2 == 0, 1});
  KeepingPainter painter;
  eng::Log log;
  log.KeepLines(true);
  eng::AssetErrors errors(&log);
  std::vector<std::vector<Uint32>> alone;
  for (const Case& c : cases) {
    eng::TextTextures texts(painter, errors, {kDejaVu});
    alone.push_back(PixelsOf(texts.Get(c.text, c.pixels, c.bold, 0, c.align)));
    ASSERT_FALSE(alone.back().empty()) << c.text;
  }
  eng::TextTextures texts(painter, errors, {kDejaVu});
  for (int round = 0; round < 2; ++round) {
    for (size_t i = 0; i < cases.size(); ++i) {
      const Case& c = cases[i];
      // Another text of the same size first, lines aligned otherwise, so the size's font has
      // drawn glyphs and been set differently before.
      texts.Get(std::string(c.text) + "\nve", c.pixels, c.bold, 0, (c.align + 1) % 3);
      EXPECT_EQ(PixelsOf(texts.Get(c.text, c.pixels, c.bold, 0, c.align)), alone[i])
          << c.text << " at " << c.pixels << " in round " << round;
      EXPECT_LE(texts.openFonts(), eng::TextTextures::kOpenFonts);
    }
    // Texts unused for long are dropped, their fonts kept: the next round makes them again.
    for (uint64_t frame = 0; frame <= 2 * eng::TextTextures::kKeepFrames; ++frame)
      texts.EndFrame();
    EXPECT_EQ(texts.cached(), 0u);
  }
  EXPECT_GT(texts.fontsOpened(), static_cast<int>(cases.size())) << "no size was closed";
  EXPECT_EQ(texts.renders(), static_cast<int>(cases.size()) * 4);
  EXPECT_TRUE(log.Lines().empty());
}

TEST(TextFontsTest, AFontFileThatIsNoFontIsReportedOnceAndTheOtherWeightStandsIn) {
  std::string folder = ::testing::TempDir() + "/evc_broken_font";
  std::filesystem::create_directories(folder);
  std::ofstream(folder + "/DejaVuSans-Bold.ttf") << "not a font at all";
  KeepingPainter painter;
  eng::Log log;
  log.KeepLines(true);
  eng::AssetErrors errors(&log);
  {
    eng::TextTextures texts(painter, errors, {folder, kDejaVu});
    for (int frame = 0; frame < 3; ++frame) {
      for (int pixels : {20, 40, 84})
        EXPECT_NE(texts.Get("Oyna " + std::to_string(frame), pixels, true, 0, 1).picture,
                  nullptr)
            << pixels;
      texts.EndFrame();
    }
  }
  size_t fontErrors = 0;
  for (const auto& line : log.Lines())
    fontErrors += line.find("cannot open font") != std::string::npos ? 1 : 0;
  EXPECT_EQ(fontErrors, 1u);
  std::filesystem::remove_all(folder);
}

// --- a frame lacking a picture on its way waits ---

TEST(ShowGateTest, AFrameLackingAPictureIsHeldBackBrieflyAndNeverForLong) {
  using eng::ShowGate;
  // Each frame: d drawn whole, l drawn lacking a picture, u drawn but left unfinished (over
  // its time), . not drawn (nothing changed). What is shown: S shown, - not.
  struct Case {
    const char* what;
    std::string frames, shown;
  };
  const std::string lacking(ShowGate::kHoldFrames + 3, 'l');
  std::string heldThenShown(ShowGate::kHoldFrames, '-');
  heldThenShown.append("SSS");
  const Case cases[] = {
      {"whole frames go on screen as drawn; unchanged ones are not shown again", "dd.d..",
       "SS-S--"},
      {"a new scene waits for its background, then shows whole", "dlll.d", "S----S"},
      {"the picture arriving while nothing else changes ends the hold", "dl..d", "S---S"},
      {"a picture that never comes is waited for a few frames only", "d" + lacking,
       "S" + heldThenShown},
      {"a frame drawn over a few frames shows once whole", "duuud", "S---S"},
      {"a frame left unfinished waits for its pictures once whole", "dulld", "S---S"},
      {"a frame left unfinished is never shown, even in the rest after a long hold",
       "d" + lacking + "uud", "S" + heldThenShown + "--S"},
  };
  for (const Case& c : cases) {
    ShowGate gate;
    std::string shown;
    for (char f : c.frames) shown += gate.Frame(f != '.', f == 'l', f == 'u') ? 'S' : '-';
    EXPECT_EQ(shown, c.shown) << c.what;
  }

  // After a hold that ran its length, frames come as drawn for a while: a picture made again
  // and again cannot slow the game to one frame in a few.
  ShowGate gate;
  for (int i = 0; i <= ShowGate::kHoldFrames; ++i) gate.Frame(true, true);
  int shown = 0;
  for (int i = 0; i < ShowGate::kRestFrames - 1; ++i) shown += gate.Frame(true, true);
  EXPECT_EQ(shown, ShowGate::kRestFrames - 1);
  EXPECT_FALSE(gate.Frame(true, true)) << "rested, it holds again";
}

// --- big opaque pictures at 16 bits ---

/// A picture of one colour, straight alpha; `hole` leaves one texel see-through.
std::shared_ptr<eng::Picture> Plain(eng::Painter& painter, int w, int h, Uint32 argb,
                                    bool hole = false) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_FillRect(s, nullptr, argb);
  if (hole) static_cast<Uint32*>(s->pixels)[0] = 0;
  auto picture = painter.Upload(s, true);
  SDL_FreeSurface(s);
  return picture;
}

TEST(CompactPictureTest, ABigOpaquePictureTakesHalfTheMemoryAndDrawsItsColourInEveryWay) {
  Target target({512, 256});
  eng::SoftwarePainter& painter = target.painter();
  // A colour 16 bits cannot hold exactly.
  const int r = 0x3a, g = 0x7b, b = 0xd5;
  auto big = Plain(painter, 1024, 512, 0xff000000u | r << 16 | g << 8 | b);
  ASSERT_TRUE(big && big->opaque());
  EXPECT_EQ(big->bytes(), size_t{1024} * 512 * 2);
  // Small ones, and big ones with a see-through texel, stay exact at 32 bits.
  EXPECT_EQ(Plain(painter, 100, 100, 0xff3a7bd5u)->bytes(), size_t{100} * 100 * 4);
  auto holed = Plain(painter, 1024, 512, 0xff3a7bd5u, true);
  EXPECT_FALSE(holed->opaque());
  EXPECT_EQ(holed->bytes(), size_t{1024} * 512 * 4);

  struct Way {
    const char* what;
    eng::Quad quad;
    float tint;  ///< what the colour is multiplied by
  };
  auto quad = [](SDL_Rect src, float degrees, eng::Color tint) {
    eng::Quad q;
    q.src = src;
    q.dest = {-64, -64, 640, 384};  // over the whole output, turned or not
    q.degrees = degrees;
    q.pivot = {256, 128};
    q.tint = tint;
    return q;
  };
  // Part of the picture over the whole output, `w` pixels wide.
  auto part = [](float w) {
    eng::Quad q;
    q.src = {100, 50, 512, 256};
    q.dest = {0, 0, w, 256};
    return q;
  };
  const Way ways[] = {
      {"one to one", part(512), 1},
      {"a hair off one to one", part(512.004f), 1},
      {"scaled", quad({0, 0, 1024, 512}, 0, {1, 1, 1, 1}), 1},
      {"tinted", quad({0, 0, 1024, 512}, 0, {0.5f, 0.5f, 0.5f, 1}), 0.5f},
      {"turned", quad({0, 0, 1024, 512}, 10, {1, 1, 1, 1}), 1},
  };
  eng::Viewport view = eng::Viewport::Fit({512, 256}, {512, 256});
  for (const Way& way : ways) {
    painter.Begin(view, {0, 0, 0, 1});
    painter.Draw(big, way.quad);
    painter.End();
    // Every pixel within a step of 16 bits of the colour, and on average very near it.
    double sum[3] = {0, 0, 0};
    int worst = 0, n = 0;
    for (int y = 64; y < 192; ++y)
      for (int x = 128; x < 384; ++x, ++n) {
        Uint32 p = target.At(x, y);
        int got[3] = {static_cast<int>(p >> 16 & 255), static_cast<int>(p >> 8 & 255),
                      static_cast<int>(p & 255)};
        int want[3] = {r, g, b};
        for (int c = 0; c < 3; ++c) {
          double expected = want[c] * way.tint;
          sum[c] += got[c] - expected;
          worst = std::max(worst, static_cast<int>(std::abs(got[c] - expected) + 0.5));
        }
      }
    EXPECT_LE(worst, 9) << way.what;
    for (double s : sum) EXPECT_LE(std::abs(s / n), 2.0) << way.what;
  }
}

TEST(CompactPictureTest, ArtOpaqueBeforeIsMadeAtSixteenBitsAndArtThatIsNoLongerComesOutRight) {
  evc_test::BareEngine world;
  Target target({64, 64});
  eng::AssetErrors errors(&world.log());
  SpriteTextures sprites(target.painter(), errors, 2);
  // Known opaque, a picture takes half the memory from the start, before any row is in.
  EXPECT_EQ(target.painter().MakeBlank(1024, 512, true)->bytes(), size_t{1024} * 512 * 2);
  EXPECT_EQ(target.painter().MakeBlank(1024, 512, false)->bytes(), size_t{1024} * 512 * 4);

  world.Write("s/bg.svg", Svg(1024, 512, "#08f"));
  const eng::Sprite* bg = world.engine().resources.LoadSprite("s/bg.svg");
  auto make = [&](Vec2 drawn) {
    sprites.Collect();
    sprites.Get(*bg, drawn);
    sprites.WaitAll();
    sprites.EndFrame();
    return sprites.Ready(*bg, drawn);
  };
  // Small first: opaque, and too small to be kept at 16 bits.
  auto small = make({362, 181});
  ASSERT_TRUE(small && small->opaque());
  EXPECT_EQ(small->bytes(), size_t{362} * 181 * 4);
  auto whole = make({1024, 512});
  ASSERT_TRUE(whole && whole->opaque());
  EXPECT_EQ(whole->bytes(), size_t{1024} * 512 * 2);
  // The art changes to see-through: the next size, begun at 16 bits, is made again at 32.
  world.Write("s/bg.svg", Svg(1024, 512, "#08f", 0.5f));
  auto glass = make({1448, 724});
  ASSERT_NE(glass, nullptr);
  EXPECT_FALSE(glass->opaque());
  EXPECT_EQ(glass->bytes(), size_t{1448} * 724 * 4);
  for (const auto& line : world.log().Lines())
    EXPECT_EQ(line.rfind("error", 0), std::string::npos) << line;
}

TEST(CompactPictureTest, ABigPictureNeverMadeIsBegunAtSixteenBitsAndComesOutRightEitherWay) {
  evc_test::BareEngine world;
  Target target({64, 64});
  struct Case {
    const char* what;
    float opacity;
    bool opaque;
    size_t bytes;
  };
  const Case cases[] = {
      {"an opaque background", 1, true, size_t{1024} * 768 * 2},
      {"a see-through picture, made again at 32 bits", 0.5f, false, size_t{1024} * 768 * 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    eng::AssetErrors errors(&world.log());
    // Four raster threads: the picture is drawn in bands, so a guess found wrong in one band
    // leaves the bands not yet begun undrawn.
    SpriteTextures sprites(target.painter(), errors, 4);
    std::string file = std::string("s/first_") + (c.opaque ? "opaque" : "glass") + ".svg";
    world.Write(file, Svg(1024, 768, "#08f", c.opacity));
    const eng::Sprite* sprite = world.engine().resources.LoadSprite(file);
    sprites.Get(*sprite, {1024, 768});
    sprites.WaitAll();
    sprites.EndFrame();
    auto picture = sprites.Ready(*sprite, {1024, 768});
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->opaque(), c.opaque);
    EXPECT_EQ(picture->bytes(), c.bytes);
    // Never more begun than the 16-bit picture, or the 32-bit one it had to become.
    EXPECT_EQ(sprites.begunPeak(), c.bytes);
    eng::Viewport view = eng::Viewport::Fit({64, 64}, {64, 64});
    target.painter().Begin(view, {0, 0, 0, 1});
    eng::Quad q;
    q.src = {0, 0, 1024, 768};
    q.dest = {0, 0, 64, 64};
    target.painter().Draw(picture, q);
    target.painter().End();
    // #08f, over black at its opacity.
    Uint32 p = target.At(32, 32);
    EXPECT_NEAR(static_cast<int>(p & 255), 255 * c.opacity, 9);
    EXPECT_NEAR(static_cast<int>(p >> 8 & 255), 0x88 * c.opacity, 9);
    EXPECT_EQ(p >> 16 & 255, 0u);
  }
  for (const auto& line : world.log().Lines())
    EXPECT_EQ(line.rfind("error", 0), std::string::npos) << line;
}

TEST(CoveredPicturesTest, WhatOpaquePicturesHideIsLeftOutAndTheRestLooksAsDrawnAlone) {
  constexpr int kW = 320, kH = 256;
  Target alone({kW, kH}), covered({kW, kH});
  // See-through texels that differ everywhere, so that a texel taken off by one shows.
  SDL_Surface* art = SDL_CreateRGBSurfaceWithFormat(0, 61, 47, 32, SDL_PIXELFORMAT_ARGB8888);
  for (int y = 0; y < art->h; ++y)
    for (int x = 0; x < art->w; ++x)
      static_cast<Uint32*>(art->pixels)[y * (art->pitch / 4) + x] =
          0xb0000000u | static_cast<Uint32>(x * 4) << 16 | static_cast<Uint32>(y * 5) << 8 |
          static_cast<Uint32>((x * 7 + y * 3) & 255);
  struct Under {
    const char* what;
    float degrees;
    bool flip;
  };
  const Under unders[] = {{"scaled", 0, false}, {"turned", 23, false}, {"turned, mirrored", -41, true}};
  // Side by side, over some rows of a band of drawing and all the rows of others.
  const SDL_FRect panels[] = {{0, 10, 150, 200}, {150, 40, 70, 120}};
  eng::Viewport view = eng::Viewport::Fit({kW, kH}, {kW, kH});
  for (const Under& u : unders) {
    eng::Quad under;
    under.src = {0, 0, 61, 47};
    under.dest = {20.3f, 15.7f, 270.5f, 215.2f};
    under.degrees = u.degrees;
    under.pivot = {160, 128};
    under.flip = u.flip;
    for (Target* t : {&alone, &covered}) {
      auto picture = t->painter().Upload(art, false);
      auto panel = Plain(t->painter(), 8, 8, 0xff2040c0u);
      t->painter().Begin(view, {0.1f, 0.5f, 0.2f, 1});
      t->painter().Draw(picture, under);
      if (t == &covered) {
        for (const SDL_FRect& p : panels) {
          eng::Quad q;
          q.src = {0, 0, 8, 8};
          q.dest = p;
          t->painter().Draw(panel, q);
        }
      }
      t->painter().End();
    }
    int wrong = 0;
    for (int y = 0; y < kH; ++y)
      for (int x = 0; x < kW; ++x) {
        bool hidden = false;
        for (const SDL_FRect& p : panels)
          hidden |= x >= p.x && x < p.x + p.w && y >= p.y && y < p.y + p.h;
        wrong += covered.At(x, y) != (hidden ? 0xff2040c0u : alone.At(x, y));
      }
    EXPECT_EQ(wrong, 0) << u.what;
  }
  SDL_FreeSurface(art);
}

TEST(ScaledPictureTest, EachPixelShowsTheTexelItsCentreFallsOnWhenTheBoxIsAHairOffThePicture) {
  Target target({600, 4});
  eng::SoftwarePainter& painter = target.painter();
  // Every column its own colour.
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 512, 1, 32, SDL_PIXELFORMAT_ARGB8888);
  for (int x = 0; x < 512; ++x) static_cast<Uint32*>(s->pixels)[x] = 0xff000000u | x << 4;
  auto picture = painter.Upload(s, false);
  SDL_FreeSurface(s);
  struct Case {
    const char* what;
    float x, w;
  };
  const Case cases[] = {
      {"one to one", 0, 512},
      {"a hair wider", 0, 512.004f},
      {"a hair narrower", 0.2f, 511.996f},
      {"wider by a pixel: the last columns read the texel before", -0.49f, 513},
      {"narrower by a pixel: the last columns read the texel after", 0.49f, 511},
  };
  eng::Viewport view = eng::Viewport::Fit({600, 4}, {600, 4});
  for (const Case& c : cases) {
    painter.Begin(view, {0, 0, 0, 1});
    eng::Quad q;
    q.src = {0, 0, 512, 1};
    q.dest = {c.x, 0, c.w, 4};
    painter.Draw(picture, q);
    painter.End();
    for (int x = 0; x < 600; ++x) {
      double u = (x + 0.5 - c.x) * 512 / c.w;
      // Texel steps are kept to 1/65536: a centre that close to an edge may go either way.
      if (std::abs(u - std::round(u)) < 0.005) continue;
      Uint32 want = u >= 0 && u < 512 ? 0xff000000u | static_cast<Uint32>(u) << 4 : 0xff000000u;
      ASSERT_EQ(target.At(x, 2), want) << c.what << " at " << x;
    }
  }
}

// --- what a panel hides whole ---

TEST(HiddenSpritesTest, WhatAnOpaqueFullScreenPictureHidesIsNeitherDrawnNorMade) {
  constexpr Vec2 kGame{320, 180};
  evc_test::BareEngine world;
  eng::AssetErrors errors(&world.log());
  world.Write("s/panel.svg", Svg(320, 180, "#fa0"));
  world.Write("s/glass.svg", Svg(320, 180, "#fa0", 0.98f));
  world.Write("s/toy.svg", Svg(100, 50, "#08f"));
  const eng::Sprite* panel = world.engine().resources.LoadSprite("s/panel.svg");
  const eng::Sprite* glass = world.engine().resources.LoadSprite("s/glass.svg");
  const eng::Sprite* toy = world.engine().resources.LoadSprite("s/toy.svg");
  auto item = [](const eng::Sprite* sprite, Vec2 center, Vec2 size) {
    DrawItem i;
    i.sprite = sprite;
    i.center = center;
    i.size = size;
    return i;
  };
  struct Case {
    const char* what;
    DrawItem cover;
    bool hides;
    Uint32 colour = 0xffffaa00u;  ///< what it shows where the toy was
  };
  DrawItem faded = item(panel, {160, 90}, kGame), turned = faded, pressed = faded;
  faded.color.a = 0.9f;
  turned.rotation = 5;
  // A button over the whole screen, darkened while a finger is on it: #fa0 times 199/255.
  pressed.color = {0.78f, 0.78f, 0.78f, 1};
  const Case cases[] = {
      {"an opaque panel over the whole screen", item(panel, {160, 90}, kGame), true},
      {"darkened while pressed", pressed, true, 0xffc78500u},
      {"sliding in, a strip left open", item(panel, {170, 90}, kGame), false},
      {"faded", faded, false},
      {"turned", turned, false},
      {"a see-through picture", item(glass, {160, 90}, kGame), false},
  };
  for (const Case& c : cases) {
    Target target(kGame);
    eng::DrawListRenderer drawer(target.painter(), errors, {});
    auto view = eng::Viewport::Fit(kGame, kGame);
    DrawList list;
    // The cover is drawn once alone first, so that its picture is known.
    list.items = {c.cover};
    drawer.Draw(list, view, kGame);
    drawer.EndFrame();
    int made = drawer.sprites().rasterisations();
    list.items = {item(toy, {60, 40}, {100, 50}), c.cover};
    for (int frame = 0; frame < 2; ++frame) {
      drawer.Draw(list, view, kGame);
      drawer.EndFrame();
    }
    EXPECT_EQ(drawer.sprites().rasterisations() == made, c.hides) << c.what;
    if (c.hides) {
      EXPECT_EQ(target.At(60, 40), c.colour) << c.what;
      EXPECT_EQ(target.At(300, 170), c.colour) << c.what;
    }
  }
}

// --- drawing only what changed ---

class ChangedAreasTest : public ::testing::Test {
 protected:
  static constexpr Vec2 kGame{320, 180};

  ChangedAreasTest()
      : errors(&world.log()),
        drawn(kept.painter(), errors, {}),
        whole(fresh.painter(), errors, {}) {
    world.Write("s/halves.svg",
                "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"40\" height=\"20\">"
                "<rect width=\"20\" height=\"20\" fill=\"#f00\"/>"
                "<rect x=\"20\" width=\"20\" height=\"20\" fill=\"#00f\"/></svg>");
    halves = world.engine().resources.LoadSprite("s/halves.svg");
    // A sprite keeps one cache's picture: the other renderer draws a twin of it.
    twin = *halves;
    twin.texture.reset();
    list.clear = {0.2f, 0.6f, 0.3f, 1};
    for (int i = 0; i < 4; ++i) {
      DrawItem item;
      item.sprite = halves;
      item.center = {50.0f + 70 * static_cast<float>(i), 90};
      item.size = {40, 20};
      list.items.push_back(item);
    }
    DrawItem rect;
    rect.kind = DrawItem::Kind::Rect;
    rect.center = {160, 40};
    rect.size = {60, 30};
    rect.color = {1, 1, 0, 0.5f};
    list.items.push_back(rect);
  }

  /// Half-transparent black over the whole screen (behind a congratulation).
  static DrawItem Dim() {
    DrawItem dim;
    dim.kind = DrawItem::Kind::Rect;
    dim.center = {160, 90};
    dim.size = kGame;
    dim.color = {0, 0, 0, 0.5f};
    return dim;
  }

  /// Draws the list on both: the one that keeps its frame, and one that draws it whole.
  bool Draw() {
    auto view = eng::Viewport::Fit(kGame, kGame);
    bool changed = drawn.Draw(list, view, kGame);
    drawn.EndFrame();
    DrawWhole(view);
    return changed;
  }
  /// Draws the list whole on the other.
  void DrawWhole(const eng::Viewport& view) {
    DrawList same = list;
    for (DrawItem& item : same.items)
      if (item.sprite == halves) item.sprite = &twin;
    whole.Invalidate();
    whole.Draw(same, view, kGame);
    whole.EndFrame();
  }

  evc_test::BareEngine world;
  Target kept{kGame}, fresh{kGame};
  eng::AssetErrors errors;
  eng::DrawListRenderer drawn, whole;
  const eng::Sprite* halves = nullptr;
  eng::Sprite twin;
  DrawList list;
};

TEST_F(ChangedAreasTest, AFrameDrawnWhereItChangedLooksLikeOneDrawnWhole) {
  struct Change {
    const char* what;
    std::function<void(DrawList&)> apply;
  };
  const Change changes[] = {
      {"one moves a little", [](DrawList& l) { l.items[0].center.x += 3.5f; }},
      {"all four move along a slant, across bands of rows",
       [](DrawList& l) {
         for (int i = 0; i < 4; ++i) l.items[static_cast<size_t>(i)].center.y += 9.0f * i - 12;
       }},
      {"one turns", [](DrawList& l) { l.items[1].rotation = 30; }},
      {"one is mirrored", [](DrawList& l) { l.items[2].flipX = true; }},
      {"one fades", [](DrawList& l) { l.items[3].color.a = 0.4f; }},
      {"the see-through rect grows over two",
       [](DrawList& l) {
         l.items[4].size = {200, 120};
       }},
      {"one goes", [](DrawList& l) { l.items.erase(l.items.begin() + 1); }},
      {"one comes on top",
       [](DrawList& l) {
         DrawItem copy = l.items.front();
         copy.center = {300, 170};  // half off the screen
         l.items.push_back(copy);
       }},
      {"a dimming layer comes over everything", [](DrawList& l) { l.items.push_back(Dim()); }},
      {"a panel comes on the dimming layer",
       [](DrawList& l) {
         DrawItem panel = l.items.front();
         panel.center = {160, 90};
         panel.color = {0.6f, 0.6f, 0.6f, 1};
         l.items.push_back(panel);
       }},
      {"one moves under the dimming layer and the panel",
       [](DrawList& l) { l.items[1].center.y += 7; }},
      {"the dimming layer goes", [](DrawList& l) { l.items.resize(l.items.size() - 2); }},
      {"one moves while a dimming layer comes",
       [](DrawList& l) {
         l.items[0].center.x += 6;
         l.items.push_back(Dim());
       }},
      {"one moves while the dimming layer goes",
       [](DrawList& l) {
         l.items[0].center.x -= 6;
         l.items.pop_back();
       }},
      {"one comes in the middle while another moves",
       [](DrawList& l) {
         DrawItem copy = l.items[1];
         copy.center = {120, 60};
         l.items.insert(l.items.begin() + 2, copy);
         l.items[4].center.y -= 5;
       }},
      {"one goes from the middle while another fades",
       [](DrawList& l) {
         l.items.erase(l.items.begin() + 2);
         l.items[0].color.a = 0.7f;
       }},
      {"the order changes", [](DrawList& l) { std::swap(l.items[0], l.items[2]); }},
      {"the clear colour changes",
       [](DrawList& l) {
         l.clear = {0.9f, 0.9f, 0.9f, 1};
       }},
  };
  ASSERT_TRUE(Draw());
  ASSERT_TRUE(kept.SameAs(fresh));
  for (const Change& c : changes) {
    c.apply(list);
    EXPECT_TRUE(Draw()) << c.what;
    EXPECT_TRUE(kept.SameAs(fresh)) << c.what;
  }
}

TEST_F(ChangedAreasTest, OnlyTheChangedAreaIsDrawnAndNothingWhenNothingChanged) {
  ASSERT_TRUE(Draw());
  // A pixel far from what will change, spoiled behind the renderer's back: drawing only
  // the changed area leaves it as it is.
  kept.At(310, 5) = 0xff123456u;
  EXPECT_FALSE(Draw());  // the same list: nothing drawn
  EXPECT_EQ(kept.At(310, 5), 0xff123456u);
  list.items[0].center.y += 2;
  EXPECT_TRUE(Draw());
  EXPECT_EQ(kept.At(310, 5), 0xff123456u);
  // Where the item went the frame is as a whole one would be.
  for (int y = 70; y < 110; ++y)
    for (int x = 20; x < 80; ++x) ASSERT_EQ(kept.At(x, y), fresh.At(x, y)) << x << "," << y;
  // Told that its picture was lost, it draws everything again.
  drawn.Invalidate();
  EXPECT_TRUE(Draw());
  EXPECT_TRUE(kept.SameAs(fresh));
}

TEST_F(ChangedAreasTest, OneThingMovingUnderADimmingLayerAndAPanelIsDrawnWhereItMovedOnly) {
  list.items.push_back(Dim());
  DrawItem panel = list.items.front();
  panel.center = {160, 60};
  list.items.push_back(panel);
  ASSERT_TRUE(Draw());
  // Far from the one that moves, but under the layer and beside the panel, which are the
  // same as before: drawn again, the spoiled pixel would come back.
  kept.At(310, 5) = 0xff123456u;
  list.items[0].center.y += 3;
  EXPECT_TRUE(Draw());
  EXPECT_EQ(kept.At(310, 5), 0xff123456u);
  kept.At(310, 5) = fresh.At(310, 5);
  EXPECT_TRUE(kept.SameAs(fresh));
}

TEST_F(ChangedAreasTest, WhatComesOrGoesIsDrawnWhereItIsAndWhereOthersChangedMeanwhile) {
  ASSERT_TRUE(Draw());
  // Under the third sprite, which neither moves nor changes: spoiled behind the renderer's
  // back, the pixel stays as long as only what changed is drawn.
  const int x = 190, y = 90;
  const Uint32 spoiled = 0xff123456u;
  struct Change {
    const char* what;
    std::function<void(DrawList&)> apply;
  };
  const Change changes[] = {
      {"one comes on top while the first moves",
       [](DrawList& l) {
         DrawItem copy = l.items[0];
         copy.center = {300, 20};
         l.items.push_back(copy);
         l.items[0].center.y += 4;
       }},
      {"it goes while the first moves back",
       [](DrawList& l) {
         l.items.pop_back();
         l.items[0].center.y -= 4;
       }},
  };
  for (const Change& c : changes) {
    kept.At(x, y) = spoiled;
    c.apply(list);
    EXPECT_TRUE(Draw()) << c.what;
    EXPECT_EQ(kept.At(x, y), spoiled) << c.what;
    kept.At(x, y) = fresh.At(x, y);
    EXPECT_TRUE(kept.SameAs(fresh)) << c.what;
  }
  // A dimming layer coming while the first moves: one blend of what is on screen, the frame
  // drawn whole only where the first was and is.
  kept.At(x, y) = 0xff406080u;
  list.items[0].center.x += 5;
  list.items.push_back(Dim());
  EXPECT_TRUE(Draw());
  EXPECT_EQ(kept.At(x, y), 0xff203040u);
  kept.At(x, y) = fresh.At(x, y);
  EXPECT_TRUE(kept.SameAs(fresh));
}

TEST_F(ChangedAreasTest, ADimmingLayerOverAnUnchangedSceneIsOneBlendOfWhatIsOnScreen) {
  ASSERT_TRUE(Draw());
  // Spoiled behind the renderer's back: were the scene drawn again under the layer, the
  // pixel would come back as the clear colour under it.
  kept.At(310, 5) = 0xff406080u;
  list.items.push_back(Dim());
  EXPECT_TRUE(Draw());
  EXPECT_EQ(kept.At(310, 5), 0xff203040u);
  kept.At(310, 5) = fresh.At(310, 5);
  EXPECT_TRUE(kept.SameAs(fresh));
}

// --- a frame over its time, drawn over a few frames ---

class SpreadFrameTest : public ChangedAreasTest {
 protected:
  /// The frame that keeps its picture draws a band of rows a frame, the least there is.
  SpreadFrameTest() { kept.painter().SetWorkBudget(1); }

  /// Draws `list` until the painter that keeps its frame has it whole, and once whole on the
  /// other; the frames it took.
  int DrawUntilWhole() {
    eng::Viewport view = View();
    int frames = 0;
    do {
      bool owed = kept.painter().unfinished();
      EXPECT_TRUE(drawn.Draw(list, view, kGame) || !owed) << "a frame still owed is drawn on";
      drawn.EndFrame();
      ++frames;
    } while (kept.painter().unfinished() && frames < 10);
    DrawWhole(view);
    return frames;
  }
  eng::Viewport View() {
    SDL_Surface* s = kept.surface();
    return eng::Viewport::Fit({static_cast<float>(s->w), static_cast<float>(s->h)}, kGame);
  }
};

TEST_F(SpreadFrameTest, AFrameDrawnOverAFewFramesEndsAsTheSameFrameDrawnAtOnce) {
  struct Case {
    const char* what;
    std::function<void()> big, meanwhile;
  };
  auto redraw = [this] { drawn.Invalidate(); };
  auto dim = [this] { list.items.push_back(Dim()); };
  const Case cases[] = {
      {"a full redraw", redraw, [] {}},
      {"a small change while bands are owed", redraw,
       [this] { list.items[0].center.x += 3.5f; }},
      {"an item more while bands are owed", redraw,
       [this] {
         DrawItem copy = list.items[1];
         copy.center = {200, 150};
         list.items.push_back(copy);
       }},
      {"an item less while bands are owed", redraw,
       [this] { list.items.erase(list.items.begin() + 2); }},
      {"a dimming layer over the scene, then one moving under it", dim,
       [this] { list.items[1].center.y += 30; }},
      {"a dimming layer, then it goes while bands are owed", dim,
       [this] { list.items.pop_back(); }},
      {"a resize while bands are owed", redraw,
       [this] {
         kept.Resize({400, 225});
         fresh.Resize({400, 225});
       }},
  };
  ASSERT_EQ(DrawUntilWhole(), 1) << "a new picture is drawn whole at once";
  ASSERT_TRUE(kept.SameAs(fresh));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The first frame of the change draws a part only...
    c.big();
    EXPECT_TRUE(drawn.Draw(list, View(), kGame));
    drawn.EndFrame();
    EXPECT_TRUE(kept.painter().unfinished());
    // ... the rest comes in the frames after, with what changed meanwhile, within a few.
    c.meanwhile();
    int frames = DrawUntilWhole();
    EXPECT_LE(frames + 1, eng::SoftwarePainter::kMostFrames);
    EXPECT_FALSE(kept.painter().unfinished());
    EXPECT_TRUE(kept.SameAs(fresh));
  }
}

TEST_F(SpreadFrameTest, AFrameCutByItsTimeEndsAsTheSameFrameDrawnAtOnce) {
  // The painter's own clock decides where a frame stops: however far each frame gets, the
  // picture it ends with is the one drawn at once.
  kept.painter().SetWorkBudget(0);
  kept.Resize({1920, 1080});
  fresh.Resize({1920, 1080});
  ASSERT_EQ(DrawUntilWhole(), 1);
  for (int round = 0; round < 6; ++round) {
    SCOPED_TRACE(round);
    drawn.Invalidate();
    list.items[0].center.x += 7;
    if (round % 2 == 0) {
      list.items.push_back(Dim());
    } else {
      list.items.pop_back();
    }
    int frames = DrawUntilWhole();
    EXPECT_LE(frames, eng::SoftwarePainter::kMostFrames);
    EXPECT_FALSE(kept.painter().unfinished());
    EXPECT_TRUE(kept.SameAs(fresh));
  }
}

TEST_F(SpreadFrameTest, ReadingAFrameLeftUnfinishedFinishesItFirst) {
  ASSERT_EQ(DrawUntilWhole(), 1);
  list.items[0].center = {100, 120};
  list.items.push_back(Dim());
  drawn.Invalidate();
  auto view = View();
  drawn.Draw(list, view, kGame);
  ASSERT_TRUE(kept.painter().unfinished());
  DrawWhole(view);
  EXPECT_FALSE(kept.SameAs(fresh)) << "drawn whole in one frame after all";

  SDL_Surface* shot = SDL_CreateRGBSurfaceWithFormat(0, static_cast<int>(kGame.x),
                                                     static_cast<int>(kGame.y), 32,
                                                     SDL_PIXELFORMAT_ARGB8888);
  std::string error;
  ASSERT_TRUE(kept.painter().Read(shot, error)) << error;
  EXPECT_FALSE(kept.painter().unfinished());
  EXPECT_TRUE(kept.SameAs(fresh));
  for (int y = 0; y < shot->h; ++y)
    for (int x = 0; x < shot->w; ++x)
      ASSERT_EQ(static_cast<const Uint32*>(shot->pixels)[y * (shot->pitch / 4) + x],
                fresh.At(x, y) | 0xff000000u)
          << x << "," << y;
  SDL_FreeSurface(shot);
  // Nothing is owed any more: the next frame, the same list, draws nothing.
  EXPECT_FALSE(drawn.Draw(list, view, kGame));
}

}  // namespace

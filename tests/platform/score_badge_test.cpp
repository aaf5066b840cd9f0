// The dancing score on its badge, drawn with the game's own font: every score up to five
// digits stays on one line inside its box.
#include <SDL.h>
#include <gtest/gtest.h>

#include <string>

#include "engine/ui.h"
#include "game/shell/keys.h"
#include "platform/sdl/asset_errors.h"
#include "platform/sdl/software_painter.h"
#include "platform/sdl/text_textures.h"
#include "tests/harness.h"

namespace {

TEST(ScoreBadgeTest, FiveDigitsFitTheDancingBadgeOnOneLine) {
  evc_test::Harness h;
  h.prefs().SetInt(evc::keys::kDanceTut, 1);
  ASSERT_TRUE(h.LoadScene(evc::scenes::kDancing));
  eng::GameObject* score = h.Path("DanceCanvas/Score/Text");
  ASSERT_NE(score, nullptr);
  const auto& text = *score->GetComponent<eng::Text>();
  const auto& box = *score->GetComponent<eng::RectTransform>();

  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_ARGB8888);
  ASSERT_NE(surface, nullptr);
  {
    eng::SoftwarePainter painter([surface] { return surface; }, nullptr, 1);
    eng::AssetErrors errors(&h.log());
    eng::TextTextures texts(painter, errors,
                            {evc_test::SourcePath("assets"), "/usr/share/fonts/truetype/dejavu"});
    // At 1920x1080 a canvas unit is a pixel.
    const int pixels = static_cast<int>(text.fontSize);
    const int wrap = static_cast<int>(box.size.x);
    const auto line = texts.Get("0", pixels, text.bold, wrap, 1);
    ASSERT_NE(line.picture, nullptr);
    for (const char* shown : {"0", "990", "1000", "12340", "99990"}) {
      SCOPED_TRACE(shown);
      const auto found = texts.Get(shown, pixels, text.bold, wrap, 1);
      ASSERT_NE(found.picture, nullptr);
      EXPECT_EQ(found.h, line.h) << "wrapped onto a second line";
      EXPECT_LE(found.w, box.size.x);
      EXPECT_LE(found.h, box.size.y);
    }
  }
  SDL_FreeSurface(surface);
}

}  // namespace

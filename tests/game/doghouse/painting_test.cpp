// Painting the dog house on the small fixture, with the paints at hand: pots poured on the
// palette and the colours they mix to, cleaning the palette, the brush that takes the
// palette's settled colour and the parts that take the brush's, each over one second, and
// the log line of every frame the brush spends over a part.
#include <gtest/gtest.h>

#include <algorithm>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/log.h"
#include "tests/game/doghouse/doghouse_fixture.h"

namespace {

using namespace doghouse_test;
using evc::PaletteObject;

// The paints are colours of the house palette, assets/palette.json, by name.
Color HouseColour(const std::string& name) {
  const auto palette =
      nlohmann::json::parse(evc_test::ReadFile(evc_test::SourcePath("assets/palette.json")));
  const std::string hex = palette.at(name).get<std::string>();
  const unsigned long rgb = std::stoul(hex.substr(1), nullptr, 16);
  return {static_cast<float>((rgb >> 16) & 0xff) / 255, static_cast<float>((rgb >> 8) & 0xff) / 255,
          static_cast<float>(rgb & 0xff) / 255, 1};
}
const Color kRed = HouseColour("red"), kYellow = HouseColour("yellow"),
            kBlue = HouseColour("blueDark"), kOrange = HouseColour("orange"),
            kPurple = HouseColour("purple"), kGreen = HouseColour("green"),
            kBlack = HouseColour("outline");

/// Every channel of `c` lies well inside the way from `from` to `to`: a fade half done.
void ExpectHalfWay(Color c, Color from, Color to) {
  const float got[] = {c.r, c.g, c.b}, a[] = {from.r, from.g, from.b}, b[] = {to.r, to.g, to.b};
  for (int i = 0; i < 3; ++i) {
    if (a[i] == b[i]) {
      EXPECT_FLOAT_EQ(got[i], a[i]) << i;
      continue;
    }
    const float part = (got[i] - a[i]) / (b[i] - a[i]);
    EXPECT_GT(part, 0.3f) << i;
    EXPECT_LT(part, 0.7f) << i;
  }
}

class PaintingTest : public DogHouseTestBase {
 protected:
  void SetUp() override { Load({.paintsAway = false}); }

  /// Takes the brush and holds it over the palette for `seconds`.
  void Dip(float seconds) {
    h.Down(Screen(Brush().gameObject()));
    h.Step();
    h.Move(Screen(Palette().gameObject()));
    h.StepSeconds(seconds);
  }
  void MoveTo(Vec2 at, int frames = 1) {
    h.Move(at);
    h.Step(frames);
  }
  Vec2 Grass() { return Screen(Vec3{-4, 0, 0}); }
  void Clean() {
    h.Path("Canvas/Painting")->SetActive(true);
    h.Tap(Screen(*h.Path("Canvas/Painting/Clean")));
  }
};

TEST_F(PaintingTest, PotsPouredOnThePaletteMixLikePaint) {
  struct Case {
    std::vector<std::string> pots;
    int code;
    Color colour;
  };
  const Case cases[] = {
      {{"Red"}, 1, kRed},
      {{"Yellow"}, 2, kYellow},
      {{"Blue"}, 3, kBlue},
      {{"Red", "Yellow"}, 4, kOrange},
      {{"Yellow", "Red"}, 4, kOrange},
      {{"Red", "Blue"}, 5, kPurple},
      {{"Blue", "Red"}, 5, kPurple},
      {{"Yellow", "Blue"}, 6, kGreen},
      {{"Blue", "Yellow"}, 6, kGreen},
      {{"Red", "Red"}, 1, kRed},
      {{"Yellow", "Yellow", "Yellow"}, 2, kYellow},
      {{"Red", "Yellow", "Yellow"}, 7, kBlack},
      {{"Blue", "Yellow", "Red"}, 7, kBlack},
      {{"Red", "Blue", "Red", "Yellow", "Blue"}, 7, kBlack},
  };
  for (const Case& c : cases) {
    std::string what;
    for (const auto& pot : c.pots) what += pot + " ";
    SCOPED_TRACE(what);
    Load({.paintsAway = false});
    for (const auto& pot : c.pots) Pour(pot);
    EXPECT_EQ(Palette().currentColorInt, c.code);
    ExpectColor(Palette().currentColor, c.colour);
    ExpectColor(Shown(Palette().gameObject()), c.colour);
    // Every pot is back on its shelf, ready again.
    EXPECT_FALSE(manager->objectOnReset);
  }
}

TEST_F(PaintingTest, WhatIsPouredOnWhatTheTableSays) {
  // Held code, poured value (a pot's code + 2), code after. Values no pot pours change an
  // unmixed palette in no way, and a mixed one always goes black.
  struct Case {
    int held, poured, after;
  };
  const Case cases[] = {
      {0, 3, 1}, {0, 4, 2}, {0, 5, 3}, {0, 2, 0}, {0, 9, 7}, {1, 3, 1},  {1, 4, 4},
      {1, 5, 5}, {1, 9, 1}, {2, 3, 4}, {2, 5, 6}, {2, 0, 2}, {3, 3, 5},  {3, 4, 6},
      {3, 5, 3}, {4, 3, 7}, {5, 5, 7}, {6, 9, 7}, {7, 4, 7}, {7, -1, 7},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.held) + " + " + std::to_string(c.poured));
    PaletteObject& p = Palette();
    p.currentColorInt = c.held;
    p.shouldChangeColor = false;
    p.SetColor(c.poured);
    EXPECT_EQ(p.currentColorInt, c.after);
    ExpectColor(p.nextColor, PaletteObject::ConvertIntToColor(c.after));
    EXPECT_TRUE(p.shouldChangeColor) << "set even when nothing changes";
  }
  for (int code : {0, -3, 8, 100}) ExpectColor(PaletteObject::ConvertIntToColor(code), kWhite);
}

TEST_F(PaintingTest, AColourComesInOverASecondAndTheSamePotAgainKeepsIt) {
  Drag(Screen(*h.Find("Red")), Screen(*h.Find("Pour")));
  ExpectColor(Palette().currentColor, kWhite);
  h.StepSeconds(0.5f);
  ExpectHalfWay(Shown(Palette().gameObject()), kWhite, kRed);
  ExpectColor(Palette().currentColor, kWhite, "settled only at the end");
  h.StepSeconds(0.6f);
  ExpectColor(Palette().currentColor, kRed);
  h.StepSeconds(0.5f);
  Pour("Red");
  ExpectColor(Shown(Palette().gameObject()), kRed);
  EXPECT_EQ(Palette().currentColorInt, 1);
}

TEST_F(PaintingTest, BlackStaysUntilThePaletteIsCleanedAndCleaningMidFadeTurnsItWhiteThenBlack) {
  for (const char* pot : {"Red", "Yellow", "Blue", "Red"}) Pour(pot);
  ExpectColor(Palette().currentColor, kBlack);
  Clean();
  ExpectColor(Shown(Palette().gameObject()), kWhite);
  EXPECT_EQ(Palette().currentColorInt, 0);
  h.StepSeconds(1.2f);
  ExpectColor(Shown(Palette().gameObject()), kWhite, "no fade was running");

  // Cleaned half-way through the fade to orange: white at once, then on to black in the
  // time the fade had left, and empty all along.
  Pour("Red");
  Drag(Screen(*h.Find("Yellow")), Screen(*h.Find("Pour")));
  h.StepSeconds(0.5f);
  Clean();
  // White at once, and in the same frame on its way to black, by the time the fade has run.
  ExpectColor(Palette().currentColor, kWhite);
  EXPECT_EQ(Palette().currentColorInt, 0);
  const float elapsed = Palette().lerpTimer;
  const Color grey = Shown(Palette().gameObject());
  EXPECT_NEAR(grey.r, 1 + (kBlack.r - 1) * elapsed, 1e-5);
  EXPECT_NEAR(grey.g, 1 + (kBlack.g - 1) * elapsed, 1e-5);
  EXPECT_NEAR(grey.b, 1 + (kBlack.b - 1) * elapsed, 1e-5);
  EXPECT_GT(elapsed, 0.4f);
  EXPECT_LT(elapsed, 0.7f);
  h.StepSeconds(1 - elapsed - 0.05f);
  EXPECT_GT(Shown(Palette().gameObject()).r, kBlack.r);
  h.StepSeconds(0.1f);
  ExpectColor(Palette().currentColor, kBlack);
  EXPECT_EQ(Palette().currentColorInt, 0);
  // Empty again: the next pot gives its own colour.
  Pour("Blue");
  ExpectColor(Palette().currentColor, kBlue);
}

TEST_F(PaintingTest, TheBrushTakesThePalettesSettledColourOneSecondAfterTouchingIt) {
  Pour("Red");
  Dip(0.5f);
  ExpectHalfWay(Shown(Brush().gameObject()), kWhite, kRed);
  ExpectColor(Brush().GetColor(), kWhite);
  h.StepSeconds(0.55f);
  ExpectColor(Brush().GetColor(), kRed);
  ExpectColor(Shown(Brush().gameObject()), kRed);
  h.Up(Grass());
  h.StepSeconds(1.5f);
  // Back home it keeps its paint.
  ExpectColor(Brush().GetColor(), kRed);
  EXPECT_FALSE(manager->brushPickedUp);

  // Dipped while the palette still fades from red to purple (blue poured on red), once
  // the pot is back on its shelf.
  Drag(Screen(*h.Find("Blue")), Screen(*h.Find("Pour")));
  h.StepSeconds(0.45f);
  Dip(0.3f);
  ExpectColor(Brush().nextColor, kRed, "the palette's settled colour is still red");
  h.StepSeconds(0.7f);
  ExpectColor(Brush().nextColor, kPurple, "re-aimed once the palette has settled");
}

TEST_F(PaintingTest, APartTakesTheBrushsSettledColourOverASecond) {
  Pour("Yellow");
  Dip(1.1f);
  ExpectColor(Brush().GetColor(), kYellow);
  // One frame over the part is enough; the part fades by itself.
  MoveTo(Screen(Part(2)));
  MoveTo(Grass());
  ExpectColor(Item(2).nextColor, kYellow);
  h.StepSeconds(0.45f);
  const Color half = Shown(Part(2));
  EXPECT_GT(half.g, kWood.g);
  EXPECT_LT(half.g, kYellow.g);
  ExpectColor(Item(2).currentColor, kWood);
  // Passing over it again does not start the second over.
  MoveTo(Screen(Part(2)));
  MoveTo(Grass());
  h.StepSeconds(0.5f);
  ExpectColor(Item(2).currentColor, kYellow);
  ExpectColor(Shown(Part(2)), kYellow);
  EXPECT_FALSE(Item(2).shouldChangeColor);
  // Others untouched.
  ExpectColor(Shown(Part(3)), kWood);
}

TEST_F(PaintingTest, ABrushTooQuicklyOffThePaletteStillPaintsItsOldColour) {
  Pour("Blue");
  Dip(0.4f);
  MoveTo(Screen(Part(0)));
  MoveTo(Grass());
  ExpectColor(Item(0).nextColor, kWhite);
  h.StepSeconds(1.1f);
  ExpectColor(Shown(Part(0)), kWhite);
}

TEST_F(PaintingTest, EveryFrameOverAPartWritesOneLine) {
  Pour("Red");
  Dip(0.2f);
  h.log().ClearLines();
  MoveTo(Screen(Palette().gameObject()), 5);
  MoveTo(Grass(), 4);
  EXPECT_EQ(Count("1"), 0);
  MoveTo(Screen(Part(4)), 7);
  EXPECT_EQ(Count("1"), 7);
  MoveTo(Screen(Part(5)), 3);
  EXPECT_EQ(Count("1"), 10);
  h.Up(Screen(Part(5)));
  h.Step(3);
  EXPECT_EQ(Count("1"), 10) << "a brush let go paints no more";
  EXPECT_EQ(manager->paintCount, 10);
}

TEST_F(PaintingTest, PotsWithAColourCodeOutsideOneToThreeAreNamedAndTheGameGoesOn) {
  h.log().ClearLines();
  Load({.paintsAway = false, .potCodes = {1, 0, 7}});
  EXPECT_TRUE(h.log().Contains(
      "error: paint pot 'Paints/Yellow' has colour code 0, not 1 (red), 2 (yellow) or 3 (blue)"));
  EXPECT_TRUE(h.log().Contains(
      "error: paint pot 'Paints/Blue' has colour code 7, not 1 (red), 2 (yellow) or 3 (blue)"));
  h.log().ClearLines();
  Pour("Blue");
  EXPECT_TRUE(h.log().Contains("error: paint pot 'Paints/Blue' pours colour code 7, not 1 to 3"));
  Pour("Red");
  EXPECT_FALSE(manager->objectOnReset);
  Dip(1.1f);
  EXPECT_TRUE(manager->brushPickedUp);
}

}  // namespace

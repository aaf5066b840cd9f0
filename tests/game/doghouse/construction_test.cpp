// Building the dog house on the small fixture, through the pointer as a child would: right
// and wrong drops, the ToolFlag places, what can and cannot be picked, the eighth part and
// the paints that come four seconds later, placements close together, the ways out and a
// scene with faults in it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/log.h"
#include "engine/tween.h"
#include "game/chore/tool_flag.h"
#include "game/shell/keys.h"
#include "game/shell/scene_flow.h"
#include "game/tutorial/tutorial_manager.h"
#include "tests/game/doghouse/doghouse_fixture.h"

namespace {

using namespace doghouse_test;
using eng::Distance;
using evc::DogHouseManager;

class ConstructionTest : public DogHouseTestBase {
 protected:
  void SetUp() override { Load(); }
};

TEST_F(ConstructionTest, APartLetGoOnItsOwnPieceSnapsIntoPlaceAndAnyOtherDropSendsItHome) {
  // Part P2 (no ToolFlag on its piece, 30 degrees at its place) let go at each of these.
  struct Case {
    const char* why;
    Vec2 at;
    bool placed;
  };
  const Vec3 home = Part(1).position();
  const Case cases[] = {
      {"on the grass", Screen(Vec3{-3, 0, 0}), false},
      {"on the piece of another part", Screen(Mark(4)), false},
      {"just beside its piece", Screen(Piece(1).position() + Vec3{0.6f, 0, 0}), false},
      {"on its piece, away from the marker", Screen(Piece(1).position() + Vec3{-0.4f, -0.4f, 0}),
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    const size_t sounds = Played().size();
    Drag(Screen(Part(1)), c.at);
    if (!c.placed) {
      EXPECT_TRUE(manager->objectOnReset);
      // A wrong drop says so softly as the part glides home.
      ASSERT_EQ(Played().size(), sounds + 1);
      EXPECT_EQ(Played().back(), kOops);
      h.StepSeconds(1.5f);
      EXPECT_FLOAT_EQ(Distance(Part(1).position(), home), 0);
      EXPECT_TRUE(BoxOn(Part(1)));
      EXPECT_EQ(Order(Part(1)), 0);
      EXPECT_FALSE(manager->objectOnReset);
      EXPECT_EQ(manager->numberOfToolsInserted, 0);
      continue;
    }
    ASSERT_EQ(Played().size(), sounds + 1);
    EXPECT_EQ(Played().back(), kSnap);
    EXPECT_EQ(manager->numberOfToolsInserted, 1);
    EXPECT_FALSE(manager->objectOnMove);
    EXPECT_EQ(Order(Part(1)), 0);
    // It turns in one second and slides for two, onto the marker (not the piece).
    h.StepSeconds(1.05f);
    EXPECT_NEAR(Part(1).eulerAngles().z, 30, 1e-3);
    EXPECT_GT(Distance(Part(1).position(), Mark(1)), 1e-4);
    h.StepSeconds(1.0f);
    EXPECT_NEAR(Distance(Part(1).position(), Mark(1)), 0, 1e-5);
    // In place it stays off the point test until the house is built.
    EXPECT_FALSE(BoxOn(Part(1)));
    h.Down(Screen(Part(1)));
    h.Step();
    EXPECT_FALSE(manager->objectOnMove);
  }
}

TEST_F(ConstructionTest, AToolFlagPlaceTakesOnePartOntoThePieceAndAFullOneSendsItHomeWithTheKnock) {
  Load({.takenFlagOnP3 = true});
  Place(0);
  EXPECT_FALSE(Piece(0).GetComponent<evc::ToolFlag>()->avalaible);
  EXPECT_EQ(manager->numberOfToolsInserted, 1);
  EXPECT_EQ(Played().back(), kSnap);
  h.StepSeconds(2.1f);
  // Onto the piece itself, not its marker, and not turned.
  EXPECT_NEAR(Distance(Part(0).position(), Piece(0).position()), 0, 1e-5);

  // P3's place is taken: the knock, then home, not counted.
  const Vec3 home = Part(2).position();
  const size_t sounds = Played().size();
  Place(2);
  ASSERT_EQ(Played().size(), sounds + 1);
  EXPECT_EQ(Played().back(), kSnap);
  EXPECT_TRUE(manager->objectOnReset);
  EXPECT_EQ(manager->numberOfToolsInserted, 1);
  h.StepSeconds(1.5f);
  EXPECT_NEAR(Distance(Part(2).position(), home), 0, 1e-5);
  EXPECT_TRUE(BoxOn(Part(2)));
}

TEST_F(ConstructionTest, TheBlueprintThePaletteAndAPartGlidingHomeAreNotPicked) {
  Load({.paintsAway = false});
  for (const char* what : {"Plan/P4", "Paints/Palette"}) {
    h.Tap(Screen(*h.Path(what)));
    EXPECT_EQ(manager->currentObject.get(), nullptr) << what;
  }
  // The first hint stays until something is really picked.
  auto& hints = *h.Find("Tutorial")->GetComponent<evc::TutorialManager>();
  EXPECT_EQ(hints.currentTutorial, 0);

  Drag(Screen(Part(3)), Screen(Vec3{0, 0, 0}));
  EXPECT_EQ(hints.currentTutorial, -1);
  ASSERT_TRUE(manager->objectOnReset);
  // Still on its way home: a press on another part does nothing.
  h.Down(Screen(Part(4)));
  h.Step();
  EXPECT_EQ(manager->currentObject.get(), &Part(3));
  EXPECT_FALSE(manager->objectOnMove);
  h.Up(Screen(Part(4)));
  h.StepSeconds(1.2f);
  Drag(Screen(Part(4)), Screen(Mark(4)));
  EXPECT_EQ(manager->numberOfToolsInserted, 1);
}

TEST_F(ConstructionTest, FourSecondsAfterTheEighthPartThePaintsSlideInAndInputWaitsForThem) {
  for (int i = 0; i < 7; ++i) Place(i);
  h.StepSeconds(4.5f);
  EXPECT_EQ(Distance(Paints().position(), kPaintsAway), 0) << "seven parts are not a house";
  Place(7);
  h.StepSeconds(3.9f);
  EXPECT_EQ(Distance(Paints().position(), kPaintsAway), 0);
  EXPECT_FALSE(manager->disableInput);
  EXPECT_FALSE(h.Path("Canvas/Painting")->activeSelf());
  h.StepSeconds(0.15f);
  // On their way: the restart button is there, the parts answer the finger again and
  // the blueprint no longer does, but presses wait for the paints.
  EXPECT_TRUE(manager->disableInput);
  EXPECT_LT(Paints().position().x, kPaintsAway.x);
  EXPECT_TRUE(h.Path("Canvas/Painting")->activeSelf());
  for (int i = 0; i < 8; ++i) {
    EXPECT_TRUE(BoxOn(Part(i))) << i;
    EXPECT_FALSE(BoxOn(Piece(i))) << i;
  }
  h.Down(Screen(Part(2)));
  h.Step();
  EXPECT_FALSE(manager->objectOnMove);
  h.Up(Screen(Part(2)));
  h.Step();
  // 10.3 units at 10 a second.
  h.StepSeconds(1.0f);
  EXPECT_NEAR(Distance(Paints().position(), DogHouseManager::kEquipmentPlace), 0, 1e-5);
  EXPECT_FALSE(manager->disableInput);

  // A part taken now and let go anywhere glides back to where it was fixed.
  const Vec3 fixed = Part(2).position();
  Drag(Screen(Part(2)), Screen(Vec3{-4, -1, 0}));
  EXPECT_TRUE(manager->objectOnReset);
  h.StepSeconds(1.0f);
  EXPECT_NEAR(Distance(Part(2).position(), fixed), 0, 1e-5);
  EXPECT_TRUE(BoxOn(Part(2)));
}

/// What the scene looks like once it has settled after the house was built.
struct Settled {
  Vec3 paints;
  bool disableInput, restartShown, partsOn, piecesOff;
  int placed;
  bool operator==(const Settled&) const = default;
};

TEST_F(ConstructionTest, TwoPartsPlacedLessThanFourSecondsApartEndAsOnePlacementWould) {
  auto run = [this](float gap) {
    Load();
    for (int i = 0; i < 6; ++i) Place(i);
    h.StepSeconds(4.5f);
    Place(6);
    h.StepSeconds(gap);
    Place(7);
    h.StepSeconds(7);
    Settled s{Paints().position(),
              manager->disableInput,
              h.Path("Canvas/Painting")->activeSelf(),
              true,
              true,
              manager->numberOfToolsInserted};
    for (int i = 0; i < 8; ++i) {
      s.partsOn = s.partsOn && BoxOn(Part(i));
      s.piecesOff = s.piecesOff && !BoxOn(Piece(i));
    }
    return s;
  };
  const Settled once = run(5);
  EXPECT_EQ(Distance(once.paints, DogHouseManager::kEquipmentPlace), 0);
  EXPECT_TRUE(once.restartShown);
  EXPECT_FALSE(once.disableInput);
  for (float gap : {0.05f, 0.5f, 1.0f, 3.5f}) {
    SCOPED_TRACE(gap);
    EXPECT_TRUE(run(gap) == once);
  }
}

TEST_F(ConstructionTest, TheBackButtonLeadsToTheFathersPanelAndAPauseForgetsTheCategory) {
  h.prefs().SetInt(evc::keys::kKarakter, 1);
  h.engine().SetPaused(true);
  h.Step();
  EXPECT_EQ(h.prefs().GetInt(evc::keys::kLastGame, 0), -1);
  EXPECT_EQ(h.prefs().GetInt(evc::keys::kKarakter, 0), -1);
  h.engine().SetPaused(false);
  h.Step();

  Place(0);
  h.Tap(Screen(*h.Path("Canvas/Back")));
  EXPECT_EQ(h.prefs().GetInt(evc::keys::kLastGame, 0), DogHouseManager::kLastGame);
  EXPECT_TRUE(h.Path("LoadingCanvas/Loading")->activeSelf());
}

TEST_F(ConstructionTest, PartsWithoutAPieceOrATargetAreNamedInTheLogAndTheRestStillBuilds) {
  h.log().ClearLines();
  Load({.brokenParts = true});
  EXPECT_TRUE(h.log().Contains("error: house part 'Parts/P8' has no blueprint piece"));
  EXPECT_TRUE(h.log().Contains("error: house part 'Parts/P7' has no target to be placed at"));
  // P7 has its piece but nowhere to go: the knock, an error naming it, and home.
  h.log().ClearLines();
  const Vec3 home = Part(6).position();
  Place(6);
  EXPECT_TRUE(h.log().Contains("error: house part 'Parts/P7' has no target to be placed at"));
  EXPECT_EQ(Played().back(), kSnap);
  EXPECT_EQ(manager->numberOfToolsInserted, 0);
  h.StepSeconds(1.5f);
  EXPECT_NEAR(Distance(Part(6).position(), home), 0, 1e-5);
  // The others go on as ever.
  Place(3);
  EXPECT_EQ(manager->numberOfToolsInserted, 1);
}

TEST_F(ConstructionTest, AHouseOfOtherThanEightPartsIsToldAndItsPartsStillSnap) {
  // The paints come after the eighth part: with seven they would never come.
  h.log().ClearLines();
  Load({.partCount = 7});
  EXPECT_TRUE(h.log().Contains(
      "error: the dog house has 7 parts (DogHouseManager.parts on 'Manager'): the paints come "
      "once 8 are in place"));
  Place(0);
  EXPECT_EQ(manager->numberOfToolsInserted, 1);
  h.log().ClearLines();
  Load();
  for (const std::string& line : h.log().Lines()) EXPECT_NE(line.rfind("error", 0), 0u) << line;
}

}  // namespace

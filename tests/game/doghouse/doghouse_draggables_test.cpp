// The dog house's members of the draggable family, called as a scene may call them (the
// manager carries things itself): a part's drop onto a place, its fade sharing one timer
// with its glide, a pot that pours itself away, and the brush whose home moves with the
// paints it belongs to.
#include <gtest/gtest.h>

#include <string>

#include "engine/physics.h"
#include "engine/sprite_renderer.h"
#include "game/doghouse/brush_object.h"
#include "game/doghouse/color_object.h"
#include "game/doghouse/construction_item.h"
#include "tests/harness.h"

namespace {

using eng::Color;
using eng::Vec3;

// The numbers here are the starting points of the sums in the tests: the part's position and
// colour, the pot's scale of 2 and its colour code 2. The brush is a child of Paints, so its
// position (1, 0.5) is relative to them and its first place in the world is (4, -0.5).
constexpr char kScene[] = R"({
  "name": "DraggablesFixture",
  "objects": [
    {"name": "Main Camera", "tag": "MainCamera", "position": [0, 0, -10],
     "components": [{"type": "Camera", "orthographicSize": 5.4}]},
    {"name": "Part", "position": [-4, -2], "components": [
      {"type": "SpriteRenderer", "sprite": "sprites/doghouse/part_wall.svg",
       "color": [0.8, 0.6, 0.4, 1]},
      {"type": "BoxCollider2D"}, {"type": "ConstructionItem"}]},
    {"name": "Pot", "position": [2, 3], "scale": 2, "components": [
      {"type": "SpriteRenderer", "sprite": "sprites/doghouse/pot_sariboya.svg"},
      {"type": "CircleCollider2D"}, {"type": "ColorObject", "color": 2}]},
    {"name": "Paints", "position": [3, -1], "children": [
      {"name": "Brush", "position": [1, 0.5], "components": [
        {"type": "SpriteRenderer", "sprite": "sprites/doghouse/brush_tip.svg"},
        {"type": "BoxCollider2D"}, {"type": "BrushObject"}]}]}
  ]
})";

// Fifty of these make one second, so 25 steps reach the middle of a glide, 49 stop just short of
// its end and 50 complete it.
constexpr float kStep = 0.02f;  // the scene's physics step

class DogHouseDraggablesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(h.LoadFixture(kScene));
    h.Step();
  }
  /// Runs whole physics steps (frames of one step each).
  void Steps(int n) { h.Step(n, kStep); }
  eng::GameObject& Part() { return *h.Find("Part"); }
  evc::ConstructionItem& Item() { return *Part().GetComponent<evc::ConstructionItem>(); }
  // Reads the colour the renderer draws, which the tests compare with the component's own fields.
  // The named object must exist and have a SpriteRenderer, as neither is checked.
  Color Shown(const std::string& name) {
    return h.Find(name)->GetComponent<eng::SpriteRenderer>()->color;
  }

  evc_test::Harness h;
};

TEST_F(DogHouseDraggablesTest, APartDroppedGlidesToItsPlaceInASecondAndAnswersTheFingerThere) {
  evc::ConstructionItem& item = Item();
  item.Take();
  EXPECT_FALSE(Part().GetComponent<eng::BoxCollider2D>()->enabled());
  // A glide part way through is faked here, since a timer already at zero would prove nothing
  // about the second take.
  item.lerpTimer = 0.3f;
  item.Take();
  EXPECT_EQ(item.lerpTimer, 0) << "a take starts afresh";
  item.isTaken = false;
  // A known start gives the halfway check its number: x runs from -4 to 2, so after 25 of 50 steps
  // it is -4 + 6 * 0.5 = -1.
  Part().SetPosition({-4, -2, 0});
  item.Drop({2, 2, 0});
  Steps(25);
  EXPECT_NEAR(Part().position().x, -1, 0.05f);
  // The collider stays off for the whole glide and comes back only on arrival.
  EXPECT_FALSE(Part().GetComponent<eng::BoxCollider2D>()->enabled());
  Steps(25);
  EXPECT_NEAR(eng::Distance(Part().position(), {2, 2, 0}), 0, 1e-6);
  EXPECT_FALSE(item.dropped);
  EXPECT_TRUE(Part().GetComponent<eng::BoxCollider2D>()->enabled());
  // Resting there: no glide home later.
  Steps(60);
  EXPECT_NEAR(eng::Distance(Part().position(), {2, 2, 0}), 0, 1e-6);
}

TEST_F(DogHouseDraggablesTest, APartFadingWhileItGlidesEndsBothOnTheSameStep) {
  evc::ConstructionItem& item = Item();
  item.Take();
  Part().SetPosition({-3.9f, -2, 0});  // 0.1 units from home: still a whole second
  item.Leave();
  // No step runs between Leave and SetColor, so glide and fade start together and must both end on
  // step 50.
  item.SetColor({0, 0, 1, 1});
  Steps(49);
  EXPECT_TRUE(item.left);
  EXPECT_TRUE(item.shouldChangeColor);
  // At 0.98 of an even fade, blue is 0.4 + 0.6 * 0.98 = 0.988 and red 0.8 * 0.02 = 0.016.
  EXPECT_GT(Shown("Part").b, 0.9f);
  EXPECT_LT(Shown("Part").r, 0.1f);
  Steps(1);
  EXPECT_FALSE(item.left);
  EXPECT_FALSE(item.shouldChangeColor);
  EXPECT_EQ(Shown("Part").b, 1);
  EXPECT_EQ(item.currentColor.b, 1);
  EXPECT_NEAR(eng::Distance(Part().position(), {-4, -2, 0}), 0, 1e-6);

  // Standing still, a fade takes its own second.
  item.SetColor({1, 0, 0, 1});
  Steps(49);
  EXPECT_TRUE(item.shouldChangeColor);
  Steps(1);
  EXPECT_FALSE(item.shouldChangeColor);
  EXPECT_EQ(Shown("Part").r, 1);
}

TEST_F(DogHouseDraggablesTest, APotTakenGivesItsColourAndDroppedSpinsAwayAndIsGone) {
  eng::GameObject& pot = *h.Find("Pot");
  auto& colour = *pot.GetComponent<evc::ColorObject>();
  EXPECT_EQ(colour.Take(), 2);
  EXPECT_FALSE(pot.GetComponent<eng::CircleCollider2D>()->enabled());
  colour.Drop({0, 0, 0});
  Steps(25);
  ASSERT_NE(h.Find("Pot"), nullptr);
  // Half of the second has passed, so the scale has shrunk from 2 to about 1.
  EXPECT_NEAR(pot.localScale().x, 1, 0.05f);
  EXPECT_NE(pot.localEulerAngles().z, 0);
  Steps(26);
  // Looked up by name again, because the references taken above must not be used once the pot is
  // gone.
  EXPECT_EQ(h.Find("Pot"), nullptr);
}

TEST_F(DogHouseDraggablesTest, TheBrushGoesHomeWithinItsPaintsWhereverTheyHaveMoved) {
  eng::GameObject& brush = *h.Find("Brush");
  auto& b = *brush.GetComponent<evc::BrushObject>();
  h.Find("Paints")->SetPosition({-2, 2, 0});
  b.Take();
  h.Move(h.WorldToScreen({5, -3, 0}));
  Steps(2);
  EXPECT_NEAR(eng::Distance(brush.position(), {5, -3, 0}), 0, 1e-4);
  b.Leave();
  b.SetColor({0, 1, 0, 1});
  Steps(50);
  // Home is the brush's offset added to where the paints now stand: (-2 + 1, 2 + 0.5). A home
  // remembered in world coordinates would have sent it to (4, -0.5).
  EXPECT_NEAR(eng::Distance(brush.position(), {-1, 2.5f, 0}), 0, 1e-5);
  EXPECT_FALSE(b.shouldChangeColor);
  EXPECT_EQ(b.GetColor().g, 1);
  EXPECT_EQ(Shown("Brush").r, 0);
}

}  // namespace

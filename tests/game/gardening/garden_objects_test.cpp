// The garden's small objects: a draggable GardeningObject let go (its glide home, stepped
// with the frame) and dropped (shrinking to a tenth while it turns a turn a second; a
// dropped "Seed" shows the watering hint and stays where it fell), and a LeafObject cut
// off (falling three units a second while it fades, then gone with its collider off).
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/physics.h"
#include "engine/sprite_renderer.h"
#include "game/gardening/gardening_object.h"
#include "game/gardening/leaf_object.h"
#include "game/tutorial/tutorial_manager.h"
#include "tests/harness.h"

namespace {

using eng::Vec3;
using evc::GardeningObject;
using evc::LeafObject;

constexpr char kBed[] = R"({
  "name": "GardenObjectsFixture",
  "objects": [
    {"name": "Main Camera", "tag": "MainCamera", "position": [0, 0, -10],
     "components": [{"type": "Camera", "orthographicSize": 5.4}]},
    {"name": "Hand", "active": false},
    {"name": "Hints", "components": [{"type": "TutorialManager", "tutorialIndicator": "Hand",
      "tutorials": [{"Message": "a", "LocalPath": "H0"}, {"Message": "b", "LocalPath": "H1"},
                    {"Message": "water", "LocalPath": "H2"}]}]},
    {"name": "Seed", "position": [-4, 2], "scale": 2, "components": [
      {"type": "SpriteRenderer"}, {"type": "BoxCollider2D"},
      {"type": "GardeningObject", "tutorialManager": "Hints"}]},
    {"name": "Pot", "position": [4, 2], "components": [
      {"type": "SpriteRenderer"}, {"type": "BoxCollider2D"},
      {"type": "GardeningObject", "tutorialManager": "Hints"}]},
    {"name": "Leaf", "position": [2, -1], "components": [
      {"type": "SpriteRenderer", "color": "#40c040"}, {"type": "BoxCollider2D"},
      {"type": "LeafObject"}]}
  ]
})";

float Signed(float degrees) { return std::remainder(degrees, 360.0f); }

class GardenObjectsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* key : {"H0", "H1", "H2"}) h.prefs().DeleteKey(key);
    ASSERT_TRUE(h.LoadFixture(kBed));
    h.Step();
  }
  GardeningObject& Object(const std::string& name) {
    return *h.Find(name)->GetComponent<GardeningObject>();
  }
  evc::TutorialManager& Hints() { return *h.Find("Hints")->GetComponent<evc::TutorialManager>(); }

  evc_test::Harness h;
};

TEST_F(GardenObjectsTest, LetGoAGardeningObjectGlidesHomeInASecondOfFrames) {
  GardeningObject& pot = Object("Pot");
  pot.Take();
  EXPECT_FALSE(h.Find("Pot")->GetComponent<eng::BoxCollider2D>()->enabled());
  h.Down(h.WorldToScreen({-2, -3, 0}));
  h.Step();
  EXPECT_EQ(h.Find("Pot")->position(), (Vec3{-2, -3, 0}));
  pot.Leave();
  EXPECT_TRUE(h.Find("Pot")->GetComponent<eng::BoxCollider2D>()->enabled());
  h.StepSeconds(0.5f);
  const Vec3 half = h.Find("Pot")->position();
  EXPECT_NEAR(half.x, 1, 0.05f);
  EXPECT_NEAR(half.y, -0.5f, 0.05f);
  h.StepSeconds(0.55f);
  EXPECT_EQ(h.Find("Pot")->position(), (Vec3{4, 2, 0}));
  EXPECT_FALSE(pot.left);
}

TEST_F(GardenObjectsTest, ADroppedSeedShrinksTurnsShowsTheWateringHintAndStaysWhereItFell) {
  for (const char* name : {"Pot", "Seed"}) {
    SCOPED_TRACE(name);
    GardeningObject& o = Object(name);
    const Vec3 scale = h.Find(name)->localScale();
    o.Take();
    h.Down(h.WorldToScreen({0, -2, 0}));
    h.Step();
    o.Drop();
    h.StepSeconds(0.25f);
    // A quarter of a second: a quarter of the way to a tenth, a quarter of a turn.
    EXPECT_NEAR(h.Find(name)->localScale().x, scale.x * (1 - 0.9f * 0.25f), 0.02f);
    EXPECT_NEAR(Signed(h.Find(name)->localEulerAngles().z), 90, 2);
    h.StepSeconds(0.8f);
    EXPECT_FALSE(o.dropped);
    EXPECT_NEAR(h.Find(name)->localScale().x, scale.x / 10, 1e-4f);
    EXPECT_EQ(h.Find(name)->position(), (Vec3{0, -2, 0}));
    // Only the seed asks for the watering.
    EXPECT_EQ(Hints().currentTutorial, std::string(name) == "Seed" ? 2 : -1);
  }
  EXPECT_EQ(Object("Seed").endPos, (Vec3{0, -2, 0}));
  EXPECT_EQ(Object("Pot").endPos, (Vec3{4, 2, 0}));
  Object("Seed").Leave();
  h.StepSeconds(1.1f);
  EXPECT_EQ(h.Find("Seed")->position(), (Vec3{0, -2, 0}));
}

TEST_F(GardenObjectsTest, ACutLeafFallsAndFadesForASecondThenIsGoneUntilActivated) {
  auto& leaf = *h.Find("Leaf")->GetComponent<LeafObject>();
  auto& picture = *h.Find("Leaf")->GetComponent<eng::SpriteRenderer>();
  auto& box = *h.Find("Leaf")->GetComponent<eng::BoxCollider2D>();
  const eng::Color green = picture.color;
  // Never placed by Activate, it falls from the origin.
  leaf.Cut();
  EXPECT_FALSE(box.enabled());
  h.StepSeconds(0.5f);
  EXPECT_NEAR(h.Find("Leaf")->position().y, -1.5f, 0.02f);
  EXPECT_NEAR(h.Find("Leaf")->position().x, 0, 1e-5f);
  EXPECT_NEAR(picture.color.a, 0.5f, 0.02f);
  EXPECT_EQ(picture.color.g, green.g);
  h.StepSeconds(0.55f);
  EXPECT_FALSE(leaf.cut);
  EXPECT_EQ(picture.color.a, 0);
  EXPECT_EQ(h.Find("Leaf")->position(), (Vec3{0, 0, 0}));
  EXPECT_FALSE(box.enabled());
  // Activated at a place, it can be cut again and falls from there; it stays invisible.
  leaf.Activate({2, -1, 0});
  EXPECT_TRUE(box.enabled());
  EXPECT_EQ(h.Find("Leaf")->position(), (Vec3{0, 0, 0}));
  leaf.Cut();
  h.StepSeconds(0.5f);
  EXPECT_NEAR(h.Find("Leaf")->position().y, -2.5f, 0.02f);
  EXPECT_NEAR(h.Find("Leaf")->position().x, 2, 1e-5f);
}

}  // namespace

// The bathroom's tool of the draggable family on its own: it follows the finger, glides
// home in a second, and notes the cat, and only the cat, touching it.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>

#include "game/petcare/pet_care_object.h"
#include "tests/harness.h"

namespace {

using eng::Vec3;

constexpr float kStep = 0.02f;  // one physics step a frame

constexpr char kRug[] = R"({
  "name": "RugFixture",
  "objects": [
    {"name": "Main Camera", "tag": "MainCamera", "position": [0, 0, -10],
     "components": [{"type": "Camera", "orthographicSize": 5}]},
    {"name": "Comb", "position": [-4, -3], "components": [
      {"type": "SpriteRenderer"}, {"type": "BoxCollider2D", "isTrigger": true},
      {"type": "PetCareObject"}]},
    {"name": "Pet", "position": [0, 2], "components": [
      {"type": "SpriteRenderer"}, {"type": "BoxCollider2D"}]},
    {"name": "Stool", "position": [4, 2], "components": [
      {"type": "SpriteRenderer"}, {"type": "BoxCollider2D"}]}
  ]
})";

size_t CountLines(evc_test::Harness& h, const std::string& line) {
  return std::count(h.log().Lines().begin(), h.log().Lines().end(), line);
}

TEST(PetScriptsTest, TheToolFollowsTheFingerGlidesHomeInASecondAndNotesOnlyTheCat) {
  evc_test::Harness h;
  ASSERT_TRUE(h.LoadFixture(kRug));
  h.Step(1, kStep);
  eng::GameObject& comb = *h.Find("Comb");
  auto* tool = comb.GetComponent<evc::PetCareObject>();
  const Vec3 home = comb.position();
  // Carried, its collider is off; let go, it is on again where it lies, and what it then
  // touches is noticed: a stool is no cat.
  for (const auto& [over, notes] : {std::pair<Vec3, size_t>{{4, 2, 0}, 0u}, {{0, 2, 0}, 1u}}) {
    tool->Take();
    h.Move(h.WorldToScreen(over));
    h.Step(2, kStep);
    EXPECT_EQ(comb.position(), over);
    tool->Leave();
    h.Step(25, kStep);
    const Vec3 halfway = (over + home) * 0.5f;
    EXPECT_NEAR(comb.position().x, halfway.x, 0.01f);
    EXPECT_NEAR(comb.position().y, halfway.y, 0.01f);
    h.Step(25, kStep);
    EXPECT_EQ(comb.position(), home);
    EXPECT_EQ(CountLines(h, "TEST"), notes);
  }
}

}  // namespace

// The tool and place scripts for scenes that drive their tools by Take, Leave and Drop:
// a taken tool tells its number and lets the point test see past it; dropped, it shrinks
// to a tenth of its size while spinning faster and faster, and is gone after one second.
#include "game/toolorganizing/tool_object.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/physics.h"
#include "game/toolorganizing/socket_object.h"
#include "tests/harness.h"

namespace {

using eng::Vec3;

constexpr char kBench[] = R"({
  "name": "ToolObjectFixture",
  "objects": [
    {"name": "Main Camera", "tag": "MainCamera", "position": [0, 0, -10],
     "components": [{"type": "Camera", "orthographicSize": 5.4}]},
    {"name": "Hammer", "position": [-2, -1], "scale": [2, 3, 1], "components": [
      {"type": "SpriteRenderer"}, {"type": "CircleCollider2D", "radius": 0.5},
      {"type": "ToolObject", "toolNo": 7}]},
    {"name": "Hook", "position": [2, 2], "components": [{"type": "SocketObject", "socketNo": 4}]}
  ]
})";

constexpr float kStep = 0.02f;  // one physics step a frame

class ToolObjectTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(h.LoadFixture(kBench));
    h.Step(1, kStep);
    tool = h.Find("Hammer")->GetComponent<evc::ToolObject>();
    ASSERT_NE(tool, nullptr);
  }
  eng::CircleCollider2D& Collider() {
    return *h.Find("Hammer")->GetComponent<eng::CircleCollider2D>();
  }

  evc_test::Harness h;
  evc::ToolObject* tool = nullptr;
};

TEST_F(ToolObjectTest, TakeTellsTheToolsNumberAndFreesThePointTestBeneathIt) {
  EXPECT_EQ(tool->GetToolNo(), 7);
  EXPECT_EQ(tool->Take(), 7);
  EXPECT_TRUE(tool->isTaken);
  EXPECT_FALSE(Collider().enabled());
  EXPECT_EQ(h.scene().physics().PointTest({-2, -1}), nullptr);
  tool->Leave();
  EXPECT_TRUE(tool->left);
  EXPECT_TRUE(Collider().enabled());
  EXPECT_EQ(h.Find("Hook")->GetComponent<evc::SocketObject>()->GetSocketNo(), 4);
}

TEST_F(ToolObjectTest, ADroppedToolShrinksToATenthWhileSpinningAndIsGoneAfterOneSecond) {
  tool->Take();
  tool->Drop();
  EXPECT_FALSE(tool->isTaken);
  EXPECT_TRUE(tool->dropped);
  EXPECT_FALSE(Collider().enabled());
  h.Step(25, kStep);  // half way
  eng::GameObject* hammer = h.Find("Hammer");
  ASSERT_NE(hammer, nullptr);
  EXPECT_NEAR(hammer->localScale().x, 2 * (1 - 0.9f * 0.5f), 1e-3f);
  EXPECT_NEAR(hammer->localScale().y, 3 * (1 - 0.9f * 0.5f), 1e-3f);
  const float turnedHalfWay = hammer->localEulerAngles().z;
  h.Step(1, kStep);
  const float oneStepMore = hammer->localEulerAngles().z - turnedHalfWay;
  EXPECT_NEAR(std::fmod(oneStepMore + 360, 360.0f), 0.52f * 360, 0.1f);  // the spin speeds up
  h.Step(23, kStep);
  ASSERT_NE(h.Find("Hammer"), nullptr);
  EXPECT_NEAR(h.Find("Hammer")->localScale().x, 0.2f, 0.05f);
  h.Step(2, kStep);
  EXPECT_EQ(h.Find("Hammer"), nullptr);
}

}  // namespace

#include "engine/animation.h"

#include <gtest/gtest.h>

#include "engine/sprite_renderer.h"
#include "engine/ui.h"
#include "tests/engine/bare_engine.h"

namespace {

using eng::Animator;
using eng::SpriteRenderer;
using evc_test::BareEngine;

// Idle loops two frames at 4 fps; Jump plays two frames once and goes back to Idle; Happy
// can only be reached from Idle; Sleep plays once and stays on its last frame.
constexpr const char* kCat = R"({
  "default": "Idle",
  "states": [
    {"name": "Idle", "frames": ["cat/idle0", "cat/idle1"], "fps": 4},
    {"name": "Jump", "frames": ["cat/jump0", "cat/jump1"], "fps": 4, "loop": false, "next": "Idle"},
    {"name": "Happy", "frames": ["cat/happy"]},
    {"name": "Sleep", "frames": ["cat/sleep0", "cat/sleep1"], "fps": 4, "loop": false}
  ],
  "transitions": [
    {"from": "*", "trigger": "Jump", "to": "Jump"},
    {"from": "Idle", "trigger": "Pet", "to": "Happy"},
    {"from": "*", "trigger": "Sleep", "to": "Sleep"}
  ]
})";

// Gives each test a fresh engine with a cat already awake in its default state. The assertion in
// SetUp is fatal, so a controller that fails to load skips the test body instead of letting it run
// on a null pointer.
class AnimatorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* f : {"idle0", "idle1", "jump0", "jump1", "happy", "sleep0", "sleep1"})
      world.Write(std::string("cat/") + f + ".svg", R"(<svg width="10" height="10"/>)");
    world.Write("animations/cat.json", kCat);
    world.Write("animations/dog.json", R"({"states": [{"name": "Wag", "frames": ["cat/happy"]}]})");
    cat = world.scene().CreateObject("Cat");
    renderer = cat->AddComponent<SpriteRenderer>();
    cat->SetActive(false);  // so that the controller is in place before Awake, as a scene sets it
    animator = cat->AddComponent<Animator>();
    animator->controller = world.engine().resources.LoadController("animations/cat");
    ASSERT_NE(animator->controller, nullptr);
    cat->SetActive(true);
  }
  /// The name of the sprite file shown ("idle0").
  std::string Shown() const {
    if (!renderer->sprite) return "";
    std::string path = renderer->sprite->path;
    return path.substr(path.find('/') + 1);
  }
  // Rounds to whole frames of 1/60 s: 0.3 s is 18 frames and 0.55 s is 33.
  void Seconds(float s) {
    for (int i = 0; i < static_cast<int>(s * 60 + 0.5f); ++i) world.Frame();
  }

  BareEngine world;
  eng::GameObject* cat = nullptr;
  SpriteRenderer* renderer = nullptr;
  Animator* animator = nullptr;
};

// Idle lasts 0.5 s in all, so 0.3 s falls in its second frame and 0.6 s is 0.1 s into the next
// pass.
TEST_F(AnimatorTest, StartsInTheDefaultStateAndLoopsItsFrames) {
  EXPECT_EQ(animator->CurrentStateName(), "Idle");
  EXPECT_EQ(Shown(), "idle0");
  Seconds(0.3f);
  EXPECT_EQ(Shown(), "idle1");
  Seconds(0.3f);
  EXPECT_EQ(Shown(), "idle0");
}

// Sixty frames run, but a time scale of 0 lets no game time pass, so the picture has to stay.
TEST_F(AnimatorTest, FramesFollowGameTime) {
  world.engine().time.timeScale = 0;
  Seconds(1);
  EXPECT_EQ(Shown(), "idle0");
}

TEST_F(AnimatorTest, TriggerTakesAMatchingTransitionAtOnce) {
  animator->SetTrigger("Jump");
  EXPECT_TRUE(animator->IsInState("Jump"));
  EXPECT_EQ(Shown(), "jump0");
  Seconds(0.3f);
  EXPECT_EQ(Shown(), "jump1");
  // A state that plays once goes on to its next state at its end.
  Seconds(0.3f);
  EXPECT_TRUE(animator->IsInState("Idle"));
  EXPECT_EQ(Shown(), "idle0");
}

// Pet has no transition out of Jump, so it stays pending until Jump ends after 0.5 s and Idle is
// entered; Happy then follows without a new call.
TEST_F(AnimatorTest, TriggerWaitsUntilAStateChangeLetsItMatch) {
  animator->SetTrigger("Jump");
  animator->SetTrigger("Pet");  // only from Idle
  EXPECT_TRUE(animator->IsInState("Jump"));
  animator->SetTrigger("Pet");  // set twice, used once
  Seconds(0.55f);
  EXPECT_TRUE(animator->IsInState("Happy"));
  EXPECT_EQ(Shown(), "happy");
  animator->SetTrigger("Jump");
  Seconds(0.55f);
  // Jump has ended in Idle again. Had the second Pet been kept as well, it would have led on to
  // Happy here.
  EXPECT_TRUE(animator->IsInState("Idle"));

  // A reset trigger is forgotten.
  animator->SetTrigger("Jump");
  animator->SetTrigger("Pet");
  animator->ResetTrigger("Pet");
  Seconds(0.55f);
  EXPECT_TRUE(animator->IsInState("Idle"));
  animator->SetTrigger("Nothing");  // no transition uses it: harmless
  EXPECT_TRUE(animator->IsInState("Idle"));
}

// Sleep has neither a loop nor a next state, and 2 s is four times its length.
TEST_F(AnimatorTest, StateWithoutNextStaysOnItsLastFrame) {
  animator->SetTrigger("Sleep");
  Seconds(2);
  EXPECT_TRUE(animator->IsInState("Sleep"));
  EXPECT_EQ(Shown(), "sleep1");
}

// The trigger set while disabled must not fire after enabling. The last picture also shows that
// the disabled 0.3 s was not counted: 0.6 s in all would have come round to idle0.
TEST_F(AnimatorTest, DisabledAnimatorNeitherAdvancesNorTakesTriggers) {
  animator->SetEnabled(false);
  Seconds(0.3f);
  EXPECT_EQ(Shown(), "idle0");
  animator->SetTrigger("Jump");
  EXPECT_TRUE(animator->IsInState("Idle"));
  animator->SetEnabled(true);
  Seconds(0.3f);
  EXPECT_TRUE(animator->IsInState("Idle"));
  EXPECT_EQ(Shown(), "idle1");
}

TEST_F(AnimatorTest, ControllerReplacedAtRunTimeByPath) {
  EXPECT_TRUE(animator->SetController("animations/dog"));
  EXPECT_TRUE(animator->IsInState("Wag"));
  EXPECT_EQ(Shown(), "happy");

  // A failed load leaves the old controller and its state in place, and logs both the missing
  // asset and the animator that wanted it.
  EXPECT_FALSE(animator->SetController("animations/none"));
  EXPECT_TRUE(world.log().Contains("error: missing asset 'animations/none'"));
  EXPECT_TRUE(world.log().Contains(
      "error: Animator on 'Cat': no controller 'animations/none', keeping 'animations/dog'"));
  EXPECT_EQ(animator->controller, world.engine().resources.LoadController("animations/dog"));
  EXPECT_TRUE(animator->IsInState("Wag"));

  // The cast selects the overload that takes a controller, not the one that takes a path. The
  // frames run afterwards check that an animator without a controller can still be stepped.
  animator->SetController(static_cast<const eng::AnimatorController*>(nullptr));
  EXPECT_EQ(animator->CurrentStateName(), "");
  Seconds(0.1f);
}

// Whatever its frame rate, a state shows one of its own frames: a rate of any size times the
// time it has played (past every whole number type) still picks a frame, looped or held.
TEST_F(AnimatorTest, AnyFrameRateShowsOneOfTheStatesFrames) {
  world.Write("animations/fast.json", R"({"states": [
    {"name": "Spin", "frames": ["cat/idle0", "cat/idle1"], "fps": 3e38},
    {"name": "Once", "frames": ["cat/jump0", "cat/jump1"], "fps": 1e30, "loop": false}],
    "transitions": [{"trigger": "Once", "to": "Once"}]})");
  ASSERT_TRUE(animator->SetController("animations/fast"));
  for (int i = 0; i < 3; ++i) {
    world.Frame(0.5f);
    EXPECT_TRUE(Shown() == "idle0" || Shown() == "idle1") << Shown();
  }
  animator->SetTrigger("Once");
  world.Frame(0.5f);
  EXPECT_EQ(Shown(), "jump1") << "held on its last frame";
}

// No frame runs in this test, so both the first picture and the jump have to reach the image
// within the calls themselves.
TEST_F(AnimatorTest, PlaysOnAUiImageWhenThereIsNoSpriteRenderer) {
  auto* badge = world.scene().CreateObject("Badge");
  auto* image = badge->AddComponent<eng::Image>();
  auto* a = badge->AddComponent<Animator>();
  a->SetController(world.engine().resources.LoadController("animations/cat"));
  ASSERT_NE(image->sprite, nullptr);
  EXPECT_EQ(image->sprite->path, "cat/idle0");
  a->SetTrigger("Jump");
  EXPECT_EQ(image->sprite->path, "cat/jump0");
}

}  // namespace

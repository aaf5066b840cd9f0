// The pet care manager on a small bathroom: the cat, the four tools, the bar, the lather,
// played through the pointer as a child would: wrong presses, the bar filling while a
// tool is rubbed over the cat and draining after its mark, letting go early, the soap's
// and the shower's work, the towel's ending, the ways out.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "engine/animation.h"
#include "engine/audio.h"
#include "engine/particles.h"
#include "engine/physics.h"
#include "engine/sprite_renderer.h"
#include "engine/tween.h"
#include "engine/ui.h"
#include "game/petcare/pet_care_manager.h"
#include "game/shell/keys.h"
#include "tests/game/chore/ways_out.h"
#include "tests/harness.h"

namespace {

using eng::Vec2;
using eng::Vec3;
using evc::PetCareManager;

// The cat in the middle, the tools in a row below it. 100 pixels to a world unit.
constexpr char kBathroom[] = R"({
  "name": "PetCareFixture",
  "templates": {
    "tool": {"components": [
      {"type": "SpriteRenderer", "sprite": "sprites/petcare/comb.svg", "sortingOrder": 10},
      {"type": "BoxCollider2D", "size": [1.6, 1.2]}]}
  },
  "objects": [
    {"name": "Main Camera", "tag": "MainCamera", "position": [0, 0, -10],
     "components": [{"type": "Camera", "orthographicSize": 5.4}]},
    {"name": "Pet", "tag": "Pet", "position": [0, 1.5], "components": [
      {"type": "SpriteRenderer", "sprite": "sprites/petcare/cat_idle.svg", "sortingOrder": 5},
      {"type": "Animator", "controller": "animations/petcare_cat.json"},
      {"type": "BoxCollider2D", "size": [3, 3]}]},
    {"template": "tool", "repeat": [
      {"name": "0", "position": [-6, -3.5]},
      {"name": "1", "position": [-2, -3.5], "components": [{"type": "SpriteRenderer"},
        {"type": "BoxCollider2D"},
        {"type": "Animator", "controller": "animations/petcare_soap.json"}]},
      {"name": "2", "position": [2, -3.5], "components": [{"type": "SpriteRenderer"},
        {"type": "BoxCollider2D"},
        {"type": "Animator", "controller": "animations/petcare_shower.json"}]},
      {"name": "3", "position": [6, -3.5]}]},
    {"name": "Lather", "position": [0, 1.5], "components": [
      {"type": "ParticleSystem", "looping": true, "count": 10}]},
    {"name": "Hand", "active": false},
    {"name": "Tutorial", "components": [{"type": "TutorialManager", "tutorialIndicator": "Hand",
      "tutorials": [{"Target": "0", "DragTarget": "Pet", "Message": "comb", "LocalPath": "P0",
                     "tutorialType": 1}]}]},
    {"name": "Canvas", "components": [{"type": "Canvas", "sortingOrder": 10}], "children": [
      {"name": "Bar", "position": [0, -480], "components": [
        {"type": "RectTransform", "size": [600, 50]},
        {"type": "Image", "fillMethod": 1, "fillAmount": 0}]},
      {"name": "Back", "position": [-820, 420], "components": [
        {"type": "RectTransform", "size": [150, 150]},
        {"type": "Button", "onClick": [{"target": "Manager", "method": "BackToMenu"}]}]}]},
    {"name": "Congrats", "components": [{"type": "Canvas", "sortingOrder": 20}], "children": [
      {"name": "Tebrikler", "active": false, "components": [{"type": "RectTransform"}]}]},
    {"name": "LoadingCanvas", "components": [{"type": "Canvas", "sortingOrder": 50}], "children": [
      {"name": "Loading", "active": false, "components": [{"type": "LoadingScreen"}]}]},
    {"name": "SoundRoot", "children": [{"name": "SFX", "components": [
      {"type": "AudioSource"},
      {"type": "SoundManager", "sounds": ["sounds/petcare/lather.wav", null,
        "sounds/petcare/shower.wav", "sounds/petcare/rub.wav", "sounds/petcare/done.wav",
        null, null, null, "sounds/common/wrong.wav"]}]}]},
    {"name": "Manager", "components": [{"type": "PetCareManager",
      "loadingCanvas": "LoadingCanvas/Loading", "bar": "Canvas/Bar", "catAnimator": "Pet",
      "tutorialManager": "Tutorial", "particleEffect": "Lather", "soundManager": "SoundRoot/SFX",
      "mainCanvas": "Congrats", "tarak": "0", "sabun": "1", "dus": "2", "havlu": "3",
      "tebrikler": "Congrats/Tebrikler"}]}
  ]
})";

constexpr char kLather[] = "sounds/petcare/lather.wav";
constexpr char kShower[] = "sounds/petcare/shower.wav";
constexpr char kRub[] = "sounds/petcare/rub.wav";
constexpr char kDone[] = "sounds/petcare/done.wav";
constexpr char kWrong[] = "sounds/common/wrong.wav";
constexpr float kFrame = 1.0f / 60;

/// Where a bar at `from`, rubbed for `seconds` towards `target`, stands: the share of the
/// way taken each frame grows with the time rubbed, so the bar goes like 1 - e^(-t²/8).
float Filled(float from, float target, float seconds) {
  return target - (target - from) * std::exp(-seconds * seconds / 8);
}
/// A bar at `from` rubbed on for `seconds` after its mark: it drains like e^(-t²/20).
float Drained(float from, float seconds) { return from * std::exp(-seconds * seconds / 20); }

class PetCareTest : public ::testing::Test {
 protected:
  void SetUp() override {
    h.prefs().DeleteKey("P0");
    ASSERT_TRUE(h.LoadFixture(kBathroom));
    pc = h.Find("Manager")->GetComponent<PetCareManager>();
    ASSERT_NE(pc, nullptr);
    h.Step();
  }

  Vec2 At(const std::string& name, Vec2 offset = {}) { return h.ScreenOf(*h.Find(name)) + offset; }
  eng::GameObject& Tool(int step) { return *h.Find(std::to_string(step)); }
  float Fill() { return h.Path("Canvas/Bar")->GetComponent<eng::Image>()->fillAmount(); }
  bool Shaking(int step) { return h.scene().tweens().IsTweening(Tool(step)); }
  const std::vector<std::string>& Played() {
    return dynamic_cast<eng::HeadlessAudio&>(h.engine().audio()).played();
  }
  size_t Count(const char* clip) { return std::count(Played().begin(), Played().end(), clip); }
  eng::Animator& AnimatorOf(const std::string& name) {
    return *h.Find(name)->GetComponent<eng::Animator>();
  }
  eng::ParticleSystem& Lather() { return *h.Find("Lather")->GetComponent<eng::ParticleSystem>(); }

  void Press(const std::string& name) {
    h.Down(At(name));
    h.Step();
  }
  /// Takes the tool of `step` and brings it over the cat: the first frame of rubbing.
  void TakeToCat(int step) {
    Press(std::to_string(step));
    h.Move(At("Pet"));
    h.Step();
  }
  /// Goes on rubbing until `seconds` of rubbing have passed since TakeToCat (frames).
  void RubFor(int frames) { h.Step(frames); }
  /// Frames of rubbing until the step's mark is passed.
  int RubToMark(int step) {
    int frames = 0;
    while (!pc->updateCurrentTypeOnReset && pc->currentType == step && frames < 1200) {
      h.Step();
      ++frames;
    }
    return frames;
  }
  void LetGoAndWaitHome() {
    h.Up(h.engine().input.PointerPosition());
    h.Step();
    h.StepSeconds(1.5f);
  }
  /// Rubs the towel in hand until the game ends (ten seconds at most).
  void FinishWithTheTowel() {
    for (int i = 0; i < 600 && pc->currentType == 3; ++i) h.Step();
  }
  /// Cares for the cat up to `step`, each tool rubbed to its mark and brought home.
  void PlayUpTo(int step) {
    for (int s = 0; s < step; ++s) {
      TakeToCat(s);
      RubToMark(s);
      LetGoAndWaitHome();
    }
    ASSERT_EQ(pc->currentType, step);
  }

  evc_test::Harness h;
  PetCareManager* pc = nullptr;
};

TEST_F(PetCareTest, AWrongPressPlaysTheWrongSoundAndShakesTheDueTool) {
  // At step 0 everything but the comb is wrong, the cat included.
  for (const char* wrong : {"1", "2", "3", "Pet"}) {
    SCOPED_TRACE(wrong);
    const size_t before = Count(kWrong);
    Press(wrong);
    h.Up(At(wrong));
    h.Step();
    EXPECT_EQ(Count(kWrong), before + 1);
    EXPECT_TRUE(Shaking(0));
    EXPECT_FALSE(pc->objectOnMove);
    for (int other : {1, 2, 3}) EXPECT_FALSE(Shaking(other)) << other;
    h.StepSeconds(1.1f);
    EXPECT_FALSE(Shaking(0));
    EXPECT_EQ(Tool(0).eulerAngles(), (Vec3{0, 0, 0}));  // the wobble ends at rest
  }
  // A press on nothing at all is no wrong press.
  const size_t before = Count(kWrong);
  h.Down({1800, 1000});
  h.Step();
  EXPECT_EQ(Count(kWrong), before);
}

TEST_F(PetCareTest, TheCombIsTakenFromAShakeAndPassesTheHint) {
  Press("3");
  ASSERT_TRUE(Shaking(0));
  const Vec3 home = Tool(0).position();
  Press("0");
  EXPECT_TRUE(pc->objectOnMove);
  EXPECT_FALSE(Shaking(0));  // the shake stops where it is
  EXPECT_EQ(h.prefs().GetInt("P0", 1), 0);
  EXPECT_FALSE(Tool(0).GetComponent<eng::BoxCollider2D>()->enabled());
  EXPECT_EQ(Tool(0).GetComponent<eng::SpriteRenderer>()->sortingOrder, 1000);
  EXPECT_EQ(pc->objectStartPos, home);
  h.Move(At("Pet"));
  h.Step();
  EXPECT_EQ(Tool(0).position(), (Vec3{0, 1.5f, 0}));
}

TEST_F(PetCareTest, TheBarFillsFasterTheLongerTheCombIsRubbed) {
  TakeToCat(0);
  // Seconds of rubbing and where the comb's bar (target 0.25) then stands.
  int rubbed = 1;
  for (float seconds : {0.5f, 1.0f, 2.0f, 3.0f, 4.0f, 4.9f}) {
    const int frames = static_cast<int>(std::lround(seconds / kFrame));
    RubFor(frames - rubbed);
    rubbed = frames;
    SCOPED_TRACE(seconds);
    EXPECT_NEAR(Fill(), Filled(0, 0.25f, seconds), 0.004f);
    EXPECT_EQ(pc->currentType, 0);
    EXPECT_FALSE(pc->updateCurrentTypeOnReset);
  }
  // The comb's rub sound, and the cat enjoys it.
  EXPECT_GE(Count(kRub), 1u);
  EXPECT_EQ(AnimatorOf("Pet").CurrentStateName(), "cat");
}

TEST_F(PetCareTest, RubbingOnAfterTheMarkDrainsTheBarButTheStepIsDone) {
  TakeToCat(0);
  const int frames = RubToMark(0);
  EXPECT_NEAR(frames * kFrame, 5.1f, 0.15f);
  const float atMark = Fill();
  EXPECT_GT(atMark, 0.24f);
  EXPECT_TRUE(pc->downgradeFlag);
  RubFor(120);
  EXPECT_NEAR(Fill(), Drained(atMark, 2), 0.01f);
  RubFor(180);
  EXPECT_NEAR(Fill(), Drained(atMark, 5), 0.01f);
  EXPECT_NEAR(Fill(), 0.07f, 0.01f);
  // The step still advances, but only once the comb is home.
  h.Up(At("Pet"));
  h.Step();
  EXPECT_EQ(pc->currentType, 0);
  EXPECT_TRUE(pc->objectOnReset);
  h.StepSeconds(1.5f);
  EXPECT_EQ(pc->currentType, 1);
  EXPECT_FALSE(pc->objectOnReset);
  EXPECT_TRUE(Tool(0).GetComponent<eng::BoxCollider2D>()->enabled());
  EXPECT_EQ(Tool(0).GetComponent<eng::SpriteRenderer>()->sortingOrder, 0);
  // The soap's target is 0.5: from the drained bar it has further to go.
  TakeToCat(1);
  RubFor(59);
  EXPECT_NEAR(Fill(), Filled(0.07f, 0.5f, 1), 0.01f);
}

TEST_F(PetCareTest, TheToolInHandAwayFromTheCatLeavesTheBarAlone) {
  TakeToCat(0);
  RubFor(120);
  const float fill = Fill();
  const float timer = pc->barTimer;
  h.Move(At("3", {0, 200}));
  h.Step(120);
  EXPECT_EQ(Fill(), fill);
  EXPECT_EQ(pc->barTimer, timer);
  // Past the mark, away from the cat, the bar does not drain either.
  h.Move(At("Pet"));
  h.Step();
  RubToMark(0);
  const float atMark = Fill();
  h.Move(At("3", {0, 200}));
  h.Step(120);
  EXPECT_EQ(Fill(), atMark);
}

TEST_F(PetCareTest, LettingGoBeforeTheMarkKeepsTheStepAndTheBar) {
  PlayUpTo(1);
  TakeToCat(1);
  for (int i = 0; i < 600 && Fill() < 0.3f; ++i) h.Step();
  const float fill = Fill();
  const Vec3 home = pc->objectStartPos;
  h.Up(At("Pet"));
  h.Step();
  EXPECT_FALSE(pc->objectOnMove);
  EXPECT_EQ(pc->barTimer, 0);
  h.StepSeconds(1.5f);
  EXPECT_EQ(Tool(1).position(), home);
  EXPECT_EQ(pc->currentType, 1);
  EXPECT_EQ(Fill(), fill);
  // The next hold starts its acceleration afresh.
  TakeToCat(1);
  RubFor(59);
  EXPECT_NEAR(Fill(), Filled(fill, 0.5f, 1), 0.004f);
}

TEST_F(PetCareTest, TheSoapLathersTheCatAndEveryLetGoStopsTheSound) {
  PlayUpTo(1);
  TakeToCat(1);
  EXPECT_EQ(Played().back(), kLather);
  EXPECT_TRUE(Lather().isEmitting());
  EXPECT_EQ(AnimatorOf("1").CurrentStateName(), "soap");
  // The lather's sound ends and the rub takes over while the soap goes on.
  h.StepSeconds(1);
  EXPECT_GE(Count(kRub), 1u);
  h.Up(At("Pet"));
  h.Step();
  EXPECT_FALSE(h.Path("SoundRoot/SFX")->GetComponent<eng::AudioSource>()->isPlaying());
}

TEST_F(PetCareTest, TheShowerSoundsAtPickUpAndRinsesTheLatherAway) {
  PlayUpTo(2);
  ASSERT_TRUE(Lather().isEmitting());
  Press("2");
  EXPECT_EQ(Played().back(), kShower);
  EXPECT_TRUE(Lather().isEmitting());  // not before the shower is over the cat
  h.Move(At("Pet"));
  h.Step();
  EXPECT_FALSE(Lather().isEmitting());
  EXPECT_EQ(AnimatorOf("2").CurrentStateName(), "1");
  // One pour lasts a second; over the cat it pours again whenever one ends.
  h.StepSeconds(3);
  EXPECT_EQ(AnimatorOf("2").CurrentStateName(), "1");
  // Let go, it finishes its pour and rests.
  h.Up(At("Pet"));
  h.Step();
  h.StepSeconds(1.2f);
  EXPECT_EQ(AnimatorOf("2").CurrentStateName(), "Idle");
  // The shower sounds once, at pick-up, not again while rubbing.
  EXPECT_EQ(Count(kShower), 1u);
}

TEST_F(PetCareTest, TheTowelEndsTheGameWhileStillHeld) {
  h.engine().scenes.LoadBuildTable("scenes/build.json");
  PlayUpTo(3);
  const Vec3 home = Tool(3).position();
  TakeToCat(3);
  FinishWithTheTowel();
  EXPECT_GE(Fill(), 0.99f);
  EXPECT_EQ(pc->currentType, -1);
  // The towel leaves the finger and glides home; the congratulation is up at once.
  EXPECT_FALSE(pc->objectOnMove);
  EXPECT_TRUE(pc->objectOnReset);
  EXPECT_EQ(Played().back(), kDone);
  EXPECT_EQ(h.prefs().GetInt(evc::keys::kLastGame, 0), PetCareManager::kLastGame);
  EXPECT_TRUE(h.Path("Congrats/Tebrikler")->activeSelf());
  EXPECT_EQ(h.Find("Congrats")->GetComponent<eng::Canvas>()->sortingOrder, 1000);
  h.StepSeconds(1.9f);
  EXPECT_EQ(Tool(3).position(), home);
  EXPECT_TRUE(h.Path("Congrats/Tebrikler")->activeSelf());
  h.StepSeconds(0.2f);
  EXPECT_FALSE(h.Path("Congrats/Tebrikler")->activeSelf());
  EXPECT_TRUE(h.Path("LoadingCanvas/Loading")->activeSelf());
  h.StepSeconds(2.1f);
  EXPECT_EQ(h.scene().buildIndex(), evc::scenes::kMainMenu);
}

TEST_F(PetCareTest, AfterTheEndEveryPressIsWrongAndNothingShakes) {
  PlayUpTo(3);
  TakeToCat(3);
  FinishWithTheTowel();
  // The towel home and upright (its turn takes 4 s), the congratulation over; the
  // fixture has no menu to load, so the scene stays.
  h.StepSeconds(4.5f);
  for (int step : {0, 1, 2, 3}) ASSERT_FALSE(Shaking(step)) << step;
  for (const char* name : {"0", "3", "Pet"}) {
    const size_t before = Count(kWrong);
    Press(name);
    EXPECT_EQ(Count(kWrong), before + 1) << name;
    EXPECT_FALSE(pc->objectOnMove) << name;
    for (int step : {0, 1, 2, 3}) EXPECT_FALSE(Shaking(step)) << name << " " << step;
  }
}

TEST_F(PetCareTest, ThePressesOfAToolGlidingHomeAreIgnored) {
  TakeToCat(0);
  RubFor(30);
  h.Up(At("Pet"));
  h.Step();
  ASSERT_TRUE(pc->objectOnReset);
  const size_t before = Count(kWrong);
  Press("1");  // wrong, but not heard while the comb is on its way
  Press("0");
  EXPECT_EQ(Count(kWrong), before);
  EXPECT_FALSE(pc->objectOnMove);
}

TEST_F(PetCareTest, TheWaysOutWriteTheMotherPanel) {
  evc_test::ExpectWaysOut(h, At("Back"), PetCareManager::kLastGame);
}

TEST(PetCareBadSceneTest, ACatWithoutBarOrAnimationsIsLoggedAndCanStillBeCaredFor) {
  std::string scene = kBathroom;
  for (const char* cut : {R"("bar": "Canvas/Bar", )", R"("catAnimator": "Pet",)"}) {
    scene.erase(scene.find(cut), std::string(cut).size());
  }
  const std::string soapAnimator =
      R"(,
        {"type": "Animator", "controller": "animations/petcare_soap.json"})";
  scene.erase(scene.find(soapAnimator), soapAnimator.size());
  evc_test::Harness h;
  ASSERT_TRUE(h.LoadFixture(scene));
  h.Step();
  auto* pc = h.Find("Manager")->GetComponent<PetCareManager>();
  for (int step = 0; step < 2; ++step) {
    h.Down(h.ScreenOf(*h.Find(std::to_string(step))));
    h.Step();
    h.Move(h.ScreenOf(*h.Find("Pet")));
    for (int i = 0; i < 600 && !pc->updateCurrentTypeOnReset; ++i) h.Step();
    h.Up(h.ScreenOf(*h.Find("Pet")));
    h.Step();
    h.StepSeconds(1.5f);
  }
  EXPECT_EQ(pc->currentType, 2);
  // Each fault once, naming where it is, however long the child rubs.
  for (const char* line : {"error: no progress bar (PetCareManager.bar on 'Manager')",
                           "error: the cat has no animator (PetCareManager.catAnimator on "
                           "'Manager')",
                           "error: tool '1' has no animation"}) {
    EXPECT_EQ(std::count(h.log().Lines().begin(), h.log().Lines().end(), line), 1) << line;
  }
}

TEST(PetCareBadSceneTest, AToolNotNamedAfterItsStepOrACatWithoutItsTagIsLoggedAndTheRestPlays) {
  // The soap named for what it is rather than for its step could never be picked, and a
  // cat without its tag never cared for: the child would hear only the wrong sound. The
  // scene is told of once, when it opens.
  std::string scene = kBathroom;
  const std::pair<std::string, std::string> renames[] = {
      {R"({"name": "1",)", R"({"name": "Soap",)"},
      {R"("sabun": "1")", R"("sabun": "Soap")"},
      {R"("name": "Pet", "tag": "Pet")", R"("name": "Pet")"}};
  for (const auto& [from, to] : renames) {
    scene.replace(scene.find(from), from.size(), to);
  }
  evc_test::Harness h;
  ASSERT_TRUE(h.LoadFixture(scene));
  h.Step();
  EXPECT_TRUE(h.log().Contains(
      "error: tool 'Soap' (PetCareManager.sabun on 'Manager') is named 'Soap', not '1': it can "
      "never be picked"));
  EXPECT_TRUE(h.log().Contains(
      "error: no cat: nothing in the scene has the tag 'Pet' (PetCareManager on 'Manager')"));
  auto* pc = h.Find("Manager")->GetComponent<PetCareManager>();
  h.Down(h.ScreenOf(*h.Find("0")));
  h.Step();
  EXPECT_TRUE(pc->objectOnMove);
}

}  // namespace

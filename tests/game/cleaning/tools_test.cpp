// The cleaning room's object scripts: the sponge brightening (its fade sharing the
// glide's timer), the spot fading a tenth per clean, and the bottle spraying while held
// near the sponge and hiding its spray once home.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>

#include "engine/animation.h"
#include "engine/audio.h"
#include "engine/sprite_renderer.h"
#include "game/cleaning/cleaner_object.h"
#include "game/cleaning/cleaning_object.h"
#include "game/cleaning/dirty_object_script.h"
#include "game/tutorial/tutorial_manager.h"
#include "tests/harness.h"

namespace {

using eng::Color;
using eng::Vec3;

constexpr char kRoom[] = R"({
  "name": "ToolsFixture",
  "objects": [
    {"name": "Main Camera", "tag": "MainCamera", "position": [0, 0, -10],
     "components": [{"type": "Camera", "orthographicSize": 5}]},
    {"name": "SoundRoot", "children": [{"name": "SFX", "components": [{"type": "AudioSource"},
      {"type": "SoundManager", "sounds": ["sounds/cleaning/spray.wav", "sounds/cleaning/scrub.wav",
                                          "sounds/cleaning/sparkle.wav"]}]}]},
    {"name": "Hand", "active": false, "components": [{"type": "SpriteRenderer"}]},
    {"name": "Tutorial", "components": [{"type": "TutorialManager", "tutorialIndicator": "Hand",
      "tutorials": [
        {"Target": "Sponge", "Message": "Süngeri al, lekeleri sil!", "LocalPath": "tools_0"},
        {"Target": "Sponge", "Message": "Süngerin tertemiz oldu!", "LocalPath": "tools_1"},
        {"Target": "Bottle", "DragTarget": "Sponge", "Message": "Şişeyi süngere götür!",
         "LocalPath": "tools_2", "tutorialType": 1}]}]},
    {"name": "Sponge", "position": [-3, 0], "components": [
      {"type": "SpriteRenderer", "color": [0.5, 0.5, 0.5, 1]}, {"type": "BoxCollider2D"},
      {"type": "CleanerObject", "tutorialManager": "Tutorial", "soundManager": "SoundRoot"}]},
    {"name": "Bottle", "position": [3, 0], "components": [
      {"type": "SpriteRenderer"}, {"type": "BoxCollider2D"},
      {"type": "CleaningObject", "spreyAnimation": "Bottle/Spray", "cleaningObject": "Bottle/Nozzle",
       "cleanSponge": "Sponge", "soundManager": "SoundRoot", "sprey": "Bottle/Spray", "tm": "Tutorial"}],
     "children": [
      {"name": "Nozzle", "position": [0, 0.5], "rotation": [0, 0, 5]},
      {"name": "Spray", "position": [-0.5, 0.5], "components": [
        {"type": "SpriteRenderer", "color": [0.6, 0.8, 1, 1]}, {"type": "Animator"}]}]},
    {"name": "Spot", "position": [0, 3], "components": [
      {"type": "SpriteRenderer", "color": [0.4, 0.3, 0.2, 1]},
      {"type": "DirtyObjectScript", "soundManager": "SoundRoot"}]}
  ]
})";

constexpr float kStep = 0.02f;  // one physics step a frame

// One room per test (and per case of a table).
struct Room {
  Room() {
    EXPECT_TRUE(h.LoadFixture(kRoom));
    sponge = h.Find("Sponge")->GetComponent<evc::CleanerObject>();
    bottle = h.Find("Bottle")->GetComponent<evc::CleaningObject>();
    spot = h.Find("Spot")->GetComponent<evc::DirtyObjectScript>();
    tutorial = h.Find("Tutorial")->GetComponent<evc::TutorialManager>();
    Step();
  }
  void Step(int n = 1) { h.Step(n, kStep); }
  Color& ColorOf(const char* path) {
    return h.Path(path)->GetComponent<eng::SpriteRenderer>()->color;
  }
  long Heard(const char* clip) {
    const auto& played = dynamic_cast<eng::HeadlessAudio&>(h.engine().audio()).played();
    return std::count(played.begin(), played.end(), std::string(clip));
  }

  evc_test::Harness h;
  evc::CleanerObject* sponge = nullptr;
  evc::CleaningObject* bottle = nullptr;
  evc::DirtyObjectScript* spot = nullptr;
  evc::TutorialManager* tutorial = nullptr;
};

class CleaningToolsTest : public ::testing::Test, public Room {};

// Which timer each member's fade runs on, seen from when the fade ends and where it lands.
TEST(CleaningToolsFadeTest, EachMembersFadeKeepsItsOwnTimerRules) {
  using Act = std::function<void(Room&)>;
  struct Case {
    const char* what;
    const char* object;
    Act act;       // before the first counted step
    int midAfter;  // another action after this many steps (with `mid`)
    Act mid;
    int endStep;  // the step on which the fade is over
    Color end;
  };
  const Act cleanSponge = [](Room& r) { r.sponge->Clean(); };
  const Act cleanSpot = [](Room& r) { r.spot->Clean(); };
  const Case cases[] = {
      {"sponge alone: one second", "Sponge", cleanSponge, 0, nullptr, 50, {0.6f, 0.6f, 0.6f, 1}},
      // The glide and the fade add to one timer: the glide, a step ahead, ends at 0.5 s and
      // sets the timer back for both, so the fade starts over from there.
      {"sponge fading while it glides home",
       "Sponge",
       [](Room& r) {
         r.sponge->Take();
         r.h.Down(r.h.WorldToScreen({1, 0}));
         r.Step();
         r.sponge->Leave();
         r.sponge->Clean();
       },
       0,
       nullptr,
       75,
       {0.6f, 0.6f, 0.6f, 1}},
      // A second clean starts from the colour of that moment; the time already run counts.
      {"sponge cleaned again halfway",
       "Sponge",
       cleanSponge,
       25,
       cleanSponge,
       50,
       {0.65f, 0.65f, 0.65f, 1}},
      {"spot alone: one second", "Spot", cleanSpot, 0, nullptr, 50, {0.4f, 0.3f, 0.2f, 0.9f}},
      {"spot cleaned again halfway",
       "Spot",
       cleanSpot,
       25,
       cleanSpot,
       50,
       {0.4f, 0.3f, 0.2f, 0.85f}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Room r;
    const bool& running =
        std::string(c.object) == "Sponge" ? r.sponge->colorLerp : r.spot->colorLerp;
    c.act(r);
    for (int step = 1; step <= c.endStep; ++step) {
      if (c.mid && step - 1 == c.midAfter) c.mid(r);
      r.Step();
      if (step < c.endStep) {
        ASSERT_TRUE(running) << "ended early, at step " << step;
      }
    }
    EXPECT_FALSE(running);
    const Color got = r.ColorOf(c.object);
    EXPECT_NEAR(got.r, c.end.r, 1e-4);
    EXPECT_NEAR(got.g, c.end.g, 1e-4);
    EXPECT_NEAR(got.b, c.end.b, 1e-4);
    EXPECT_NEAR(got.a, c.end.a, 1e-4);
  }
}

TEST_F(CleaningToolsTest, TenCleansTakeASpotToClearWithTenSounds) {
  for (int i = 0; i < 10; ++i) {
    spot->Clean();
    Step(50);
    ASSERT_FALSE(spot->colorLerp);
    EXPECT_EQ(Heard("sounds/cleaning/scrub.wav"), i + 1) << "a sound as each fade ends";
  }
  EXPECT_NEAR(ColorOf("Spot").a, 0, 1e-5);
  EXPECT_EQ(ColorOf("Spot").r, 0.4f) << "only the alpha fades";
  EXPECT_NE(h.Find("Spot"), nullptr) << "a spot never removes itself";
  // Cleaned once more it stays clear.
  spot->Clean();
  Step(50);
  EXPECT_GE(ColorOf("Spot").a, 0);
}

TEST_F(CleaningToolsTest, ASpongeThatWasWhiteAlreadyShowsHintOne) {
  ColorOf("Sponge") = {0.95f, 0.95f, 0.95f, 1};
  sponge->Clean();
  EXPECT_EQ(Heard("sounds/cleaning/scrub.wav"), 1);
  EXPECT_EQ(tutorial->currentTutorial, -1) << "not white yet when cleaned";
  Step(50);
  EXPECT_NEAR(ColorOf("Sponge").r, 1.05f, 1e-4) << "brighter than white is kept";
  sponge->Clean();
  EXPECT_EQ(tutorial->currentTutorial, 1);
}

TEST_F(CleaningToolsTest, TheBottleSpraysEveryStepItIsHeldNearTheSponge) {
  // A spray that plays 0.1 s and falls back to rest: it only stays on while triggered again.
  eng::AnimatorController spray;
  spray.defaultState = "Rest";
  spray.states = {{"Rest", {}, 12, true, ""}, {"Spray", {}, 10, false, "Rest"}};
  spray.states[1].frames = {nullptr};
  spray.transitions = {{"*", "Spray", "Spray"}};
  h.Path("Bottle/Spray")->GetComponent<eng::Animator>()->SetController(&spray);

  bottle->Take();
  h.Down(h.WorldToScreen({0, -2}));  // the nozzle over 3 units from the sponge
  Step(5);
  EXPECT_EQ(Heard("sounds/cleaning/spray.wav"), 0);
  EXPECT_EQ(tutorial->currentTutorial, 2) << "the bottle's hint shows while it is held";

  h.Move(h.WorldToScreen({-3, -0.8f}));  // the nozzle 0.3 from the sponge
  Step();  // the bottle reaches the finger; the next steps test from there
  const long before = Heard("sounds/cleaning/spray.wav");
  Step(30);
  EXPECT_EQ(Heard("sounds/cleaning/spray.wav") - before, 30) << "once every physics step";
  EXPECT_TRUE(h.Path("Bottle/Spray")->GetComponent<eng::Animator>()->IsInState("Spray"))
      << "still spraying after 0.6 s: the trigger comes again every step";
  Vec3 tilt = h.Path("Bottle/Nozzle")->eulerAngles();
  EXPECT_NEAR(tilt.z, 40, 1e-3);

  h.Move(h.WorldToScreen({0, -2}));
  Step(15);
  EXPECT_TRUE(h.Path("Bottle/Spray")->GetComponent<eng::Animator>()->IsInState("Rest"));
}

TEST_F(CleaningToolsTest, TheBottleHidesItsSprayOnceHome) {
  bottle->Take();
  h.Down(h.WorldToScreen({1, 2}));
  Step();
  bottle->Leave();
  Step(49);
  EXPECT_EQ(ColorOf("Bottle/Spray").a, 1) << "shown while it glides";
  Step();
  EXPECT_EQ(h.Find("Bottle")->position(), (Vec3{3, 0, 0}));
  const Color spray = ColorOf("Bottle/Spray");
  EXPECT_EQ(spray.a, 0);
  EXPECT_EQ(spray.b, 1) << "only the alpha goes";
}

}  // namespace

// The cleaning manager Hold on a small room of four spots, played through the pointer as
// a child would: strokes counted by pointer travel, spots fading and vanishing, the
// sponge greying and wearing out, spraying, the room finished, the ways out, the hints
// and a frozen game time.
#include "game/cleaning/hold.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/audio.h"
#include "engine/log.h"
#include "engine/particles.h"
#include "engine/physics.h"
#include "engine/sprite_renderer.h"
#include "engine/tween.h"
#include "game/shell/keys.h"
#include "game/shell/loading_screen.h"
#include "game/tutorial/tutorial_manager.h"
#include "tests/harness.h"

namespace {

using eng::Vec2;
using eng::Vec3;
using evc::Hold;

// Four spots in a row above the sponge and the bottle. 100 pixels to a world unit.
constexpr char kRoom[] = R"({
  "name": "HoldFixture",
  "templates": {
    "spot": {"tag": "Dirty", "components": [
      {"type": "SpriteRenderer", "sprite": "sprites/cleaning/spot_mud.svg", "sortingOrder": 1},
      {"type": "CircleCollider2D", "radius": 1}]}
  },
  "objects": [
    {"name": "Main Camera", "tag": "MainCamera", "position": [0, 0, -10],
     "components": [{"type": "Camera", "orthographicSize": 5.4}]},
    {"name": "Dirt", "children": [
      {"template": "spot", "repeat": [
        {"name": "Spot1", "position": [-4.5, 2]}, {"name": "Spot2", "position": [-1.5, 2]},
        {"name": "Spot3", "position": [1.5, 2]}, {"name": "Spot4", "position": [4.5, 2]}]}]},
    {"name": "Sponge", "tag": "Cleaner", "position": [-6, -3], "components": [
      {"type": "SpriteRenderer", "sprite": "sprites/cleaning/sponge.svg", "sortingOrder": 10},
      {"type": "BoxCollider2D", "size": [2, 1.4]}],
     "children": [{"name": "Stand", "position": [2.2, 1], "rotation": 45}]},
    {"name": "Bottle", "tag": "CleaningObject", "position": [6, -3], "components": [
      {"type": "SpriteRenderer", "sprite": "sprites/cleaning/bottle.svg", "sortingOrder": 11},
      {"type": "BoxCollider2D", "size": [1.4, 2.5]}],
     "children": [{"name": "Spray", "active": false, "components": [
      {"type": "SpriteRenderer", "sprite": "sprites/cleaning/spray.svg", "sortingOrder": 12}]}]},
    {"name": "Bubbles", "components": [{"type": "ParticleSystem", "count": 10}]},
    {"name": "Hand", "active": false},
    {"name": "Tutorial", "components": [{"type": "TutorialManager",
      "tutorialIndicator": "Hand", "TutorialPanel": "Hints/Hint", "TutorialText": "Hints/Hint",
      "tutorials": [
        {"Target": "Sponge", "DragTarget": "Dirt/Spot1", "Message": "scrub", "LocalPath": "T0",
         "tutorialType": 1},
        {"Target": "Sponge", "Message": "clean", "LocalPath": "T1", "tutorialType": 3},
        {"Target": "Bottle", "DragTarget": "Sponge", "Message": "spray", "LocalPath": "T2",
         "tutorialType": 1}]}]},
    {"name": "Hints", "components": [{"type": "Canvas", "sortingOrder": 15}], "children": [
      {"name": "Hint", "active": false, "components": [{"type": "RectTransform"},
                                                       {"type": "Text"}]}]},
    {"name": "Canvas", "components": [{"type": "Canvas", "sortingOrder": 10}], "children": [
      {"name": "Back", "position": [-820, 420], "components": [
        {"type": "RectTransform", "size": [150, 150]},
        {"type": "Button", "onClick": [{"target": "Manager", "method": "BackToMenu"}]}]}]},
    {"name": "Congrats", "components": [{"type": "Canvas", "sortingOrder": 20}], "children": [
      {"name": "Tebrikler", "active": false, "components": [{"type": "RectTransform"}]}]},
    {"name": "LoadingCanvas", "components": [{"type": "Canvas", "sortingOrder": 50}], "children": [
      {"name": "Loading", "active": false, "components": [{"type": "LoadingScreen"}]}]},
    {"name": "SoundRoot", "children": [{"name": "SFX", "components": [
      {"type": "AudioSource"},
      {"type": "SoundManager", "sounds": ["sounds/cleaning/spray.wav",
        "sounds/cleaning/scrub.wav", "sounds/cleaning/sparkle.wav",
        "sounds/common/oops.wav"]}]}]},
    {"name": "Manager", "components": [{"type": "Hold",
      "loadingCanvas": "LoadingCanvas/Loading", "particleEffect": "Bubbles",
      "soundManager": "SoundRoot", "cleaner": "Sponge", "tm": "Tutorial", "su": "Bottle",
      "numberOfDirt": 4, "tebrikler": "Congrats/Tebrikler", "maincanvas": "Congrats"}]}
  ]
})";

constexpr char kSpray[] = "sounds/cleaning/spray.wav";
constexpr char kScrub[] = "sounds/cleaning/scrub.wav";
constexpr char kSparkle[] = "sounds/cleaning/sparkle.wav";
constexpr char kOops[] = "sounds/common/oops.wav";

/// Alpha of a fully opaque spot after `strokes` counted strokes of a fresh sponge: the
/// wear grows by 0.0012 with every stroke and each stroke takes the wear off.
float AlphaAfter(int strokes) {
  float wear = 0, alpha = 1;
  for (int i = 0; i < strokes; ++i) {
    wear += Hold::kWearPerStroke;
    alpha -= wear;
  }
  return alpha;
}

class HoldTest : public ::testing::Test {
 protected:
  void SetUp() override { Load(kRoom); }
  /// Loads `room` as on a device that has never shown its hints.
  void Load(const std::string& room) {
    for (const char* key : {"T0", "T1", "T2"}) h.prefs().DeleteKey(key);
    ASSERT_TRUE(h.LoadFixture(room));
    hold = h.Find("Manager")->GetComponent<Hold>();
    ASSERT_NE(hold, nullptr);
    spongeHome = h.Find("Sponge")->position();
    bottleHome = h.Find("Bottle")->position();
    h.Step();
  }

  Vec2 At(const std::string& name, Vec2 offset = {}) {
    eng::GameObject* o = h.Find(name);
    if (!o) {
      ADD_FAILURE() << "no object '" << name << "' on screen";
      return {};
    }
    return h.ScreenOf(*o) + offset;
  }
  eng::GameObject& Sponge() { return *h.Find("Sponge"); }
  eng::GameObject& Bottle() { return *h.Find("Bottle"); }
  eng::SpriteRenderer& SpriteOf(const std::string& name) {
    return *h.Find(name)->GetComponent<eng::SpriteRenderer>();
  }
  float Alpha(const std::string& spot) { return SpriteOf(spot).color.a; }
  bool SprayShown() { return h.Path("Bottle/Spray")->activeSelf(); }

  void Press(const std::string& name) {
    h.Down(At(name));
    h.Step();
  }
  /// Drags what is held onto `name` and lets go there.
  void DropOn(const std::string& name) {
    h.Move(At(name));
    h.Step();
    h.Up(At(name));
    h.Step();
  }
  /// `n` strokes on a spot with the held sponge, rubbing 8 pixels back and forth: each
  /// frame's pointer is 8 pixels from the last, so every one is counted.
  void Scrub(const std::string& spot, int n) {
    for (int i = 0; i < n; ++i) {
      rubRight_ = !rubRight_;
      h.Move(At(spot, {rubRight_ ? 8.0f : 0.0f, 0}));
      h.Step();
    }
  }
  void LetGoAndWaitHome() {
    h.Up(h.engine().input.PointerPosition());
    h.Step();
    h.StepSeconds(2.5f);
  }
  /// Sprays the sponge where it lies, and waits until the bottle is home again.
  void Spray() {
    Press("Bottle");
    DropOn("Sponge");
    h.StepSeconds(2.5f);
  }
  const std::vector<std::string>& Played() {
    return dynamic_cast<eng::HeadlessAudio&>(h.engine().audio()).played();
  }
  bool Playing() { return h.Path("SoundRoot/SFX")->GetComponent<eng::AudioSource>()->isPlaying(); }
  evc::TutorialManager& Hints() {
    return *h.Find("Tutorial")->GetComponent<evc::TutorialManager>();
  }

  evc_test::Harness h;
  Hold* hold = nullptr;
  Vec3 spongeHome, bottleHome;

 private:
  bool rubRight_ = false;
};

TEST_F(HoldTest, AStrokeCountsOnlyOncePointerTravelReachesFivePixels) {
  Press("Sponge");
  // Pointer positions relative to Spot1's centre, one per frame, and how many strokes
  // have been counted after each: travel is measured from the last counted stroke.
  struct Case {
    Vec2 offset;
    int strokes;
    const char* why;
  };
  const Case cases[] = {
      {{0, 0}, 1, "far from where the room starts counting"},
      {{0, 0}, 1, "resting on the spot"},
      {{4, 0}, 1, "four pixels"},
      {{4.9f, 0}, 1, "not quite five"},
      {{3, 4}, 2, "exactly five pixels, slantwise"},
      {{3, 8.9f}, 2, "4.9 from the stroke just counted"},
      {{-1, 4}, 2, "four back the other way"},
      {{-2, 4}, 3, "five back the other way"},
      {{-2, 4}, 3, "resting again"},
      {{-2, 10}, 4, "six up"},
  };
  for (const Case& c : cases) {
    h.Move(At("Spot1", c.offset));
    h.Step();
    SCOPED_TRACE(c.why);
    EXPECT_NEAR(Alpha("Spot1"), AlphaAfter(c.strokes), 1e-6);
  }
  // Resting for a long time changes nothing.
  h.Step(120);
  EXPECT_NEAR(Alpha("Spot1"), AlphaAfter(4), 1e-6);
}

TEST_F(HoldTest, EachStrokeLogsTheWearAndGreysTheSponge) {
  Press("Sponge");
  Scrub("Spot1", 3);
  float wear = 0, grey = 0;
  for (int i = 0; i < 3; ++i) {
    wear += Hold::kWearPerStroke;
    grey += wear / 6;
    EXPECT_TRUE(h.log().Contains(eng::FormatFloat(wear))) << eng::FormatFloat(wear);
  }
  EXPECT_TRUE(h.log().Contains("0.0012"));
  const eng::Color sponge = SpriteOf("Sponge").color;
  EXPECT_NEAR(sponge.r, 1 - grey, 1e-6);
  EXPECT_NEAR(sponge.g, 1 - grey, 1e-6);
  EXPECT_NEAR(sponge.b, 1 - grey, 1e-6);
  EXPECT_EQ(sponge.a, 1);
  // Only the alpha of the spot tells its dirt; its tint is white.
  const eng::Color spot = SpriteOf("Spot1").color;
  EXPECT_EQ(spot.r, 1);
  EXPECT_EQ(spot.g, 1);
  EXPECT_EQ(spot.b, 1);
  // The scrub sound starts at the first counted stroke, once.
  EXPECT_EQ(std::count(Played().begin(), Played().end(), kScrub), 1);
}

TEST_F(HoldTest, AnOpaqueSpotVanishesOnTheThirtyFourthStrokeOfAFreshSponge) {
  Press("Sponge");
  Scrub("Spot1", 33);
  ASSERT_NE(h.Find("Spot1"), nullptr);
  EXPECT_NEAR(Alpha("Spot1"), 0.3268f, 1e-4);
  const Vec3 spot = h.Find("Spot1")->position();
  Scrub("Spot1", 1);
  EXPECT_EQ(h.Find("Spot1"), nullptr);
  EXPECT_EQ(hold->dirtCleaned, 1);
  EXPECT_EQ(Played().back(), kSparkle);
  auto* bubbles = h.Find("Bubbles")->GetComponent<eng::ParticleSystem>();
  EXPECT_EQ(bubbles->gameObject().position(), spot);
  EXPECT_FALSE(bubbles->particles().empty());
  // The sponge is still in hand and goes on to the next spot.
  EXPECT_TRUE(hold->objectOnMove);
  Scrub("Spot2", 1);
  EXPECT_LT(Alpha("Spot2"), 1);
}

TEST_F(HoldTest, TheSpongeWearsOutOnTheSixtyEighthStrokeAndIsUselessUntilSprayed) {
  Press("Sponge");
  // The wear carries over from spot to spot: each takes fewer strokes than the last.
  Scrub("Spot1", 34);
  Scrub("Spot2", 15);
  Scrub("Spot3", 11);
  EXPECT_EQ(hold->dirtCleaned, 3);
  Scrub("Spot4", 7);
  const float alpha = Alpha("Spot4");
  EXPECT_NEAR(alpha, 0.4624f, 1e-4);
  const eng::Color grey = SpriteOf("Sponge").color;
  EXPECT_NEAR(grey.r, 1 - 0.456f, 1e-3);

  Scrub("Spot4", 1);  // the 68th
  EXPECT_EQ(Alpha("Spot4"), alpha);
  EXPECT_FALSE(hold->objectOnMove);
  EXPECT_FALSE(Playing());
  // It glides home whatever the finger does; presses meanwhile are ignored.
  Scrub("Spot4", 5);
  h.Up(At("Spot4"));
  h.Step();
  Press("Bottle");
  EXPECT_EQ(hold->currentObject.get(), &Sponge());
  EXPECT_EQ(Bottle().position(), bottleHome);
  h.Up(At("Bottle"));
  h.StepSeconds(2.5f);
  EXPECT_EQ(Sponge().position(), spongeHome);
  // Home: the spray hint, and the bottle wobbles to be noticed.
  EXPECT_EQ(Hints().currentTutorial, Hold::kSprayHint);
  EXPECT_TRUE(h.Path("Hints/Hint")->activeSelf());
  Press("Sponge");  // passes the hint
  EXPECT_EQ(h.prefs().GetInt("T2", 1), 0);

  // Picked up again, it only goes home again at its first counted stroke (well away
  // from where the last one was counted).
  h.Move(At("Spot4", {40, 0}));
  h.Step();
  EXPECT_EQ(Alpha("Spot4"), alpha);
  EXPECT_FALSE(hold->objectOnMove);
  h.Up(At("Spot4"));
  h.StepSeconds(2.5f);

  Spray();
  EXPECT_EQ(SpriteOf("Sponge").color, (eng::Color{1, 1, 1, 1}));
  Press("Sponge");
  Scrub("Spot4", 1);
  EXPECT_NEAR(Alpha("Spot4"), alpha - Hold::kWearPerStroke, 1e-6);
}

TEST_F(HoldTest, TheWornSpongeWobblesTheBottleWhenHome) {
  Press("Sponge");
  Scrub("Spot1", 34);
  Scrub("Spot2", 15);
  Scrub("Spot3", 11);
  Scrub("Spot4", 8);
  const float glide = eng::Distance(Sponge().position(), spongeHome) / Hold::kReturnSpeed;
  h.StepSeconds(glide - 0.1f);
  EXPECT_FALSE(h.scene().tweens().IsTweening(Bottle()));
  EXPECT_EQ(Hints().currentTutorial, -1);
  h.StepSeconds(0.2f);
  EXPECT_TRUE(h.scene().tweens().IsTweening(Bottle()));
  EXPECT_EQ(Hints().currentTutorial, Hold::kSprayHint);
  EXPECT_NE(Bottle().eulerAngles().z, 0);
  h.StepSeconds(1.1f);
  EXPECT_FALSE(h.scene().tweens().IsTweening(Bottle()));
  EXPECT_EQ(Bottle().eulerAngles(), Vec3{});
}

TEST_F(HoldTest, TheBottleLetGoOnTheSpongeSpraysItForASecond) {
  Press("Sponge");
  Scrub("Spot1", 20);
  LetGoAndWaitHome();
  EXPECT_LT(SpriteOf("Sponge").color.r, 1);

  Press("Bottle");
  DropOn("Sponge");
  const eng::GameObject& stand = *h.Path("Sponge/Stand");
  EXPECT_EQ(Bottle().position(), stand.position());
  EXPECT_TRUE(SprayShown());
  EXPECT_EQ(Played().back(), kSpray);
  EXPECT_EQ(hold->cleanerIndex, 0);
  // The hand stays busy while spraying: the sponge cannot be taken.
  Press("Sponge");
  EXPECT_EQ(Sponge().position(), spongeHome);
  h.Up(At("Sponge"));
  h.StepSeconds(0.9f);
  EXPECT_TRUE(SprayShown());
  EXPECT_GT(Bottle().eulerAngles().z, 20);  // leaning towards the stand's 45 degrees
  h.StepSeconds(0.2f);
  EXPECT_FALSE(SprayShown());
  EXPECT_EQ(SpriteOf("Sponge").color, (eng::Color{1, 1, 1, 1}));
  h.StepSeconds(4.5f);
  EXPECT_EQ(Bottle().position(), bottleHome);
  EXPECT_NEAR(Bottle().eulerAngles().z, 0, 1e-3);
  EXPECT_FALSE(hold->obkecyPickedUp);
}

TEST_F(HoldTest, SprayingAtAnyTimeMakesTheSpongeFresh) {
  // Strokes before spraying; afterwards the first stroke always takes 0.0012 off, even
  // when the sponge was fresh already.
  for (int before : {0, 1, 20}) {
    SCOPED_TRACE(before);
    Load(kRoom);
    if (before > 0) {
      Press("Sponge");
      Scrub("Spot1", before);
      LetGoAndWaitHome();
    }
    Spray();
    Press("Sponge");
    Scrub("Spot2", 2);
    EXPECT_NEAR(Alpha("Spot2"), AlphaAfter(2), 1e-6);
  }
}

TEST_F(HoldTest, LettingGoAnywhereButTheBottleOnTheSpongeSendsTheObjectHome) {
  struct Case {
    const char* carried;
    const char* onto;  // nullptr: empty floor
  };
  const Case cases[] = {
      {"Sponge", "Bottle"}, {"Bottle", "Spot1"}, {"Bottle", nullptr}, {"Sponge", nullptr}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.carried) + " onto " + (c.onto ? c.onto : "the floor"));
    Load(kRoom);
    Press("Sponge");
    Scrub("Spot3", 5);
    LetGoAndWaitHome();
    const float wear = hold->cleanerIndex;
    const Vec3 home = h.Find(c.carried)->position();

    Press(c.carried);
    const Vec2 there = c.onto ? At(c.onto) : h.WorldToScreen({0, -4});
    h.Move(there);
    h.Step();
    const size_t sounds = Played().size();
    h.Up(there);
    h.Step();
    EXPECT_FALSE(SprayShown());
    EXPECT_TRUE(hold->objectOnReset);
    // The sponge let go ends a scrub, silently; the bottle that missed says so softly.
    if (std::string(c.carried) == "Bottle") {
      ASSERT_EQ(Played().size(), sounds + 1);
      EXPECT_EQ(Played().back(), kOops);
    } else {
      EXPECT_EQ(Played().size(), sounds);
      EXPECT_FALSE(Playing());
    }
    h.StepSeconds(3);
    EXPECT_EQ(h.Find(c.carried)->position(), home);
    EXPECT_EQ(hold->cleanerIndex, wear);
    EXPECT_FALSE(hold->obkecyPickedUp);
    EXPECT_EQ(h.Find(c.carried)->GetComponent<eng::SpriteRenderer>()->sortingOrder, 0);
    EXPECT_TRUE(h.Find(c.carried)->GetComponent<eng::BoxCollider2D>()->enabled());
  }
}

TEST_F(HoldTest, APressOnASpotOrOnNothingTakesNothing) {
  for (const char* where : {"nothing", "Spot1"}) {
    SCOPED_TRACE(where);
    const bool spot = std::string(where) != "nothing";
    const size_t sounds = Played().size();
    h.Down(spot ? At(where) : h.WorldToScreen({0, -4}));
    h.Step();
    EXPECT_FALSE(hold->obkecyPickedUp);
    EXPECT_EQ(Hints().currentTutorial, Hold::kFirstHint);
    // A bare finger rubbing a spot hears a soft "not there" and sees the sponge wobble.
    EXPECT_EQ(Played().size(), sounds + (spot ? 1 : 0));
    if (spot) {
      EXPECT_EQ(Played().back(), kOops);
    }
    EXPECT_EQ(h.scene().tweens().IsTweening(*h.Find("Sponge")), spot);
    h.Up(h.engine().input.PointerPosition());
    h.Step();
  }
  EXPECT_NE(h.Find("Spot1"), nullptr);
}

TEST_F(HoldTest, TheFirstHintShowsAtTheStartAndTheFirstPickUpPassesIt) {
  EXPECT_EQ(Hints().currentTutorial, Hold::kFirstHint);
  EXPECT_TRUE(h.Path("Hints/Hint")->activeSelf());
  Press("Sponge");
  EXPECT_EQ(Hints().currentTutorial, -1);
  EXPECT_EQ(h.prefs().GetInt("T0", 1), 0);
}

TEST_F(HoldTest, APressWhileAHintHasFrozenTimeDoesNothing) {
  struct Case {
    float timeScale;
    bool picked;
  };
  for (const Case& c : {Case{0, false}, Case{0.05f, false}, Case{0.1f, true}, Case{1, true}}) {
    SCOPED_TRACE(c.timeScale);
    Load(kRoom);
    h.engine().time.timeScale = c.timeScale;
    Press("Sponge");
    h.Move(At("Spot1"));
    h.Step();
    EXPECT_EQ(Sponge().position() != spongeHome, c.picked);
    EXPECT_EQ(Hints().currentTutorial == Hold::kFirstHint, !c.picked);
    h.Up(At("Spot1"));
    h.Step();
  }
}

TEST_F(HoldTest, WhatIsCarriedFollowsTheFingerEvenWhenTimeIsFrozen) {
  Press("Sponge");
  h.engine().time.timeScale = 0;
  h.Move(At("Spot2"));
  h.Step();
  EXPECT_EQ(Sponge().position(), (Vec3{-1.5f, 2, 0}));
  EXPECT_EQ(Alpha("Spot2"), 1);  // but nothing is scrubbed
}

class HoldEndingTest : public HoldTest {
 protected:
  /// The room at build index `room` with one spot to clean, scrubbed away.
  void FinishRoom(int room) {
    h.engine().scenes.LoadBuildTable("scenes/build.json");
    h.scene().SetBuildIndex(room);
    hold->numberOfDirt = 1;
    Press("Sponge");
    Scrub("Spot1", 34);
  }
  bool CongratulationShown() { return h.Path("Congrats/Tebrikler")->activeSelf(); }
};

TEST_F(HoldEndingTest, AFinishedRoomIsStoredAtOnceAndTheNextOneLoadsAfterTheCongratulation) {
  struct Case {
    int room;
    int next;  // the scene loaded afterwards
    const char* name;
  };
  const Case cases[] = {{11, 12, "CleaningSceneLivingRoom"},
                        {12, 13, "CleaningSceneBedRoom"},
                        {13, 14, "CleaningScene"},
                        {14, evc::scenes::kMainMenu, "MainMenu"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.room);
    Load(kRoom);
    h.prefs().SetInt(evc::keys::kLastGame, 2);
    FinishRoom(c.room);
    if (c.next == evc::scenes::kMainMenu) {
      EXPECT_FALSE(h.prefs().HasKey(evc::keys::kCleaningProgress));
    } else {
      EXPECT_EQ(h.prefs().GetInt(evc::keys::kCleaningProgress, 0), c.next);
    }
    EXPECT_TRUE(CongratulationShown());
    EXPECT_EQ(h.Find("Congrats")->GetComponent<eng::Canvas>()->sortingOrder, 10000);
    EXPECT_TRUE(hold->objectOnReset);  // the sponge glides home
    h.StepSeconds(1.9f);
    EXPECT_TRUE(CongratulationShown());
    EXPECT_FALSE(h.Path("LoadingCanvas/Loading")->activeSelf());
    h.StepSeconds(0.2f);
    EXPECT_FALSE(CongratulationShown());
    EXPECT_TRUE(h.Path("LoadingCanvas/Loading")->activeSelf());
    h.StepSeconds(2.1f);
    EXPECT_EQ(h.scene().buildIndex(), c.next);
    EXPECT_EQ(h.scene().name(), c.name);
    // Finishing a room writes nothing else.
    EXPECT_EQ(h.prefs().GetInt(evc::keys::kLastGame, 0), 2);
  }
}

TEST_F(HoldEndingTest, TheBackButtonDuringTheCongratulationLeavesForTheMenu) {
  FinishRoom(12);
  h.StepSeconds(0.5f);
  h.Tap(At("Back"));
  h.StepSeconds(4);
  EXPECT_EQ(h.scene().buildIndex(), evc::scenes::kMainMenu);
  EXPECT_EQ(h.prefs().GetInt(evc::keys::kLastGame, 0), Hold::kLastGame);
  EXPECT_EQ(h.prefs().GetInt(evc::keys::kCleaningProgress, 0), 13);
}

TEST_F(HoldEndingTest, TheRoomEndsOnceWhenTheCountReachesItsSpots) {
  h.engine().scenes.LoadBuildTable("scenes/build.json");
  h.scene().SetBuildIndex(12);
  hold->numberOfDirt = 2;
  Press("Sponge");
  Scrub("Spot1", 34);
  EXPECT_FALSE(CongratulationShown());
  EXPECT_FALSE(h.prefs().HasKey(evc::keys::kCleaningProgress));
  Scrub("Spot2", 15);
  EXPECT_TRUE(CongratulationShown());
  EXPECT_EQ(hold->dirtCleaned, 2);
}

TEST_F(HoldTest, TheBackButtonWritesTheCategoryAndLoadsTheMenu) {
  h.engine().scenes.LoadBuildTable("scenes/build.json");
  h.prefs().SetInt(evc::keys::kCleaningProgress, 13);
  h.Tap(At("Back"));
  EXPECT_EQ(h.prefs().GetInt(evc::keys::kLastGame, 0), Hold::kLastGame);
  EXPECT_TRUE(h.Path("LoadingCanvas/Loading")->activeSelf());
  h.StepSeconds(2.1f);
  EXPECT_EQ(h.scene().buildIndex(), evc::scenes::kMainMenu);
  EXPECT_EQ(h.prefs().GetInt(evc::keys::kCleaningProgress, 0), 13);
}

TEST_F(HoldTest, PausingForgetsTheCategoryAndTheGirl) {
  h.prefs().SetInt(evc::keys::kLastGame, 1);
  h.prefs().SetInt(evc::keys::kKarakter, 1);
  for (bool paused : {true, false}) {
    h.log().ClearLines();
    h.engine().SetPaused(paused);
    EXPECT_EQ(h.prefs().GetInt(evc::keys::kLastGame, 0), -1);
    EXPECT_EQ(h.prefs().GetInt(evc::keys::kKarakter, 0), -1);
    EXPECT_TRUE(h.log().Contains("lastgame -1"));
    EXPECT_TRUE(h.log().Contains("karakter -1"));
  }
}

// A room built without its optional pieces (no hints, no sounds, no bubbles, a sponge
// without a place for the bottle) still plays, and says what is missing.
constexpr char kBareRoom[] = R"({
  "name": "BareRoom",
  "objects": [
    {"name": "Main Camera", "tag": "MainCamera", "position": [0, 0, -10],
     "components": [{"type": "Camera", "orthographicSize": 5.4}]},
    {"name": "Spot1", "tag": "Dirty", "position": [0, 2], "components": [
      {"type": "SpriteRenderer"}, {"type": "CircleCollider2D", "radius": 1}]},
    {"name": "Spot2", "tag": "Dirty", "position": [3, 2], "components": [
      {"type": "CircleCollider2D", "radius": 1}]},
    {"name": "Sponge", "tag": "Cleaner", "position": [-6, -3], "components": [
      {"type": "SpriteRenderer"}, {"type": "BoxCollider2D", "size": [2, 1.4]}]},
    {"name": "Bottle", "tag": "CleaningObject", "position": [6, -3], "components": [
      {"type": "SpriteRenderer"}, {"type": "BoxCollider2D", "size": [1.4, 2.5]}]},
    {"name": "Manager", "components": [{"type": "Hold", "cleaner": "Sponge", "numberOfDirt": 2}]}
  ]
})";

TEST_F(HoldTest, ARoomWithoutItsOptionalPiecesStillPlaysAndSaysWhatIsMissing) {
  Load(kBareRoom);
  Press("Sponge");
  Scrub("Spot2", 1);  // a spot without a picture: the stroke wears the sponge all the same
  EXPECT_TRUE(h.log().Contains("error: dirt spot 'Spot2' has no sprite to fade"));
  Scrub("Spot1", 33);
  EXPECT_EQ(h.Find("Spot1"), nullptr);
  LetGoAndWaitHome();
  Press("Bottle");
  DropOn("Sponge");
  EXPECT_TRUE(h.log().Contains("error: sponge 'Sponge' has no child 0 to place the bottle at"));
  EXPECT_EQ(hold->cleanerIndex, 0);
  h.StepSeconds(3);
  EXPECT_EQ(Bottle().position(), bottleHome);
  EXPECT_FALSE(hold->obkecyPickedUp);
}

}  // namespace

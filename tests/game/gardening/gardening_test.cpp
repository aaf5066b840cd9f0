// The gardening manager on a small garden of two slots, played through the pointer as a
// child would: every wrong tool, the growth timer, the counters and the end, presses while
// a tool pours, the tool upright after its tilt, the random kinds, the ways out and the
// faults of a badly made garden.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/animation.h"
#include "engine/audio.h"
#include "engine/physics.h"
#include "engine/sprite_renderer.h"
#include "engine/tween.h"
#include "engine/ui.h"
#include "game/gardening/gardening_manager.h"
#include "game/gardening/soil_slot.h"
#include "game/shell/keys.h"
#include "tests/game/chore/ways_out.h"
#include "tests/harness.h"

namespace {

using eng::Vec2;
using eng::Vec3;
using evc::GardeningManager;
using evc::SoilSlot;

// Two slots in the bed, the four tools in a row below, the counters at the side.
constexpr char kGarden[] = R"({
  "name": "GardenFixture",
  "templates": {
    "slot": {"components": [
      {"type": "SpriteRenderer", "sprite": "Toprak/0"},
      {"type": "BoxCollider2D", "size": [2.6, 1.3], "offset": [0.2, 0.25]},
      {"type": "Animator", "enabled": false},
      {"type": "SoilSlot"}],
      "children": [{"name": "Pour", "position": [1.45, 1.75]}]},
    "tool": {"components": [
      {"type": "SpriteRenderer", "sprite": "sprites/gardening/shovel.svg", "sortingOrder": 10},
      {"type": "BoxCollider2D", "size": [1.6, 1.6]}]},
    "counter": {"components": [{"type": "RectTransform", "size": [100, 100]}], "children": [
      {"name": "Text", "components": [{"type": "RectTransform", "size": [150, 90]},
                                      {"type": "Text", "text": "0/3"}]},
      {"name": "Mark", "active": false, "components": [{"type": "RectTransform"}]}]}
  },
  "objects": [
    {"name": "Main Camera", "tag": "MainCamera", "position": [0, 0, -10],
     "components": [{"type": "Camera", "orthographicSize": 5.4}]},
    {"name": "Bed", "children": [
      {"template": "slot", "repeat": [{"name": "0", "position": [-3, 1]},
                                      {"name": "1", "position": [1, 1]}]}]},
    {"template": "tool", "name": "Kurek", "position": [-6, -3.5],
     "components": [{"type": "TypeScript", "type_": 1}]},
    {"template": "tool", "name": "Tohum", "position": [-2, -3.5],
     "components": [{"type": "TypeScript", "type_": 2}],
     "children": [{"name": "Seeds", "active": false}]},
    {"template": "tool", "name": "Su", "position": [2, -3.5],
     "components": [{"type": "TypeScript", "type_": 3}],
     "children": [{"name": "Water", "active": false}]},
    {"template": "tool", "name": "Makas", "position": [6, -3.5],
     "components": [{"type": "TypeScript", "type_": 4},
                    {"type": "Animator", "controller": "animations/gardening_scissors.json"}]},
    {"name": "Hand", "active": false},
    {"name": "Counters", "components": [{"type": "Canvas", "sortingOrder": 10}], "children": [
      {"template": "counter", "repeat": [{"name": "C1"}, {"name": "C2"}, {"name": "C3"},
                                         {"name": "C4"}]},
      {"name": "Back", "position": [-820, 420], "components": [
        {"type": "RectTransform", "size": [150, 150]},
        {"type": "Button", "onClick": [{"target": "Manager", "method": "BackToMenu"}]}]}]},
    {"name": "Congrats", "components": [{"type": "Canvas", "sortingOrder": 20}], "children": [
      {"name": "Tebrikler", "active": false, "components": [{"type": "RectTransform"}]}]},
    {"name": "LoadingCanvas", "components": [{"type": "Canvas", "sortingOrder": 50}], "children": [
      {"name": "Loading", "active": false, "components": [{"type": "LoadingScreen"}]}]},
    {"name": "SoundRoot", "children": [{"name": "SFX", "components": [
      {"type": "AudioSource"},
      {"type": "SoundManager", "sounds": ["sounds/gardening/dig.wav",
        "sounds/gardening/water.wav", "sounds/gardening/finished.wav", null,
        "sounds/common/wrong.wav", "sounds/gardening/cut.wav"]}]}]},
    {"name": "Manager", "components": [
      {"type": "TutorialManager", "tutorialIndicator": "Hand",
       "tutorials": [{"Target": "Kurek", "DragTarget": "Bed/0", "Message": "dig",
                      "LocalPath": "G0", "tutorialType": 1}]},
      {"type": "GardeningManager", "loadingCanvas": "LoadingCanvas/Loading",
       "maincanvas": "Congrats", "slots": ["Bed/0", "Bed/1"], "soundManager": "SoundRoot",
       "count1GO": "Counters/C1", "count2GO": "Counters/C2", "count3GO": "Counters/C3",
       "count4GO": "Counters/C4", "kurek": "Kurek", "tohum": "Tohum", "makas": "Makas",
       "su": "Su", "tebrikler": "Congrats/Tebrikler"}]}
  ]
})";

constexpr char kDig[] = "sounds/gardening/dig.wav";
constexpr char kWater[] = "sounds/gardening/water.wav";
constexpr char kFinished[] = "sounds/gardening/finished.wav";
constexpr char kWrong[] = "sounds/common/wrong.wav";
constexpr char kCut[] = "sounds/gardening/cut.wav";
constexpr const char* kTools[] = {"Kurek", "Tohum", "Su", "Makas"};

/// An angle in degrees as a turn either way, -180 to 180.
float Signed(float degrees) { return std::remainder(degrees, 360.0f); }

/// The screen point of the object named `name`, or at the path `name`.
Vec2 ScreenAt(evc_test::Harness& h, const std::string& name) {
  return h.ScreenOf(*(name.find('/') == std::string::npos ? h.Find(name) : h.Path(name)));
}

/// Takes `tool`, carries it onto the object `onto` (a slot's path) and lets go there.
void UseTool(evc_test::Harness& h, const std::string& tool, const std::string& onto) {
  h.Down(ScreenAt(h, tool));
  h.Step();
  h.Move(ScreenAt(h, onto));
  h.Step();
  h.Up(ScreenAt(h, onto));
  h.Step();
}

class GardeningTest : public ::testing::Test {
 protected:
  void SetUp() override { Load(kGarden); }
  void Load(const std::string& json) {
    h.prefs().DeleteKey("G0");
    ASSERT_TRUE(h.LoadFixture(json));
    gm = h.Find("Manager")->GetComponent<GardeningManager>();
    ASSERT_NE(gm, nullptr);
    h.Step();
  }

  Vec2 At(const std::string& name) { return ScreenAt(h, name); }
  eng::GameObject& Tool(const std::string& name) { return *h.Find(name); }
  SoilSlot& Slot(int i) { return *h.Path("Bed/" + std::to_string(i))->GetComponent<SoilSlot>(); }
  /// Dug, sown, watered, growing, grown.
  std::vector<bool> Flags(int i) {
    const SoilSlot& s = Slot(i);
    return {s.digged, s.gotSeed, s.gotWater, s.plantOnProgress, s.seedDone};
  }
  const eng::Sprite* SpriteOf(int i) {
    return h.Path("Bed/" + std::to_string(i))->GetComponent<eng::SpriteRenderer>()->sprite;
  }
  const std::vector<std::string>& Played() {
    return dynamic_cast<eng::HeadlessAudio&>(h.engine().audio()).played();
  }
  size_t Count(const char* clip) { return std::count(Played().begin(), Played().end(), clip); }
  std::string CounterText(int kind) {
    return h.Path("Counters/C" + std::to_string(kind) + "/Text")->GetComponent<eng::Text>()->text;
  }
  bool MarkShown(int kind) {
    return h.Path("Counters/C" + std::to_string(kind) + "/Mark")->activeSelf();
  }

  void Use(const std::string& tool, const std::string& onto) { UseTool(h, tool, onto); }
  void Use(const std::string& tool, int slot) { Use(tool, "Bed/" + std::to_string(slot)); }
  /// Frames until the tool in play is home and pickable again (ten seconds at most).
  int WaitHome() {
    int frames = 0;
    while ((gm->objectOnReset || gm->obkecyPickedUp) && frames < 600) {
      h.Step();
      ++frames;
    }
    return frames;
  }
  void Dig(int slot) {
    Use("Kurek", slot);
    WaitHome();
  }
  void Sow(int slot, int kind = 0) {
    Use("Tohum", slot);
    if (kind) Slot(slot).seedType = kind;  // the kind this test wants, instead of the draw
    WaitHome();
  }
  void Water(int slot) {
    Use("Su", slot);
    WaitHome();
  }
  /// A slot dug, sown with `kind` and watered; the flower then grows for `grow` seconds.
  void Plant(int slot, int kind, float grow = 10.1f) {
    Dig(slot);
    Sow(slot, kind);
    Water(slot);
    h.StepSeconds(grow);
  }
  void CutAndWait(int slot) {
    Use("Makas", slot);
    WaitHome();
  }
  /// Over the next second, the largest turn of each tool away from upright.
  std::map<std::string, float> Wobbles() {
    std::map<std::string, float> most;
    for (int i = 0; i < 60; ++i) {
      h.Step();
      for (const char* t : kTools)
        most[t] = std::max(most[t], std::abs(Signed(Tool(t).eulerAngles().z)));
    }
    return most;
  }

  evc_test::Harness h;
  GardeningManager* gm = nullptr;
};

TEST_F(GardeningTest, AWrongToolIsRefusedAndTheToolTheSlotNeedsShakes) {
  struct Case {
    const char* what;
    int stage;  // 0 empty, 1 dug, 2 sown, 3 watered 5 s ago, 4 grown
    const char* tool;
    const char* shaken;
  };
  const Case cases[] = {
      {"the shovel on a dug slot", 1, "Kurek", "Tohum"},
      {"the shovel on a grown flower", 4, "Kurek", "Makas"},
      {"the seed bag on an undug slot", 0, "Tohum", "Kurek"},
      {"the seed bag on a sown slot", 2, "Tohum", "Su"},
      {"the can on an undug slot", 0, "Su", "Kurek"},
      {"the can on a dug slot", 1, "Su", "Tohum"},
      {"the can on a watered slot", 3, "Su", "Makas"},
      {"the scissors on an empty slot", 0, "Makas", "Kurek"},
      {"the scissors on a sown slot", 2, "Makas", "Su"},
      {"the scissors on a flower watered 5 s ago", 3, "Makas", "Makas"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Load(kGarden);
    if (c.stage >= 1) Dig(0);
    if (c.stage >= 2) Sow(0, 2);
    if (c.stage >= 3) {
      Water(0);
      h.StepSeconds(c.stage == 3 ? 5 : 10.1f);
    }
    h.StepSeconds(1);  // the last tool upright again
    const std::vector<bool> before = Flags(0);
    const eng::Sprite* picture = SpriteOf(0);
    const Vec3 home = Tool(c.tool).position();
    const size_t wrong = Count(kWrong);
    Use(c.tool, 0);
    EXPECT_EQ(Count(kWrong), wrong + 1);
    EXPECT_TRUE(gm->objectOnReset);
    const auto wobbles = Wobbles();
    for (const char* t : kTools) {
      if (t == std::string(c.shaken)) {
        EXPECT_GT(wobbles.at(t), 2) << t;
      } else {
        EXPECT_LT(wobbles.at(t), 0.01f) << t;
      }
    }
    WaitHome();
    EXPECT_EQ(Tool(c.tool).position(), home);
    // The slot is as it was (a growing flower grows on).
    EXPECT_EQ(Flags(0), before);
    if (c.stage < 3) {
      EXPECT_EQ(SpriteOf(0), picture);
    }
    if (c.stage == 3) {
      EXPECT_TRUE(Slot(0).startTimer);
      EXPECT_GT(Slot(0).timer(), 5);
    }
  }
}

TEST_F(GardeningTest, EachRightToolMovesTheSlotOnAndSounds) {
  const Vec3 shovelHome = Tool("Kurek").position();
  Use("Kurek", 0);
  EXPECT_TRUE(Slot(0).digged);
  EXPECT_EQ(SpriteOf(0)->path, "Toprak/1");
  EXPECT_EQ(Played().back(), kDig);
  // The shovel goes home at once, at ten units a second.
  const float way = (shovelHome - h.Path("Bed/0")->position()).Length();
  const int frames = WaitHome();
  EXPECT_NEAR(frames / 60.0f, way / GardeningManager::kReturnSpeed, 0.05f);
  EXPECT_EQ(Tool("Kurek").position(), shovelHome);

  const size_t sounds = Played().size();
  Use("Tohum", 0);
  EXPECT_TRUE(Slot(0).gotSeed);
  EXPECT_GE(Slot(0).seedType, 1);
  EXPECT_LE(Slot(0).seedType, 4);
  EXPECT_EQ(Played().size(), sounds);  // sowing is silent
  EXPECT_EQ(Tool("Tohum").position(), h.Path("Bed/0/Pour")->position());
  EXPECT_TRUE(h.Path("Tohum/Seeds")->activeSelf());
  h.StepSeconds(1.05f);
  EXPECT_FALSE(h.Path("Tohum/Seeds")->activeSelf());
  EXPECT_EQ(SpriteOf(0)->path, "Toprak/2");
  WaitHome();

  Slot(0).seedType = 3;
  Use("Su", 0);
  EXPECT_TRUE(Slot(0).gotWater);
  EXPECT_TRUE(Slot(0).plantOnProgress);
  EXPECT_TRUE(Slot(0).startTimer);
  EXPECT_EQ(Played().back(), kWater);
  EXPECT_TRUE(h.Path("Su/Water")->activeSelf());
  h.StepSeconds(1.05f);
  eng::GameObject& slot = *h.Path("Bed/0");
  EXPECT_EQ(slot.localScale(), (Vec3{0.5f, 0.5f, 0.5f}));
  EXPECT_EQ(slot.GetComponent<eng::BoxCollider2D>()->size, (Vec2{4.6f, 4.3f}));
  EXPECT_EQ(slot.GetComponent<eng::BoxCollider2D>()->offset, (Vec2{0.2f, 1.8f}));
  auto* growth = slot.GetComponent<eng::Animator>();
  EXPECT_TRUE(growth->enabled());
  ASSERT_NE(growth->controller, nullptr);
  EXPECT_EQ(growth->controller->path, "Animators/3");
  EXPECT_FALSE(h.Path("Su/Water")->activeSelf());
  WaitHome();
  h.StepSeconds(9.5f);
  ASSERT_TRUE(Slot(0).seedDone);

  Use("Makas", 0);
  EXPECT_EQ(Tool("Makas").GetComponent<eng::Animator>()->CurrentStateName(), "Snip");
  EXPECT_EQ(Played().back(), kCut);
  EXPECT_EQ(gm->count3, 1);
  EXPECT_EQ(CounterText(3), "1/3");
  // The slot is soil again, ready for the shovel.
  EXPECT_FALSE(growth->enabled());
  EXPECT_EQ(slot.localScale(), (Vec3{1, 1, 1}));
  EXPECT_EQ(slot.GetComponent<eng::BoxCollider2D>()->size, (Vec2{2.6f, 1.3f}));
  EXPECT_EQ(SpriteOf(0)->path, "Toprak/0");
  EXPECT_FALSE(Slot(0).digged || Slot(0).gotSeed || Slot(0).gotWater || Slot(0).plantOnProgress ||
               Slot(0).seedDone);
  EXPECT_EQ(Slot(0).seedType, -1);
  WaitHome();
  Dig(0);
  EXPECT_TRUE(Slot(0).digged);
}

TEST_F(GardeningTest, AFlowerGrowsTenSecondsOfGameTimeAfterItsWatering) {
  Dig(0);
  Sow(0, 1);
  Use("Su", 0);
  // Watered in the frame just played: the flower is grown on the first frame whose game
  // time, added up from the watering, is past 10 s.
  int expected = 0;
  for (float t = 0; !(t > 10); t += 1.0f / 60) ++expected;
  int frames = 0;
  while (!Slot(0).seedDone && frames < 1000) {
    h.Step();
    ++frames;
  }
  EXPECT_EQ(frames, expected);
  EXPECT_FALSE(Slot(0).startTimer);
  EXPECT_EQ(Slot(0).timer(), 0);

  // With the game's time stopped, a growing flower waits.
  Dig(1);
  Sow(1, 2);
  Water(1);
  h.StepSeconds(3);
  const float grown = Slot(1).timer();
  h.engine().time.timeScale = 0;
  h.StepSeconds(20);
  EXPECT_EQ(Slot(1).timer(), grown);
  EXPECT_FALSE(Slot(1).seedDone);
  h.engine().time.timeScale = 1;
  h.StepSeconds(7.2f);
  EXPECT_TRUE(Slot(1).seedDone);
}

TEST_F(GardeningTest, TheCountersFillAndTheGardenIsFinishedWhenEveryKindHasThree) {
  h.engine().scenes.LoadBuildTable("scenes/build.json");
  // Four of the first kind, then three of each other; the last of them finishes.
  std::vector<int> kinds = {1, 1, 1, 1, 2, 2, 2, 3, 3, 3, 4, 4, 4};
  for (size_t i = 0; i + 1 < kinds.size(); ++i) {
    Plant(0, kinds[i]);
    CutAndWait(0);
    SCOPED_TRACE(i);
    EXPECT_EQ(Played().back(), kCut);
    EXPECT_FALSE(h.Path("Congrats/Tebrikler")->activeSelf());
  }
  EXPECT_EQ(gm->count1, 4);
  EXPECT_EQ(CounterText(1), "4/3");
  EXPECT_TRUE(MarkShown(1));
  EXPECT_FALSE(h.Path("Counters/C1/Text")->activeSelf());
  EXPECT_EQ(CounterText(4), "2/3");
  EXPECT_FALSE(MarkShown(4));
  EXPECT_TRUE(h.Path("Counters/C4/Text")->activeSelf());

  Plant(0, 4);
  const Vec3 cutAt = h.Path("Bed/0")->position();
  Use("Makas", 0);
  EXPECT_EQ(gm->count4, 3);
  EXPECT_TRUE(MarkShown(4));
  EXPECT_EQ(Played().back(), kFinished);
  EXPECT_EQ(h.prefs().GetInt(evc::keys::kLastGame, 0), GardeningManager::kLastGameFinished);
  EXPECT_TRUE(h.Path("Congrats/Tebrikler")->activeSelf());
  EXPECT_EQ(h.Find("Congrats")->GetComponent<eng::Canvas>()->sortingOrder, 10000);
  EXPECT_EQ(Tool("Makas").GetComponent<eng::SpriteRenderer>()->sortingOrder, 0);
  // The scissors stay where they cut; the last flower stays too; nothing more is picked.
  h.StepSeconds(1);
  EXPECT_EQ(Tool("Makas").position(), (Vec3{cutAt.x, cutAt.y, 0}));
  EXPECT_TRUE(Slot(0).seedDone);
  Use("Kurek", 1);
  EXPECT_FALSE(Slot(1).digged);
  h.StepSeconds(1.9f);
  EXPECT_TRUE(h.Path("Congrats/Tebrikler")->activeSelf());
  h.StepSeconds(0.2f);
  EXPECT_FALSE(h.Path("Congrats/Tebrikler")->activeSelf());
  EXPECT_TRUE(h.Path("LoadingCanvas/Loading")->activeSelf());
  h.StepSeconds(2.2f);
  EXPECT_EQ(h.scene().buildIndex(), evc::scenes::kMainMenu);
}

TEST_F(GardeningTest, PressesAreIgnoredWhileTheBagPoursAndTheToolComesHomeUpright) {
  Dig(0);
  const Vec3 home = Tool("Tohum").position();
  Use("Tohum", 0);
  const Vec3 pour = h.Path("Bed/0/Pour")->position();
  // Half a second over the slot: the shovel, the can and the bag itself are not taken.
  h.StepSeconds(0.5f);
  for (const char* t : {"Kurek", "Su", "Tohum"}) {
    h.Down(At(t));
    h.Step();
    h.Move(At("Bed/1"));
    h.Step();
    EXPECT_FALSE(gm->objectOnMove) << t;
    h.Up(At("Bed/1"));
    h.Step();
  }
  EXPECT_FALSE(Slot(1).digged);
  EXPECT_EQ(Tool("Tohum").position(), pour);
  // Tilted as it pours; home again it stands upright, though its 3 s tilt was cut short.
  h.StepSeconds(0.3f);
  EXPECT_GT(Signed(Tool("Tohum").eulerAngles().z), 20);
  WaitHome();
  EXPECT_EQ(Tool("Tohum").position(), home);
  h.StepSeconds(3);
  EXPECT_NEAR(Signed(Tool("Tohum").eulerAngles().z), 0, 1e-3f);
  EXPECT_EQ(h.scene().tweens().IsTweening(Tool("Tohum")), false);
  // Now the shovel can be taken again.
  h.Down(At("Kurek"));
  h.Step();
  EXPECT_TRUE(gm->objectOnMove);
}

TEST_F(GardeningTest, AToolLetGoOutsideTheSlotsGlidesHomeSilently) {
  const Vec3 home = Tool("Su").position();
  h.Down(At("Su"));
  h.Step();
  // The first pick passes the hint; the child did not need it twice.
  EXPECT_EQ(h.prefs().GetInt("G0", 1), 0);
  EXPECT_FALSE(Tool("Su").GetComponent<eng::BoxCollider2D>()->enabled());
  h.Move({1700, 300});
  h.Step();
  const Vec3 from = Tool("Su").position();
  h.Up({1700, 300});
  h.Step();
  EXPECT_TRUE(Played().empty());
  const int frames = WaitHome();
  EXPECT_NEAR(frames / 60.0f, (home - from).Length() / GardeningManager::kReturnSpeed, 0.05f);
  EXPECT_EQ(Tool("Su").position(), home);
  EXPECT_TRUE(Tool("Su").GetComponent<eng::BoxCollider2D>()->enabled());
  // A press on nothing, or on a slot, picks nothing.
  for (Vec2 p : {Vec2{960, 100}, At("Bed/0")}) {
    h.Down(p);
    h.Step();
    EXPECT_FALSE(gm->objectOnMove);
    h.Up(p);
    h.Step();
  }
}

TEST_F(GardeningTest, EverySowingDrawsItsKindFromTheGamesSeededRandomSource) {
  auto kinds = [](uint64_t seed) {
    evc_test::Harness other("", seed);
    EXPECT_TRUE(other.LoadFixture(kGarden));
    other.Step();
    auto* m = other.Find("Manager")->GetComponent<GardeningManager>();
    std::vector<int> drawn;
    for (int i = 0; i < 40; ++i) drawn.push_back(m->GenerateRandomSeed());
    return drawn;
  };
  EXPECT_EQ(kinds(7), kinds(7));
  EXPECT_NE(kinds(7), kinds(8));
  const std::vector<int> drawn = kinds(7);
  EXPECT_EQ(std::set<int>(drawn.begin(), drawn.end()), (std::set<int>{1, 2, 3, 4}));
  // Sowing itself draws: the same seed sows the same kinds.
  auto sown = [](uint64_t seed) {
    evc_test::Harness other("", seed);
    EXPECT_TRUE(other.LoadFixture(kGarden));
    other.Step();
    std::vector<int> got;
    for (int slot : {0, 1}) {
      const std::string name = "Bed/" + std::to_string(slot);
      for (const char* t : {"Kurek", "Tohum"}) {
        UseTool(other, t, name);
        other.StepSeconds(2.5f);
      }
      got.push_back(other.Path(name)->GetComponent<SoilSlot>()->seedType);
    }
    return got;
  };
  EXPECT_EQ(sown(3), sown(3));
}

TEST_F(GardeningTest, TheWaysOutWriteTheFathersPanel) {
  evc_test::ExpectWaysOut(h, At("Counters/Back"), GardeningManager::kLastGameLeft);
}

TEST_F(GardeningTest, AKindPastTheFourIsLoggedAndCountsForNone) {
  Plant(1, 7);
  for (const char* line :
       {"error: missing asset 'Cicek/7'", "error: soil slot 'Bed/1': no sprite 'Cicek/7'",
        "error: Animator on 'Bed/1': no controller 'Animators/7', keeping "
        "none"}) {
    EXPECT_EQ(std::count(h.log().Lines().begin(), h.log().Lines().end(), line), 1) << line;
  }
  ASSERT_TRUE(Slot(1).seedDone);
  CutAndWait(1);
  EXPECT_EQ(std::count(h.log().Lines().begin(), h.log().Lines().end(),
                       "error: soil slot 'Bed/1' was cut with no flower kind (7)"),
            1);
  for (int kind = 1; kind <= 4; ++kind) EXPECT_EQ(gm->Count(kind), 0) << kind;
  // The slot is soil again and the garden goes on.
  EXPECT_EQ(SpriteOf(1)->path, "Toprak/0");
  Plant(1, 2);
  CutAndWait(1);
  EXPECT_EQ(gm->count2, 1);
}

TEST(GardeningBadSceneTest, AFaultyGardenIsLoggedWithThePathAndGoesOn) {
  std::string scene = kGarden;
  auto cut = [&](const std::string& what) {
    const size_t at = scene.find(what);
    ASSERT_NE(at, std::string::npos) << what;
    scene.erase(at, what.size());
  };
  // The slots lose their pour point and their animator; the scissors claim a kind no
  // garden tool has; the second slot's picture is not there.
  cut(R"(,
      "children": [{"name": "Pour", "position": [1.45, 1.75]}])");
  cut(R"(
      {"type": "Animator", "enabled": false},)");
  scene.replace(scene.find(R"("type_": 4)"), 10, R"("type_": 9)");
  evc_test::Harness h;
  h.prefs().DeleteKey("G0");
  ASSERT_TRUE(h.LoadFixture(scene));
  h.Step();
  auto* gm = h.Find("Manager")->GetComponent<GardeningManager>();
  auto use = [&](const char* tool, const char* onto) {
    UseTool(h, tool, onto);
    for (int i = 0; i < 300 && (gm->objectOnReset || gm->obkecyPickedUp); ++i) h.Step();
  };
  use("Kurek", "Bed/0");
  use("Tohum", "Bed/0");
  use("Su", "Bed/0");
  h.StepSeconds(10);
  use("Makas", "Bed/0");
  auto* slot = h.Path("Bed/0")->GetComponent<SoilSlot>();
  EXPECT_TRUE(slot->seedDone);  // grown, though shown without its growth
  EXPECT_EQ(h.Find("Makas")->position(), gm->startPosition);
  // The bag and the can were each held over the slot's own place.
  EXPECT_EQ(std::count(h.log().Lines().begin(), h.log().Lines().end(),
                       "error: soil slot 'Bed/0' has no child 0 to hold the tool over"),
            2);
  for (const char* line : {"error: soil slot 'Bed/0' has no animator for its flower's growth",
                           "error: tool 'Makas' has a TypeScript type the garden does not "
                           "know: 9"}) {
    EXPECT_EQ(std::count(h.log().Lines().begin(), h.log().Lines().end(), line), 1) << line;
  }
  // The garden goes on: the shovel still digs the other slot.
  use("Kurek", "Bed/1");
  EXPECT_TRUE(h.Path("Bed/1")->GetComponent<SoilSlot>()->digged);
}

}  // namespace

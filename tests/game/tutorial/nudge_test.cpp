// The nudges: in every game, a child who has done nothing that moves the game on for a while
// sees the hand again on what to take next and where it goes, and hears the hint's words;
// the game goes on meanwhile (no frozen time, no hint key written) and the next touch sends
// the nudge away. No nudge over a hint on screen; a child who spent the first hint on a wrong
// touch is shown the way too; and a scene that got its nudge wrong says so and plays on.
#include "game/tutorial/nudge.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <optional>
#include <ostream>
#include <string>

#include "engine/script.h"
#include "game/cleaning/hold.h"
#include "game/dancing/dancing_manager.h"
#include "game/doghouse/dog_house_manager.h"
#include "game/doghouse/palette_object.h"
#include "game/petcare/pet_care_manager.h"
#include "game/shell/keys.h"
#include "game/sound/voice_player.h"
#include "game/tutorial/tutorial_manager.h"
#include "tests/harness.h"

namespace {

using eng::Vec2;
using evc::Nudge;
using evc_test::Harness;

/// One game's nudge from a state the child reaches: what the hand shows and the words said.
struct Case {
  const char* name;
  int scene;
  /// The hint keys stored as passed before the scene opens (the first hints already seen).
  std::vector<const char*> passed;
  /// What the hand starts on: an object's path, or "#Tag" for any object of that tag.
  const char* from;
  /// Where it slides to ("" for a hand that stands on `from`), the same way.
  const char* to;
  const char* words;
  /// Seconds after the scene opens (and the prelude) by which the nudge must have shown:
  /// the delay plus what the game needs before it waits for the child.
  float within = 8;
  /// What the child does first (nothing, for most).
  std::function<void(Harness&)> prelude = nullptr;
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

constexpr float kDt = 1.0f / 60;

/// How far the hand is from `what`: from the nearest object of that tag for "#Tag".
float DistanceTo(Harness& h, const eng::GameObject& hand, const std::string& what) {
  float nearest = 1e9f;
  if (what[0] == '#') {
    for (const eng::GameObject* o : h.scene().FindAllWithTag(what.substr(1)))
      nearest = std::min(nearest, eng::Distance(o->position(), hand.position()));
  } else if (const eng::GameObject* o = h.Path(what)) {
    nearest = eng::Distance(o->position(), hand.position());
  } else {
    ADD_FAILURE() << "no " << what;
  }
  return nearest;
}

/// The hand is on `what`: on an object of that tag for "#Tag", else on that object.
bool On(Harness& h, const eng::GameObject& hand, const std::string& what) {
  return DistanceTo(h, hand, what) < 0.05f;
}

/// Steps until the nudge shows, at most `most` seconds; the seconds waited.
float WaitForNudge(Harness& h, const Nudge& nudge, float most) {
  float waited = 0;
  while (!nudge.showing && waited < most) {
    h.Step();
    waited += kDt;
  }
  return waited;
}

class NudgeInEveryGame : public ::testing::TestWithParam<Case> {};

TEST_P(NudgeInEveryGame, ShowsTheWayAfterAWhileAndGoesAtTheNextTouch) {
  const Case& c = GetParam();
  Harness h;
  for (const char* key : c.passed) h.prefs().SetInt(key, evc::keys::kTutorialStepPassed);
  h.prefs().SetInt(evc::keys::kDanceTut, 1);
  ASSERT_TRUE(h.LoadScene(c.scene));
  h.Step();
  if (c.prelude) c.prelude(h);
  Nudge* nudge = h.Find("Nudge")->GetComponent<Nudge>();
  ASSERT_NE(nudge, nullptr);
  eng::GameObject& hand = *h.Path("HintHand");
  const std::map<std::string, int32_t> prefs = h.prefs().All();

  // Not before the delay...
  h.StepSeconds(Nudge::kDelaySeconds - 0.2f);
  EXPECT_FALSE(nudge->showing);
  EXPECT_FALSE(hand.activeSelf());
  // ...and soon after it the hand stands on what to take, the words said.
  const float waited =
      Nudge::kDelaySeconds - 0.2f + WaitForNudge(h, *nudge, c.within - Nudge::kDelaySeconds);
  ASSERT_TRUE(nudge->showing) << "no nudge after " << waited << " s";
  EXPECT_TRUE(hand.activeInHierarchy());
  EXPECT_TRUE(On(h, hand, c.from)) << "the hand is not on " << c.from;
  EXPECT_EQ(evc::VoicePlayer::Of(*nudge).Speaking(), c.words);
  EXPECT_EQ(h.engine().time.timeScale, 1);

  // The slide reaches the place it goes to, and the game plays on.
  if (*c.to) {
    float nearest = 1e9f;
    for (float t = 0; t < nudge->lerpingTime + 0.5f; t += kDt) {
      h.Step();
      nearest = std::min(nearest, DistanceTo(h, hand, c.to));
    }
    EXPECT_LT(nearest, 0.1f) << "the hand never reached " << c.to;
  }
  h.StepSeconds(1);
  EXPECT_TRUE(nudge->showing);
  EXPECT_EQ(h.engine().time.timeScale, 1);
  EXPECT_EQ(h.prefs().All(), prefs) << "a nudge wrote a preference";

  // A touch on nothing sends it away, and the words with it.
  h.Down(h.WorldToScreen({0, 6.5f, 0}));
  h.Step();
  EXPECT_FALSE(nudge->showing);
  EXPECT_FALSE(hand.activeSelf());
  EXPECT_NE(evc::VoicePlayer::Of(*nudge).Speaking(), c.words);
  h.Up(h.WorldToScreen({0, 6.5f, 0}));
  h.Step();
  for (const std::string& line : h.log().Lines()) EXPECT_NE(line.rfind("error", 0), 0u) << line;
}

void ChooseWaffle(Harness& h) { h.Tap(h.ScreenOf(*h.Find("Tarif0"))); }

const char* const kRoomHints[] = {"CleaningHint0", "CleaningHint1", "CleaningHint2"};

INSTANTIATE_TEST_SUITE_P(
    Games, NudgeInEveryGame,
    ::testing::Values(
        Case{"PetCare", 2, {"PetCareHint0"}, "0", "Pet", "Tarağı al, kediyi tara!"},
        Case{"Cooking",
             3,
             {"CookingHint0"},
             "Malzemeler/SiviYag",
             "Kase",
             "Malzemeleri sırayla kaseye dök!",
             20,
             ChooseWaffle},
        Case{"Gardening", 4, {"GardeningHint0"}, "Kurek", "Bahce/0", "Küreği al, toprağı kaz!"},
        Case{"DogHouse",
             5,
             {"DogHouseHint0"},
             "Parcalar/SolDuvar",
             "Plan/SolDuvar",
             "Parçaları plana yerleştir!"},
        Case{"ToolBoard",
             6,
             {"ToolsHint0"},
             "Tools1/Cekic",
             "Board1/CekicYeri",
             "Her aleti panodaki yerine as!"},
        Case{"BalloonPop",
             7,
             {"BalloonPopHint0", "BalloonPopHint1"},
             "#GoodBaloon",
             "",
             "Gülen balonlara dokun, patlat!",
             12},
        Case{"Shooter",
             8,
             {"ShooterHint0"},
             "HintFrom",
             "HintTo",
             "Tahtada parmağını kaydır, bırak!",
             10},
        Case{"Dancing",
             9,
             {"DanceHint0"},
             "InputBox",
             "",
             "Oku görünce parmağını o yöne kaydır!",
             10},
        Case{"Skipping",
             10,
             {"SkipHint0"},
             "Kiz",
             "Marks/HintUp",
             "Parmağını yukarı kaydır, zıpla!"},
        Case{"Kitchen",
             11,
             {kRoomHints[0], kRoomHints[1], kRoomHints[2]},
             "Sponge",
             "#Dirty",
             "Süngeri al, lekeleri sil!"},
        Case{"LivingRoom",
             12,
             {kRoomHints[0], kRoomHints[1], kRoomHints[2]},
             "Sponge",
             "#Dirty",
             "Süngeri al, lekeleri sil!"},
        Case{"Bedroom",
             13,
             {kRoomHints[0], kRoomHints[1], kRoomHints[2]},
             "Sponge",
             "#Dirty",
             "Süngeri al, lekeleri sil!"},
        Case{"Bathroom",
             14,
             {kRoomHints[0], kRoomHints[1], kRoomHints[2]},
             "Sponge",
             "#Dirty",
             "Süngeri al, lekeleri sil!"}),
    [](const ::testing::TestParamInfo<Case>& info) { return info.param.name; });

// A child who spent the first hint with a wrong touch, on a fresh device, then waits: the
// same help comes back as a nudge.
struct WrongFirst {
  const char* name;
  int scene;
  std::function<void(Harness&)> wrongTouch;
  const char* from;
  const char* words;
};

void PrintTo(const WrongFirst& c, std::ostream* os) { *os << c.name; }

class AfterAWrongFirstTouch : public ::testing::TestWithParam<WrongFirst> {};

TEST_P(AfterAWrongFirstTouch, TheNudgeShowsWhatTheHintShowed) {
  const WrongFirst& c = GetParam();
  Harness h;
  ASSERT_TRUE(h.LoadScene(c.scene));
  h.Step();
  Nudge* nudge = h.Find("Nudge")->GetComponent<Nudge>();
  evc::TutorialManager* tm = nudge->tutorialManager.get();
  ASSERT_NE(tm, nullptr);
  const double opened = h.engine().time.realtimeSinceStartup;
  c.wrongTouch(h);
  EXPECT_FALSE(tm->IsTutorialActive()) << "the wrong touch did not spend the hint";
  WaitForNudge(h, *nudge, 12);
  ASSERT_TRUE(nudge->showing);
  EXPECT_GE(h.engine().time.realtimeSinceStartup - opened, Nudge::kDelaySeconds - 0.1f);
  EXPECT_TRUE(On(h, *h.Path("HintHand"), c.from));
  EXPECT_EQ(evc::VoicePlayer::Of(*nudge).Speaking(), c.words);
}

void Carry(Harness& h, const std::string& what, Vec2 to) {
  h.Down(h.ScreenOf(*h.Path(what)));
  h.Step();
  h.Move(to);
  h.Step(5);
  h.Up(to);
  h.Step();
}

INSTANTIATE_TEST_SUITE_P(
    Games, AfterAWrongFirstTouch,
    ::testing::Values(WrongFirst{"BottleFirstInTheKitchen", 11,
                                 [](Harness& h) {
                                   Carry(h, "Bottle", h.WorldToScreen({0, 0, 0}));
                                 },
                                 "Sponge", "Süngeri al, lekeleri sil!"},
                      WrongFirst{
                          "SeedBagFirstInTheGarden", 4,
                          [](Harness& h) { Carry(h, "Tohum", h.ScreenOf(*h.Path("Bahce/0"))); },
                          "Kurek", "Küreği al, toprağı kaz!"},
                      WrongFirst{"SwipeBeforeTheFirstArrow", 9,
                                 [](Harness& h) {
                                   // The first arrow has not reached the box: nothing expected yet.
                                   h.Down({960, 540});
                                   h.Step();
                                   h.Move({960, 800});
                                   h.Step();
                                   h.Up({960, 800});
                                   h.Step();
                                   h.StepSeconds(4);  // the first arrow's hint would show now
                                 },
                                 "InputBox", "Oku görünce parmağını o yöne kaydır!"}),
    [](const ::testing::TestParamInfo<WrongFirst>& info) { return info.param.name; });

// While a hint is on screen the hand is the hint's: no nudge, however long the child waits.
TEST(Nudge, NeverOverAHintOnScreen) {
  Harness h;
  ASSERT_TRUE(h.LoadScene(4));  // the garden, its first hint showing
  h.StepSeconds(15);
  Nudge* nudge = h.Find("Nudge")->GetComponent<Nudge>();
  EXPECT_FALSE(nudge->showing);
  EXPECT_TRUE(nudge->tutorialManager->IsTutorialActive());
  EXPECT_TRUE(h.Path("HintHand")->activeSelf());
}

// Taps on the wrong things do not move the game on: the nudge comes all the same, and after
// a touch has sent it away it comes back after the same wait.
TEST(Nudge, WrongTapsDoNotPutItOffAndItComesBackAfterATouch) {
  Harness h;
  h.prefs().SetInt("PetCareHint0", evc::keys::kTutorialStepPassed);
  ASSERT_TRUE(h.LoadScene(2));
  Nudge* nudge = h.Find("Nudge")->GetComponent<Nudge>();
  // The towel instead of the comb, every two seconds.
  for (int i = 0; i < 4 && !nudge->showing; ++i) {
    h.Tap(h.ScreenOf(*h.Find("3")));
    h.StepSeconds(2);
  }
  EXPECT_TRUE(nudge->showing);
  h.Tap(h.ScreenOf(*h.Find("3")));
  EXPECT_FALSE(nudge->showing);
  h.StepSeconds(Nudge::kDelaySeconds - 0.5f);
  EXPECT_FALSE(nudge->showing);
  WaitForNudge(h, *nudge, 1);
  EXPECT_TRUE(nudge->showing);
  EXPECT_TRUE(On(h, *h.Path("HintHand"), "0"));
}

// In the dance an arrow key is a touch too: a wrong one sends the nudge away.
TEST(Nudge, AnArrowKeySendsItAway) {
  Harness h;
  h.prefs().SetInt(evc::keys::kDanceTut, 1);
  ASSERT_TRUE(h.LoadScene(9));
  Nudge* nudge = h.Find("Nudge")->GetComponent<Nudge>();
  WaitForNudge(h, *nudge, 12);
  ASSERT_TRUE(nudge->showing);
  const auto* dance = h.Find("Manager")->GetComponent<evc::DancingManager>();
  // A key the box does not ask for (or any, while the box is empty).
  h.Key(dance->currentMove == evc::DancingManager::kRight ? eng::Key::Left : eng::Key::Right);
  h.Step();
  EXPECT_FALSE(nudge->showing);
  EXPECT_FALSE(h.Path("HintHand")->activeSelf());
}

// Each step of a game has its own "next": once the comb's work is done the soap is shown,
// with the soap's words; a worn sponge sends the child to the bottle.
TEST(Nudge, FollowsTheGameStepByStep) {
  {
    Harness h;
    h.prefs().SetInt("PetCareHint0", evc::keys::kTutorialStepPassed);
    ASSERT_TRUE(h.LoadScene(2));
    const Vec2 cat = h.ScreenOf(*h.Find("Pet"));
    h.Down(h.ScreenOf(*h.Find("0")));
    h.Step();
    const auto* care = h.Find("Manager")->GetComponent<evc::PetCareManager>();
    for (int i = 0; i < 1200 && !care->updateCurrentTypeOnReset; ++i) {
      h.Move(cat + Vec2{(i % 2) ? 30.0f : -30.0f, 0});
      h.Step();
    }
    h.Up(cat);
    Nudge* nudge = h.Find("Nudge")->GetComponent<Nudge>();
    WaitForNudge(h, *nudge, Nudge::kDelaySeconds + 3);
    ASSERT_TRUE(nudge->showing);
    EXPECT_TRUE(On(h, *h.Path("HintHand"), "1"));
    EXPECT_EQ(evc::VoicePlayer::Of(*nudge).Speaking(), "Sabunu al, kediyi köpürt!");
  }
  {
    Harness h;
    h.prefs().SetInt("GardeningHint0", evc::keys::kTutorialStepPassed);
    ASSERT_TRUE(h.LoadScene(4));
    h.Step();
    Carry(h, "Kurek", h.ScreenOf(*h.Path("Bahce/0")));
    Nudge* nudge = h.Find("Nudge")->GetComponent<Nudge>();
    WaitForNudge(h, *nudge, Nudge::kDelaySeconds + 3);
    ASSERT_TRUE(nudge->showing);
    EXPECT_TRUE(On(h, *h.Path("HintHand"), "Tohum"));
    EXPECT_EQ(evc::VoicePlayer::Of(*nudge).Speaking(), "Tohumu al, toprağa ek!");
  }
  {
    Harness h;
    for (const char* key : kRoomHints) h.prefs().SetInt(key, evc::keys::kTutorialStepPassed);
    ASSERT_TRUE(h.LoadScene(11));
    h.Down(h.ScreenOf(*h.Find("Sponge")));
    h.Step();
    // Scrub spot after spot until the sponge is worn and glides home by itself.
    const auto* room = h.Find("Manager")->GetComponent<evc::Hold>();
    Vec2 spot;
    for (int i = 0; i < 3000 && room->cleanerIndex <= room->cleanerTH; ++i) {
      spot = h.ScreenOf(*h.scene().FindWithTag("Dirty"));
      h.Move(spot + Vec2{(i % 2) ? 40.0f : -40.0f, 0});
      h.Step();
    }
    EXPECT_GT(room->cleanerIndex, room->cleanerTH);
    h.Up(spot);
    Nudge* nudge = h.Find("Nudge")->GetComponent<Nudge>();
    WaitForNudge(h, *nudge, Nudge::kDelaySeconds + 4);
    ASSERT_TRUE(nudge->showing);
    EXPECT_TRUE(On(h, *h.Path("HintHand"), "Bottle"));
    EXPECT_EQ(evc::VoicePlayer::Of(*nudge).Speaking(),
              "Süngerin kirlendi! Sprey şişesini süngere götür.");
  }
}

// The dog house's scripted child, stopped where it would wait: the nudges of the paints
// follow the painting, a pot onto the empty palette, then the brush into the paint, then
// the dipped brush onto a part of another colour.
class ScriptedChild {
 public:
  ScriptedChild(Harness& h, const std::string& script) : h_(h) {
    std::string error;
    auto events = eng::ParseScript(evc_test::ReadFile(evc_test::SourcePath(script)), error);
    EXPECT_TRUE(events) << error;
    if (events) player_.emplace(std::move(*events));
  }
  /// Plays the script on until `done` holds (at most a minute of it).
  void PlayUntil(const std::function<bool()>& done) {
    for (long last = frame_ + 3600; player_ && !done() && frame_ < last; ++frame_) {
      h_.engine().input.BeginFrame();
      player_->Apply(h_.engine(), frame_);
      h_.engine().Frame(kDt);
    }
    EXPECT_TRUE(done()) << "the script never got there (frame " << frame_ << ")";
  }

 private:
  Harness& h_;
  std::optional<eng::ScriptPlayer> player_;
  long frame_ = 0;
};

TEST(Nudge, TheDogHousePaintsStepByStep) {
  Harness h;
  for (const char* key : {"DogHouseHint0", "DogHouseHint1"})
    h.prefs().SetInt(key, evc::keys::kTutorialStepPassed);
  ASSERT_TRUE(h.LoadScene(5));
  const auto* house = h.Find("Manager")->GetComponent<evc::DogHouseManager>();
  const auto* palette = h.Path("BoyaTakimi/Palet")->GetComponent<evc::PaletteObject>();
  Nudge* nudge = h.Find("Nudge")->GetComponent<Nudge>();
  eng::GameObject& hand = *h.Path("HintHand");
  ScriptedChild child(h, "tests/scripts/doghouse_build_paint.txt");
  const auto idle = [&] {
    return !house->objectOnMove && !house->objectOnReset && !house->disableInput &&
           !h.engine().input.PointerHeld();
  };
  const auto expect = [&](const char* from, const char* words) {
    WaitForNudge(h, *nudge, Nudge::kDelaySeconds + 3);
    ASSERT_TRUE(nudge->showing) << from;
    EXPECT_TRUE(On(h, hand, from)) << from;
    EXPECT_EQ(evc::VoicePlayer::Of(*nudge).Speaking(), words);
  };
  constexpr char kPaint[] = "Boyayı dök, fırçayla boya!";

  child.PlayUntil([&] { return house->numberOfToolsInserted == 8 && idle(); });
  expect("BoyaTakimi/KirmiziBoya", kPaint);
  child.PlayUntil([&] { return palette->currentColorInt != 0 && idle(); });
  expect("BoyaTakimi/Firca", kPaint);
  child.PlayUntil([&] { return house->paintCount > 0 && idle(); });
  expect("BoyaTakimi/Firca", kPaint);
  // This time the brush goes to a part not yet red: not the roof it has just painted.
  float roof = 1e9f, other = 1e9f;
  for (float t = 0; t < nudge->lerpingTime + 0.5f; t += kDt) {
    h.Step();
    roof = std::min(
        {roof, DistanceTo(h, hand, "Parcalar/SolCati"), DistanceTo(h, hand, "Parcalar/SagCati")});
    for (const char* part : {"Parcalar/Zemin", "Parcalar/SolDuvar", "Parcalar/Alinlik"})
      other = std::min(other, DistanceTo(h, hand, part));
  }
  EXPECT_LT(other, 0.1f);
  EXPECT_GT(roof, 0.1f);
}

// A scene whose nudge lacks its manager, or whose manager asks for words it does not have:
// each said once in the log; the game goes on.
TEST(Nudge, ASceneThatGotItWrongIsToldAndPlaysOn) {
  const std::string scene = R"({
  "name": "NudgeFixture",
  "objects": [
    {"name": "Main Camera", "tag": "MainCamera", "position": [0, 0, -10],
     "components": [{"type": "Camera", "orthographicSize": 5}]},
    {"name": "HintHand", "active": false, "components": [
      {"type": "SpriteRenderer", "sprite": "sprites/common/hand.svg"}]},
    {"name": "Lonely", "components": [{"type": "Nudge", "hand": "HintHand"}]},
    {"name": "Empty"},
    {"name": "Deaf", "components": [{"type": "Nudge", "manager": "Empty"}]}
  ]
})";
  Harness h;
  ASSERT_TRUE(h.LoadFixture(scene));
  h.StepSeconds(10);
  int errors = 0;
  std::string said;
  for (const std::string& line : h.log().Lines()) {
    errors += line.rfind("error", 0) == 0;
    said += line + "\n";
  }
  EXPECT_EQ(errors, 3) << said;  // no manager; "Empty" says nothing; "Deaf" has no hand
  EXPECT_FALSE(h.Path("HintHand")->activeSelf());

  // Words past the list: the hand still shows, the mistake is logged once.
  Harness g;
  g.prefs().SetInt("PetCareHint0", evc::keys::kTutorialStepPassed);
  ASSERT_TRUE(g.LoadScene(2));
  Nudge* nudge = g.Find("Nudge")->GetComponent<Nudge>();
  nudge->words.resize(0);
  g.StepSeconds(Nudge::kDelaySeconds + 1);
  EXPECT_TRUE(nudge->showing);
  int told = 0;
  for (const std::string& line : g.log().Lines())
    told += line.find("has no words 0") != std::string::npos;
  EXPECT_EQ(told, 1);
}

}  // namespace

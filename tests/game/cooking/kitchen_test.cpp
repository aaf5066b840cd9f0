// The kitchen as the child meets it: dishes picked on the chooser, ingredients carried
// to the bowl in the order of the list, the mixer stirred, the bowl carried to the oven
// or the stove, the clock and the serving of each dish, and the ways out.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "engine/animation.h"
#include "engine/audio.h"
#include "engine/physics.h"
#include "engine/sprite_renderer.h"
#include "engine/tween.h"
#include "engine/ui.h"
#include "game/cooking/cooking_hints.h"
#include "game/cooking/cooking_manager.h"
#include "game/cooking/ingredient_table.h"
#include "game/shell/keys.h"
#include "game/sound/voice_player.h"
#include "game/tutorial/nudge.h"
#include "game/tutorial/tutorial_manager.h"
#include "tests/harness.h"

namespace {

using eng::Vec2;
using eng::Vec3;
using evc::CookingManager;
namespace ck = evc::cooking;

// Frames of 1/64 s add up exactly, so "the first frame at 20 s" is a frame we can name.
constexpr float kDt = 1.0f / 64;

const char* kIngredientNames[] = {
    "Sut",    "Yumurta",       "Un",        "SiviYag", "Seker",   "Tereyag",      "Vanilya",
    "Elma",   "DamlaCikolata", "Pirinc",    "Tuz",     "Kereviz", "Kabak",        "Mercimek",
    "Bulgur", "Sucuk",         "Karabiber", "Sehriye", "Salca",   "DomatesPuresi"};

class KitchenTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(h.LoadScene(evc::scenes::kCooking));
    m = h.Find("Manager")->GetComponent<CookingManager>();
    ASSERT_NE(m, nullptr);
    Step();
  }
  void Step(int n = 1) { h.Step(n, kDt); }
  void Seconds(float s) { Step(static_cast<int>(s / kDt + 0.5f)); }

  eng::GameObject& Ingredient(int id) {
    return *h.Path(std::string("Malzemeler/") + kIngredientNames[id - ck::kFirstIngredient]);
  }
  /// Taps a dish's button on the chooser, the main-dish tab first when it is one.
  void ChooseDish(int dish) {
    if (dish > ck::kLastDessert) h.Tap(h.ScreenOf(*h.Find("YemeklerTab")));
    h.Tap(h.ScreenOf(*h.Find("Tarif" + std::to_string(dish))));
  }
  /// Presses on an object, carries it over `to` and lets go there.
  void Drag(eng::GameObject& what, Vec2 to) {
    h.Down(h.ScreenOf(what));
    Step();
    h.Move(to);
    Step();
    h.Up(to);
    Step();
  }
  Vec2 Bowl() { return h.ScreenOf(*h.Path("Kase")); }
  /// Pours the ingredients of the list from position `from` on, waiting for each.
  void PourAll(size_t from = 0, size_t to = 100) {
    const auto& list = *m->CurrentList();
    for (size_t i = from; i < list.size() && i < to; ++i) {
      Drag(Ingredient(list[i]), Bowl());
      Seconds(2);
    }
  }
  /// Stirs `stirs` counted stirs with the mixer, one a frame, and lets it go over the bowl.
  void Stir(int stirs) {
    h.Down(h.ScreenOf(*h.Find("Mikser")));
    Step();
    for (int i = 0; i < stirs; ++i) {
      h.Move(Bowl() + Vec2{(i % 2) ? 6.0f : 0.0f, 0});
      Step();
    }
    h.Up(Bowl());
    Step();
    Seconds(0.5f);
  }
  /// Cooks the dish up to the moment the bowl is on its cooker.
  void CookToTheCooker(int dish) {
    ChooseDish(dish);
    Seconds(0.5f);
    if (dish == ck::kYumurtaDish) {
      PourAll(0, 1);
      Stir(13);
      Seconds(2.5f);
      for (int id : {ck::kTereyag, ck::kSucuk}) {
        Drag(Ingredient(id), h.ScreenOf(*h.Path("Ocak/OcakUst")));
        Seconds(1);
      }
    } else {
      PourAll();
      Stir(13);
      Seconds(2.5f);
    }
    const char* receiver = dish <= ck::kLastDessert ? "Firin/FirinKapak" : "Ocak/OcakUst";
    Drag(*h.Path("Kase"), h.ScreenOf(*h.Path(receiver)));
  }
  /// The dish's done mark on the chooser is shown.
  bool Done(int dish) {
    return h.Find("Manager")
        ->GetComponent<CookingManager>()
        ->recepiButtonList[static_cast<size_t>(dish)]
        ->GetChild(0)
        ->activeSelf();
  }
  const std::vector<std::string>& Played() {
    return dynamic_cast<eng::HeadlessAudio&>(h.engine().audio()).played();
  }
  size_t CountPlayed(const std::string& clip) {
    return static_cast<size_t>(std::count(Played().begin(), Played().end(), clip));
  }
  /// The picture of an object, by its path or (pans move between parents) its name.
  std::string SpriteOf(const std::string& where) {
    eng::GameObject* o = where.find('/') == std::string::npos ? h.Find(where) : h.Path(where);
    EXPECT_NE(o, nullptr) << where;
    if (!o) return "";
    auto* s = o->GetComponent<eng::SpriteRenderer>();
    return s && s->sprite ? s->sprite->path : "";
  }

  evc_test::Harness h;
  CookingManager* m = nullptr;
};

const char kWrong[] = "sounds/cooking/wrong.wav";

TEST_F(KitchenTest, EachDishLaysOutExactlyItsIngredientsOilAndMilkFirst) {
  for (int dish = 0; dish < ck::kDishCount; ++dish) {
    SCOPED_TRACE(ck::DishName(dish));
    if (dish > 0) {
      // Back at the chooser, as after a served dish.
      m->BackToMenu();
      ASSERT_TRUE(h.LoadScene(evc::scenes::kCooking));
      m = h.Find("Manager")->GetComponent<CookingManager>();
      Step();
    }
    ChooseDish(dish);
    ASSERT_EQ(m->currentRecepi, dish);
    const auto& list = *m->CurrentList();
    std::set<int> shown;
    for (int id = ck::kFirstIngredient; id <= ck::kLastIngredient; ++id)
      if (Ingredient(id).activeSelf()) shown.insert(id);
    EXPECT_EQ(shown, std::set<int>(list.begin(), list.end()));
    size_t slot = 0;
    for (int id : {ck::kSiviYag, ck::kSut}) {
      if (!shown.count(id)) continue;
      EXPECT_EQ(Ingredient(id).position(), m->ingredientsPositions[slot]->position()) << id;
      ++slot;
    }
    for (size_t i = 0; i < m->ingredientTexts.size(); ++i)
      EXPECT_EQ(m->ingredientTexts[i]->text, i < list.size() ? ck::IngredientText(list[i]) : "");
    EXPECT_EQ(m->currentObjectType, list.front());
    EXPECT_EQ(SpriteOf("Kase"), std::string("sprites/cooking/") + ck::DishName(dish) + "/0");
  }
}

TEST_F(KitchenTest, EachTabShowsItsDishesAndLightsItsButtonTwiceTheSameAsOnce) {
  const std::string lit = "sprites/cooking/tab_selected.svg",
                    unlit = "sprites/cooking/tab_default.svg";
  auto look = [&](const char* tab) {
    return h.Find(tab)->GetComponent<eng::Image>()->sprite->path;
  };
  struct Case {
    const char* press;
    bool desserts;
  };
  for (const Case& c : {Case{"YemeklerTab", false}, Case{"YemeklerTab", false},
                        Case{"TatlilarTab", true}, Case{"TatlilarTab", true}}) {
    h.Tap(h.ScreenOf(*h.Find(c.press)));
    EXPECT_EQ(h.Path("MutfakCanvas/Tarifler/Tatlilar")->activeSelf(), c.desserts);
    EXPECT_EQ(h.Path("MutfakCanvas/Tarifler/Yemekler")->activeSelf(), !c.desserts);
    EXPECT_EQ(look("TatlilarTab"), c.desserts ? lit : unlit);
    EXPECT_EQ(look("YemeklerTab"), c.desserts ? unlit : lit);
  }
}

TEST_F(KitchenTest, EachLineOfTheListShowsItsIngredientsPicture) {
  for (int dish : {ck::kCorba, ck::kSutlac}) {  // seven lines, then four
    SCOPED_TRACE(ck::DishName(dish));
    m->CookFood(dish);  // as the dish's button does
    Step();
    const auto& list = *m->CurrentList();
    for (size_t k = 0; k < 8; ++k) {
      eng::GameObject& picture =
          *h.Path("MutfakCanvas/MalzemeListesi/Satir" + std::to_string(k) + "/Resim");
      ASSERT_EQ(picture.activeSelf(), k < list.size()) << k;
      if (k < list.size()) {
        EXPECT_EQ(picture.GetComponent<eng::Image>()->sprite,
                  Ingredient(list[k]).GetComponent<eng::SpriteRenderer>()->sprite)
            << k;
      }
    }
  }
}

TEST_F(KitchenTest, TheHandShowsTheFirstPourTheStirringAndTheWayToTheCookerOnce) {
  auto& hints = *h.Find("Tutorial")->GetComponent<evc::TutorialManager>();
  ChooseDish(ck::kSutlac);  // milk, rice, sugar, vanilla
  Step();
  EXPECT_EQ(hints.currentTutorial, evc::CookingHints::kPourHint);
  EXPECT_EQ(hints.tutorials[0].Target.get(), &Ingredient(ck::kSut));
  PourAll(0, 1);
  EXPECT_EQ(hints.currentTutorial, -1);  // passed by the first pick
  PourAll(1);
  EXPECT_EQ(hints.currentTutorial, evc::CookingHints::kMixHint);
  Stir(13);
  EXPECT_EQ(hints.currentTutorial, -1);
  Seconds(2.5f);
  EXPECT_EQ(hints.currentTutorial, evc::CookingHints::kOvenHint);
  EXPECT_EQ(hints.lerpPosEnd, h.Path("Firin/FirinKapak")->position());
  Drag(*h.Path("Kase"), h.ScreenOf(*h.Path("Firin/FirinKapak")));
  EXPECT_EQ(hints.currentTutorial, -1);
  for (const char* key : {"CookingHint0", "CookingHint2", "CookingHint3"})
    EXPECT_EQ(h.prefs().GetInt(key, 1), 0) << key;
}

TEST_F(KitchenTest, AMissingStagePictureIsToldWithTheDishAndPlayGoesOn) {
  // Two ingredients more than the waffle's pictures go: "Waffle/8" does not exist.
  m->recepis[ck::kWaffle].ingredientsList = {113, 110, 111, 112, 114, 116, 120, 126};
  ChooseDish(ck::kWaffle);
  h.log().ClearLines();
  PourAll();
  bool told = false;
  for (const std::string& line : h.log().Lines())
    told |= line.find("dish 0 'Waffle': no picture 'Waffle/8'") != std::string::npos;
  EXPECT_TRUE(told);
  EXPECT_EQ(m->currentObjectType, ck::kMixerType);
}

// The containers are filled again as the dish starts: a missing picture names that dish,
// also the first of a visit.
TEST(KitchenFaultTest, AMissingContainerPictureIsToldWithTheDishStarting) {
  evc_test::TempDir dir;
  std::filesystem::copy(evc_test::SourcePath("assets"), dir / "assets",
                        std::filesystem::copy_options::recursive);
  for (const auto& f : std::filesystem::directory_iterator(dir / "assets/sprites/cooking/Kaplar"))
    if (f.path().stem() == "un") std::filesystem::remove(f.path());
  evc_test::Harness h("", 1, dir / "assets");
  ASSERT_TRUE(h.LoadScene(evc::scenes::kCooking));
  h.Step();
  h.log().ClearLines();
  h.Tap(h.ScreenOf(*h.Find("Tarif0")));
  bool told = false;
  for (const std::string& line : h.log().Lines()) {
    EXPECT_EQ(line.find("dish -1"), std::string::npos) << line;
    told |= line.find("dish 0 'Waffle': no picture 'Kaplar/un'") != std::string::npos;
  }
  EXPECT_TRUE(told);
  EXPECT_EQ(h.Find("Manager")->GetComponent<CookingManager>()->currentObjectType, ck::kSiviYag);
}

// Every served dish is praised: confetti, the cheer, "Aferin, çok güzel!" shown and said;
// the dish that makes all eight gets the big praise, and the chooser comes back under it.
TEST_F(KitchenTest, EachServedDishIsPraisedAndTheEighthGetsTheBigPraise) {
  eng::GameObject& praise = *h.Path("KutlamaCanvas/Afis");
  eng::GameObject& bigPraise = *h.Path("BuyukKutlamaCanvas/Afis");
  EXPECT_EQ(praise.GetComponentInChildren<eng::Text>(true)->text, "Aferin, çok güzel!");
  CookToTheCooker(ck::kSutlac);
  Seconds(19.9f);
  EXPECT_FALSE(praise.activeSelf());
  Seconds(0.2f);
  EXPECT_TRUE(praise.activeSelf());
  EXPECT_FALSE(bigPraise.activeSelf());
  EXPECT_EQ(CountPlayed("sounds/common/cheer.wav"), 1u);
  EXPECT_GT(CountPlayed("voice/aferin_cok_guzel_57989d.ogg"), 0u);
  Seconds(3);
  EXPECT_FALSE(praise.activeSelf()) << "gone by itself";

  // Seven done; the eighth served brings the big one instead.
  for (int dish = 0; dish < ck::kDishCount; ++dish)
    if (dish != ck::kWaffle)
      m->recepiButtonList[static_cast<size_t>(dish)]->GetChild(0)->SetActive(true);
  Seconds(1);  // the chooser is back
  ChooseDish(ck::kWaffle);
  Seconds(0.5f);
  PourAll();
  Stir(14);  // the first stir is measured from the sütlaç's last one: it counts nothing
  Seconds(2.5f);
  Drag(*h.Path("Kase"), h.ScreenOf(*h.Path("Firin/FirinKapak")));
  ASSERT_TRUE(m->startTimer);
  Seconds(20.1f);
  EXPECT_TRUE(bigPraise.activeSelf());
  EXPECT_FALSE(praise.activeSelf());
  EXPECT_EQ(CountPlayed("sounds/common/cheer_big.wav"), 1u);
  EXPECT_EQ(bigPraise.GetComponentInChildren<eng::Text>(true)->text,
            "Harika! Bütün yemekleri pişirdin!");
  Seconds(4);
  EXPECT_FALSE(bigPraise.activeSelf());
  EXPECT_TRUE(Done(ck::kWaffle));
  EXPECT_NEAR(h.ScreenOf(*h.Path("MutfakCanvas/Tarifler")).y,
              h.ScreenOf(*h.Path("MutfakCanvas/TarifYeri")).y, 1);
}

TEST_F(KitchenTest, AWrongTouchSaysSoAndShakesTheExpectedOneWithoutPickingAnything) {
  ChooseDish(ck::kWaffle);  // oil, milk, egg, flour, sugar, vanilla
  const size_t before = CountPlayed(kWrong);
  for (const char* wrong : {"Malzemeler/Un", "Mikser", "Kase"}) {
    SCOPED_TRACE(wrong);
    h.Tap(h.ScreenOf(*h.Path(wrong)));
    EXPECT_FALSE(m->objectOnMove);
    EXPECT_TRUE(h.scene().tweens().IsTweening(Ingredient(ck::kSiviYag)));
  }
  EXPECT_EQ(CountPlayed(kWrong), before + 3);
  // Empty wall: nothing at all.
  h.Tap(h.WorldToScreen({6, 6, 0}));
  EXPECT_EQ(CountPlayed(kWrong), before + 3);
}

TEST_F(KitchenTest, LetGoOnEmptySpaceItGlidesHomeAtAHundredUnitsASecondAndTheHandWaits) {
  ChooseDish(ck::kWaffle);
  eng::GameObject& oil = Ingredient(ck::kSiviYag);
  const Vec3 home = oil.position();
  const Vec3 away{home.x + 10, home.y + 5, 0};  // on the bare wall
  Drag(oil, h.WorldToScreen(away));
  EXPECT_TRUE(m->objectOnReset);
  const float far = eng::Distance(away, home);
  Step(2);
  const float before = eng::Distance(oil.position(), home);
  Step(4);
  EXPECT_NEAR(before - eng::Distance(oil.position(), home), 100 * 4 * kDt, 0.01f);
  // While it glides, a press on another ingredient is not even a wrong touch.
  const size_t wrongs = CountPlayed(kWrong);
  h.Tap(h.ScreenOf(Ingredient(ck::kSut)));
  EXPECT_EQ(CountPlayed(kWrong), wrongs);
  Seconds(far / 100);
  EXPECT_FALSE(m->objectOnReset);
  EXPECT_EQ(oil.position(), home);
  h.Down(h.ScreenOf(oil));
  Step();
  EXPECT_TRUE(m->objectOnMove);
}

TEST_F(KitchenTest, PouredIngredientsAreTickedAndTheUsedUpOnesDoNotComeBack) {
  ChooseDish(ck::kElmaliKek);  // milk, butter, egg, sugar, flour, apple
  PourAll(0, 3);
  EXPECT_TRUE(h.Path("MutfakCanvas/MalzemeListesi/Satir2/Tik")->activeSelf());
  EXPECT_FALSE(h.Path("MutfakCanvas/MalzemeListesi/Satir3/Tik")->activeSelf());
  EXPECT_EQ(m->currentObjectType, 114);
  EXPECT_EQ(SpriteOf("Kase"), "sprites/cooking/ElmaliKek/3");
  // The egg is gone, the milk and the butter (now half used) back in their slots.
  EXPECT_FALSE(Ingredient(ck::kYumurta).activeSelf());
  EXPECT_TRUE(Ingredient(ck::kSut).activeSelf());
  EXPECT_EQ(Ingredient(ck::kSut).position(), m->ingredientsPositions[0]->position());
  EXPECT_EQ(SpriteOf("Malzemeler/Tereyag"), "sprites/cooking/tereyag");
  EXPECT_EQ(CountPlayed("sounds/cooking/liquid.wav"), 1u);
  EXPECT_EQ(CountPlayed("sounds/cooking/egg.wav"), 1u);
}

TEST_F(KitchenTest, ThirteenCountedStirsEndTheMixingAndLettingGoKeepsTheCount) {
  ChooseDish(ck::kSutlac);
  PourAll();
  ASSERT_EQ(m->currentObjectType, ck::kMixerType);
  Stir(6);
  EXPECT_EQ(m->mixCounter, 24);
  EXPECT_EQ(m->currentObjectType, ck::kMixerType);
  EXPECT_FALSE(h.Path("SoundRoot/SFX")->GetComponent<eng::AudioSource>()->isPlaying());
  // Holding still over the bowl counts nothing; nor does a move under 1.5 pixels.
  h.Down(h.ScreenOf(*h.Find("Mikser")));
  Step();
  for (float dx : {0.0f, 0.0f, 1.0f, 1.4f}) {
    h.Move(Bowl() + Vec2{dx, 0});
    Step();
  }
  EXPECT_EQ(m->mixCounter, 28);  // only the first frame over the bowl
  for (int i = 0; i < 6; ++i) {
    h.Move(Bowl() + Vec2{(i % 2) ? 0.0f : 8.0f, 0});
    Step();
  }
  EXPECT_EQ(m->mixCounter, 52);
  EXPECT_FALSE(m->blendMixture);
  EXPECT_EQ(m->currentObjectType, ck::kBowlType);
  EXPECT_EQ(SpriteOf("Kase"), "sprites/cooking/Sutlac/5");
  EXPECT_TRUE(h.scene().tweens().IsTweening(*h.Find("Firin")));
  h.Up(Bowl());
  Step();
  EXPECT_EQ(CountPlayed("sounds/cooking/mixer.wav"), 2u);
}

TEST_F(KitchenTest, TheClockCountsDownTwentySecondsAndTheDishIsServedOnTheFirstFrameAtTwenty) {
  CookToTheCooker(ck::kWaffle);
  auto& clock = *h.Path("MutfakCanvas/Saat/SaatText")->GetComponent<eng::Text>();
  // The frame that put the bowl in is the clock's first: after frame k it has run k/64 s.
  struct Moment {
    int frame;
    const char* shows;
  };
  const Moment moments[] = {{1, "20"},   {63, "20"},  {64, "19"},
                            {640, "10"}, {1216, "1"}, {1279, "1"}};
  int at = 1;
  for (const Moment& mo : moments) {
    Step(mo.frame - at);
    at = mo.frame;
    EXPECT_EQ(clock.text, mo.shows) << mo.frame;
    EXPECT_TRUE(m->startTimer);
  }
  const size_t dings = CountPlayed("sounds/cooking/ding.wav");
  Step();  // 20 s
  EXPECT_EQ(clock.text, "0");
  EXPECT_FALSE(m->startTimer);
  EXPECT_EQ(CountPlayed("sounds/cooking/ding.wav"), dings + 1);
  EXPECT_TRUE(Done(0));
  EXPECT_FALSE(h.Find("Tarif0")->GetComponent<eng::Button>()->interactable);
}

struct Serving {
  int dish;
  const char* served;  // the object that comes to the front ("" for the egg pan)
  bool bowlShown;
  const char* bowlSprite;
};

void PrintTo(const Serving& s, std::ostream* os) { *os << ck::DishName(s.dish); }

class ServingTest : public KitchenTest, public ::testing::WithParamInterface<Serving> {};

TEST_P(ServingTest, EachDishIsServedAsItsRowSays) {
  const Serving& s = GetParam();
  CookToTheCooker(s.dish);
  Seconds(20.2f);
  EXPECT_TRUE(Done(s.dish));
  EXPECT_EQ(h.Path("Kase")->activeSelf(), s.bowlShown);
  if (s.bowlShown) {
    EXPECT_EQ(SpriteOf("Kase"), s.bowlSprite);
  }
  Seconds(2);
  if (*s.served) {
    eng::GameObject& dish = *h.Find(s.served);
    EXPECT_TRUE(dish.activeSelf());
    EXPECT_EQ(dish.position(), CookingManager::kBowlHome);
    EXPECT_EQ(dish.GetComponent<eng::SpriteRenderer>()->sortingOrder, 100);
  } else {
    EXPECT_EQ(SpriteOf("YumurtaTava"), "sprites/cooking/Yumurta/11");
    EXPECT_EQ(h.Find("YumurtaTava")->parent(), nullptr);
  }
  if (s.dish == ck::kKrep) {
    EXPECT_EQ(SpriteOf("KrepTava"), "sprites/cooking/krep_1");
    EXPECT_EQ(h.Find("KrepTava")->parent(), nullptr);
  }
  // Only the pilaf's bowl can be found by the finger again.
  if (s.bowlShown) {
    EXPECT_EQ(h.Path("Kase")->GetComponent<eng::BoxCollider2D>()->enabled(), s.dish == ck::kPilav);
  }
  // The chooser is back.
  Seconds(3);
  EXPECT_EQ(h.Find("Tarifler")->position(), h.Path("MutfakCanvas/TarifYeri")->position());
}

const Serving kServings[] = {
    {ck::kWaffle, "Waffle", false, ""},   {ck::kElmaliKek, "ElmaliKek", false, ""},
    {ck::kCikoKek, "CikoKek", false, ""}, {ck::kSutlac, "Sutlac", false, ""},
    {ck::kKrep, "KrepTabak", false, ""},  {ck::kCorba, "Corba", true, "sprites/cooking/Corba/0"},
    {ck::kYumurtaDish, "", false, ""},    {ck::kPilav, "Pilav", true, "sprites/cooking/Pilav/0"},
};
INSTANTIATE_TEST_SUITE_P(Dishes, ServingTest, ::testing::ValuesIn(kServings), [](const auto& info) {
  return std::string(ck::DishName(info.param.dish));
});

TEST_F(KitchenTest, TheEggDishMixesOneIngredientThenTakesTwoIntoThePanWithSucukThird) {
  ChooseDish(ck::kYumurtaDish);
  PourAll(0, 1);
  EXPECT_EQ(m->currentObjectType, ck::kMixerType);
  EXPECT_EQ(SpriteOf("Kase"), "sprites/cooking/Yumurta/1");
  Stir(13);
  EXPECT_EQ(SpriteOf("Kase"), "sprites/cooking/Yumurta/2");
  EXPECT_EQ(m->currentObjectType, ck::kTereyag);
  EXPECT_EQ(h.Find("YumurtaTava")->parent(), h.Find("Ocak"));
  Seconds(2.5f);
  const Vec2 stove = h.ScreenOf(*h.Path("Ocak/OcakUst"));
  // Into the bowl it will not go: it comes home.
  Drag(Ingredient(ck::kTereyag), Bowl());
  Seconds(1);
  EXPECT_EQ(m->currentObjectType, ck::kTereyag);
  Drag(Ingredient(ck::kTereyag), stove);
  Seconds(1);
  EXPECT_EQ(SpriteOf("YumurtaTava"), "sprites/cooking/Yumurta/8");
  EXPECT_EQ(m->currentObjectType, ck::kSucuk);
  Drag(Ingredient(ck::kSucuk), stove);
  Seconds(1);
  EXPECT_EQ(SpriteOf("YumurtaTava"), "sprites/cooking/Yumurta/9");
  EXPECT_FALSE(Ingredient(ck::kSucuk).activeSelf());
  EXPECT_EQ(m->currentObjectType, ck::kBowlType);
  Drag(*h.Path("Kase"), stove);
  EXPECT_EQ(SpriteOf("YumurtaTava"), "sprites/cooking/Yumurta/10");
  EXPECT_TRUE(m->startTimer);
  Seconds(1.1f);
  EXPECT_FALSE(h.Path("Kase")->activeSelf());
}

TEST_F(KitchenTest, TheMixerLetGoOverTheStoveIsNotCountedAsAnIngredient) {
  ChooseDish(ck::kYumurtaDish);
  PourAll(0, 1);
  Stir(13);
  Seconds(2.5f);
  Drag(*h.Find("Mikser"), h.ScreenOf(*h.Path("Ocak/OcakUst")));
  Seconds(1);
  EXPECT_EQ(m->currentObjectType, ck::kTereyag);
  EXPECT_EQ(m->currentIngredientIndex, 1);
}

TEST_F(KitchenTest, ASecondDishClearsTheFirstsListTicksAndIngredients) {
  CookToTheCooker(ck::kSutlac);  // milk, rice, sugar, vanilla
  Seconds(25);
  ChooseDish(ck::kKrep);  // milk, egg, flour, salt, oil
  for (int id : {119, 116}) EXPECT_FALSE(Ingredient(id).activeSelf()) << id;
  for (int id : {110, 111, 112, 120, 113}) EXPECT_TRUE(Ingredient(id).activeSelf()) << id;
  EXPECT_EQ(Ingredient(ck::kSut).position(), m->ingredientsPositions[1]->position());
  for (int k = 0; k < 8; ++k) {
    const std::string line = "MutfakCanvas/MalzemeListesi/Satir" + std::to_string(k);
    EXPECT_FALSE(h.Path(line + "/Tik")->activeSelf()) << k;
  }
  EXPECT_EQ(m->ingredientTexts[4]->text, "SIVI YAĞ");
  EXPECT_EQ(m->ingredientTexts[5]->text, "");
  EXPECT_EQ(SpriteOf("Kase"), "sprites/cooking/Krep/0");
  EXPECT_TRUE(h.Path("Kase")->activeSelf());
  EXPECT_TRUE(Done(3));
}

TEST_F(KitchenTest, TheNextDishStirsOnFromTheLastStirAndHasItsButterWholeAgain) {
  CookToTheCooker(ck::kYumurtaDish);  // its last counted stir is right over the bowl
  EXPECT_EQ(SpriteOf("Malzemeler/Tereyag"), "sprites/cooking/tereyag");
  Seconds(25);
  h.Tap(h.ScreenOf(*h.Find("TatlilarTab")));  // the chooser came back on the main dishes
  ChooseDish(ck::kElmaliKek);
  EXPECT_EQ(SpriteOf("Malzemeler/Tereyag"), "sprites/cooking/tereyag2");
  PourAll();
  ASSERT_EQ(m->currentObjectType, ck::kMixerType);
  h.Down(h.ScreenOf(*h.Find("Mikser")));
  Step();
  // The very first dish counts its first frame over the bowl; this one is measured
  // from where the egg dish's stirring stopped.
  h.Move(Bowl());
  Step();
  EXPECT_EQ(m->mixCounter, 0);
  h.Move(Bowl() + Vec2{6, 0});
  Step();
  EXPECT_EQ(m->mixCounter, 4);
}

TEST_F(KitchenTest, BackBeforeAnyDishGoesToTheMenuAndAfterOneStartsTheKitchenAgain) {
  h.Tap(h.ScreenOf(*h.Path("MutfakCanvas/Back")));
  h.StepSeconds(2.3f);
  EXPECT_EQ(h.scene().buildIndex(), evc::scenes::kMainMenu);
  EXPECT_EQ(h.prefs().GetInt(evc::keys::kLastGame, 0), CookingManager::kLastGameMenu);

  ASSERT_TRUE(h.LoadScene(evc::scenes::kCooking));
  m = h.Find("Manager")->GetComponent<CookingManager>();
  Step();
  ChooseDish(ck::kCorba);
  h.Tap(h.ScreenOf(*h.Path("MutfakCanvas/Back")));
  EXPECT_FALSE(m->isCooking);
  h.StepSeconds(2.3f);
  EXPECT_EQ(h.scene().buildIndex(), evc::scenes::kCooking);
  EXPECT_EQ(h.prefs().GetInt(evc::keys::kLastGame, 0), CookingManager::kLastGameAgain);
  // Every dish is there again.
  EXPECT_FALSE(Done(ck::kCorba));
}

TEST_F(KitchenTest, ThePauseResetForgetsTheCategoryAndTheGirl) {
  h.prefs().SetInt(evc::keys::kLastGame, 1);
  h.prefs().SetInt(evc::keys::kKarakter, 1);
  h.engine().SetPaused(true);
  EXPECT_EQ(h.prefs().GetInt(evc::keys::kLastGame, 0), -1);
  EXPECT_EQ(h.prefs().GetInt(evc::keys::kKarakter, 0), -1);
}

// The kitchen's nudges follow the dish: once the list is poured and the mixer was taken
// and let go unused, the hand shows the mixer again with its words; then the bowl on its
// way to the oven; while the dish cooks on its clock the child has nothing to do, and no
// nudge comes.
TEST_F(KitchenTest, NudgesTheMixerAndTheOvenButNotWhileTheDishCooks) {
  const auto* nudge = h.Find("Nudge")->GetComponent<evc::Nudge>();
  ChooseDish(0);
  Seconds(0.5f);
  PourAll();
  Drag(*h.Find("Mikser"), h.WorldToScreen({-6, 4, 0}));
  Seconds(evc::Nudge::kDelaySeconds + 3);
  ASSERT_TRUE(nudge->showing);
  EXPECT_EQ(evc::VoicePlayer::Of(*nudge).Speaking(), "Mikseri al, kasede çevir!");
  // The oven's hint seen before: once the oven has come in, the nudge shows the way there.
  h.prefs().SetInt("CookingHint3", evc::keys::kTutorialStepPassed);
  Stir(13);
  Seconds(2.5f);
  for (int i = 0; i < 64 * 10 && !nudge->showing; ++i) Step();
  ASSERT_TRUE(nudge->showing);
  EXPECT_EQ(evc::VoicePlayer::Of(*nudge).Speaking(), "Kaseyi fırına koy!");
  EXPECT_LT(eng::Distance(h.Path("HintHand")->position(), h.Path("Kase")->position()), 0.05f);
  Drag(*h.Path("Kase"), h.ScreenOf(*h.Path("Firin/FirinKapak")));
  ASSERT_TRUE(m->startTimer);
  int cookingFrames = 0;
  while (m->startTimer && cookingFrames < 64 * 40) {
    Step();
    ++cookingFrames;
    ASSERT_FALSE(nudge->showing) << "a nudge while the dish cooks, " << cookingFrames
                                 << " frames in";
  }
  EXPECT_GT(cookingFrames, 64 * 15);
}

}  // namespace

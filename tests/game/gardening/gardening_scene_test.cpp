// The garden as the child meets it: the row of slots and the four tools where a finger
// finds them, the counters at "0/3", the first hint, every picture, growth and sound
// there; and the scripted child of tests/scripts/gardening.txt who gardens to the end
// through the game's own binary.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/animation.h"
#include "engine/physics.h"
#include "engine/sprite_renderer.h"
#include "engine/ui.h"
#include "game/chore/type_script.h"
#include "game/gardening/gardening_manager.h"
#include "game/gardening/soil_slot.h"
#include "game/shell/keys.h"
#include "game/shell/loading_screen.h"
#include "game/shell/main_menu_canvas_manager.h"
#include "game/sound/sound_manager.h"
#include "game/tutorial/tutorial_manager.h"
#include "tests/harness.h"
#include "tests/scripted_child.h"

namespace {

using evc::GardeningManager;

// Build index of the garden: the fixture loads it, the script run is started with it, and the
// father's menu button must lead to it.
constexpr int kGardeningScene = 4;

class GardeningSceneTest : public ::testing::Test {
 protected:
  // A failed ASSERT here keeps the test body from running, so the tests may use `gm` without
  // checking it.
  void SetUp() override {
    // A passed hint is kept in the preferences as 0, as the script test below expects, so a
    // leftover key could keep the first hint from showing. The `IsTutorialActive` check relies on
    // this reset.
    h.prefs().DeleteKey("GardeningHint0");
    ASSERT_TRUE(h.LoadScene(kGardeningScene));
    gm = h.Find("Manager")->GetComponent<GardeningManager>();
    ASSERT_NE(gm, nullptr);
    h.Step();
  }
  /// The smaller side, in screen pixels, of an object's box collider.
  float ScreenSide(const eng::GameObject& o) {
    // An object without a box counts as 0 pixels, which fails the caller's minimum size instead of
    // crashing.
    auto* box = o.GetComponent<eng::BoxCollider2D>();
    if (!box) return 0;
    const eng::Vec3 s = o.lossyScale();
    // World units become pixels by taking the view as 10.8 units high: a side of 1.6 on a screen
    // 1080 pixels high gives 1.6 * 1080 / 10.8 = 160.
    return std::min(box->size.x * s.x, box->size.y * s.y) * h.engine().screenSize.y / 10.8f;
  }

  evc_test::Harness h;
  GardeningManager* gm = nullptr;
};

TEST_F(GardeningSceneTest, TheSlotsAndTheFourToolsAreThereAndBigEnoughForAFinger) {
  ASSERT_GE(gm->slots.size(), 3u);
  for (size_t i = 0; i < gm->slots.size(); ++i) {
    SCOPED_TRACE(i);
    ASSERT_TRUE(gm->slots[i]);
    const eng::GameObject& slot = gm->slots[i]->gameObject();
    EXPECT_EQ(slot.name(), std::to_string(i));
    // Child 0 is the point over which the bag and the can are held while they pour.
    EXPECT_NE(slot.GetChild(0), nullptr);
    ASSERT_NE(slot.GetComponent<eng::Animator>(), nullptr);
    // The growth animator must start disabled, because it is only switched on once a sown slot has
    // been watered.
    EXPECT_FALSE(slot.GetComponent<eng::Animator>()->enabled());
    EXPECT_EQ(&h.scene().physics().PointTest(slot.position().xy())->gameObject(), &slot);
  }
  // The order matters: the tool at index `kind - 1` must carry the TypeScript type `kind`, from 1
  // for the shovel to 4 for the scissors.
  const eng::GameObject* tools[] = {gm->kurek.get(), gm->tohum.get(), gm->su.get(),
                                    gm->makas.get()};
  for (int kind = 1; kind <= 4; ++kind) {
    SCOPED_TRACE(kind);
    const eng::GameObject* tool = tools[kind - 1];
    ASSERT_NE(tool, nullptr);
    ASSERT_NE(tool->GetComponent<evc::TypeScript>(), nullptr);
    EXPECT_EQ(tool->GetComponent<evc::TypeScript>()->type, kind);
    // The screen height cancels out, so this asks for at least 0.08 * 10.8 = 0.864 world units on
    // the shorter side at any resolution.
    EXPECT_GE(ScreenSide(*tool), 0.08f * h.engine().screenSize.y);
    // The collider found at the tool's centre must be the tool's own, so an overlapping object
    // there fails the test.
    eng::Collider2D* hit = h.scene().physics().PointTest(tool->position().xy());
    ASSERT_NE(hit, nullptr);
    EXPECT_EQ(&hit->gameObject(), tool);
    // The bag and the can pour from a hidden child.
    if (kind == 2 || kind == 3) {
      ASSERT_NE(tool->GetChild(0), nullptr);
      EXPECT_FALSE(tool->GetChild(0)->activeSelf());
    }
  }
  for (const eng::GameObject* counter :
       {gm->count1GO.get(), gm->count2GO.get(), gm->count3GO.get(), gm->count4GO.get()}) {
    ASSERT_NE(counter, nullptr);
    // Child 0 holds the text and child 1 the mark that replaces it when the kind reaches three, so
    // swapping the children would break the counter.
    EXPECT_EQ(counter->GetChild(0)->GetComponent<eng::Text>()->text, "0/3");
    EXPECT_FALSE(counter->GetChild(1)->activeSelf());
  }
  EXPECT_FALSE(gm->tebrikler->activeSelf());
  EXPECT_TRUE(gm->tutorialManager->IsTutorialActive());
}

TEST_F(GardeningSceneTest, EveryPictureGrowthAndSoundIsThere) {
  auto* sounds = h.Path("SoundRoot/SFX")->GetComponent<evc::SoundManager>();
  ASSERT_NE(sounds, nullptr);
  for (int id : {GardeningManager::kDigSound, GardeningManager::kWaterSound,
                 GardeningManager::kFinishedSound, GardeningManager::kWrongSound,
                 GardeningManager::kCutSound}) {
    // The size is checked before indexing, and the null check comes before `missing` is read. Only
    // the ids the manager names are checked.
    ASSERT_GT(sounds->sounds.size(), static_cast<size_t>(id));
    ASSERT_NE(sounds->sounds[id], nullptr) << id;
    EXPECT_FALSE(sounds->sounds[id]->missing) << id;
  }
  auto& resources = h.engine().resources;
  for (const char* soil : {"Toprak/0", "Toprak/1", "Toprak/2"}) {
    // A picture that is not found is told by its `missing` flag, while a controller is also
    // checked for null below.
    EXPECT_FALSE(resources.LoadSprite(soil)->missing) << soil;
  }
  for (int kind = 1; kind <= 4; ++kind) {
    // The kind's number names both assets: kind 3 needs "Cicek/3" and "Animators/3".
    const std::string k = std::to_string(kind);
    EXPECT_FALSE(resources.LoadSprite("Cicek/" + k)->missing) << kind;
    const eng::AnimatorController* growth = resources.LoadController("Animators/" + k);
    ASSERT_NE(growth, nullptr) << kind;
    for (const auto& state : growth->states) {
      for (const eng::Sprite* frame : state.frames) {
        EXPECT_FALSE(frame->missing) << kind << " " << frame->path;
      }
    }
  }
  h.scene().ForEachObject([](const eng::GameObject& o) {
    for (auto* s : o.GetComponents<eng::SpriteRenderer>()) {
      // A renderer may have no sprite at all; only one that names a picture which is not there is
      // a failure.
      if (s->sprite) {
        EXPECT_FALSE(s->sprite->missing) << o.Path() << ": " << s->sprite->path;
      }
    }
  });
  // This comes last so that errors logged by the loads above count too. The message is built only
  // on failure, so `front()` is not called on an empty log.
  EXPECT_TRUE(h.log().Lines().empty()) << h.log().Lines().front();
}

TEST(GardeningMenuTest, BothGamesAreLiveOnTheirParentsPanels) {
  evc_test::Harness h;
  struct Game {
    // A pointer to member lets each row say which parent's panel to open before its button is
    // tapped.
    void (evc::MainMenuCanvasManager::*panel)(bool);
    const char* button;
    int scene;
  };
  for (const Game& g :
       {Game{&evc::MainMenuCanvasManager::SetAnneCanvas, "MenuCanvas/3/Anne/KediBakimi", 2},
        Game{&evc::MainMenuCanvasManager::SetBabaCanvas, "MenuCanvas/4/Baba/Bahce",
             kGardeningScene}}) {
    SCOPED_TRACE(g.button);
    // Each pass starts from a fresh menu, since the tap of the pass before has already brought up
    // the loading screen; `menu` is therefore looked up again as well.
    ASSERT_TRUE(h.LoadScene(evc::scenes::kMainMenu));
    auto* menu = h.Find("MenuManager")->GetComponent<evc::MainMenuCanvasManager>();
    (menu->*g.panel)(true);
    h.Step();
    eng::GameObject* button = h.Path(g.button);
    ASSERT_NE(button, nullptr);
    EXPECT_TRUE(button->GetComponent<eng::Button>()->interactable);
    h.Tap(h.ScreenOf(*button));
    EXPECT_TRUE(h.Path("LoadingCanvas/Loading")->activeSelf());
    // The target index is read from the loading screen, so the test need not wait for the game
    // itself to load.
    EXPECT_EQ(menu->loadingCanvas->sceneIndex, g.scene);
  }
}

TEST(GardeningScriptTest, TheScriptedChildFinishesTheGardenAndEndsAtTheFathersPanel) {
  // The seed the script was written for (tools/make_gardening_scene.py).
  const auto run = evc_test::PlayScript("gardening.txt", kGardeningScene, 11000, 4,
                                        {{"Sound", 1}, {"karakter", 0}});
  // Without a successful run the preferences below would mean nothing, so the test stops here and
  // shows the run's output.
  ASSERT_TRUE(run.ok) << run.output;
  // The script's last event names the menu's manager: an error line would say it is not there.
  EXPECT_TRUE(evc_test::Errors(run).empty()) << evc_test::Errors(run).front();
  EXPECT_EQ(run.prefs.value(evc::keys::kLastGame, 0), GardeningManager::kLastGameFinished);
  // The fallback differs from the expected value, here 1 against 0 and below -1 against 0, so a
  // key that was not written fails rather than passing by default.
  EXPECT_EQ(run.prefs.value("GardeningHint0", 1), 0);
  EXPECT_EQ(run.prefs.value(evc::keys::kKarakter, -1), 0);
}

}  // namespace

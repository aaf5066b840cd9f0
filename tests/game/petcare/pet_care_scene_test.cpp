// The pet care scene as the child meets it: the cat and its four tools where a finger
// finds them, the bar empty, the first hint, every picture and sound there; and the
// scripted child of tests/scripts/petcare.txt who cares for the cat to the end through the
// game's own binary.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/animation.h"
#include "engine/physics.h"
#include "engine/sprite_renderer.h"
#include "engine/ui.h"
#include "game/petcare/pet_care_manager.h"
#include "game/shell/keys.h"
#include "game/sound/sound_manager.h"
#include "game/tutorial/tutorial_manager.h"
#include "tests/harness.h"
#include "tests/scripted_child.h"

namespace {

using evc::PetCareManager;

constexpr int kPetCareScene = 2;

class PetCareSceneTest : public ::testing::Test {
 protected:
  void SetUp() override {
    h.prefs().DeleteKey("PetCareHint0");
    ASSERT_TRUE(h.LoadScene(kPetCareScene));
    pc = h.Find("Manager")->GetComponent<PetCareManager>();
    ASSERT_NE(pc, nullptr);
    h.Step();
  }
  /// The smaller side, in screen pixels, of an object's box collider.
  float ScreenSide(const eng::GameObject& o) {
    auto* box = o.GetComponent<eng::BoxCollider2D>();
    if (!box) return 0;
    const eng::Vec3 s = o.lossyScale();
    const float w = box->size.x * s.x, hgt = box->size.y * s.y;
    return std::min(w, hgt) * h.engine().screenSize.y / 10.8f;
  }

  evc_test::Harness h;
  PetCareManager* pc = nullptr;
};

TEST_F(PetCareSceneTest, TheCatAndItsFourToolsAreThereAndBigEnoughForAFinger) {
  eng::GameObject* cat = h.scene().FindWithTag("Pet");
  ASSERT_NE(cat, nullptr);
  EXPECT_EQ(pc->catAnimator.get(), cat->GetComponent<eng::Animator>());
  EXPECT_EQ(pc->catAnimator->CurrentStateName(), "Idle");
  const eng::GameObject* tools[] = {pc->tarak.get(), pc->sabun.get(), pc->dus.get(),
                                    pc->havlu.get()};
  for (int step = 0; step < 4; ++step) {
    SCOPED_TRACE(step);
    ASSERT_NE(tools[step], nullptr);
    EXPECT_EQ(tools[step]->name(), std::to_string(step));
    EXPECT_GE(ScreenSide(*tools[step]), 0.08f * h.engine().screenSize.y);
    // Pressed where it lies, the tool itself is found, not the cat or another tool.
    eng::Collider2D* hit = h.scene().physics().PointTest(tools[step]->position().xy());
    ASSERT_NE(hit, nullptr);
    EXPECT_EQ(&hit->gameObject(), tools[step]);
  }
  EXPECT_EQ(&h.scene().physics().PointTest(cat->position().xy())->gameObject(), cat);
  EXPECT_EQ(pc->bar->fillAmount(), 0);
  EXPECT_FALSE(pc->tebrikler->activeSelf());
  EXPECT_TRUE(pc->tutorialManager->IsTutorialActive());

  auto& sounds = *pc->soundManager;
  ASSERT_EQ(sounds.sounds.size(), 9u);
  for (int id :
       {PetCareManager::kLatherSound, PetCareManager::kShowerSound, PetCareManager::kRubSound,
        PetCareManager::kDoneSound, PetCareManager::kWrongSound}) {
    ASSERT_NE(sounds.sounds[id], nullptr) << id;
    EXPECT_FALSE(sounds.sounds[id]->missing) << id;
  }
  h.scene().ForEachObject([](const eng::GameObject& o) {
    for (auto* s : o.GetComponents<eng::SpriteRenderer>()) {
      if (s->sprite) {
        EXPECT_FALSE(s->sprite->missing) << o.Path() << ": " << s->sprite->path;
      }
    }
  });
  EXPECT_TRUE(h.log().Lines().empty()) << h.log().Lines().front();
}

TEST(PetCareScriptTest, TheScriptedChildCaresForTheCatAndEndsAtTheMothersPanel) {
  const auto run =
      evc_test::PlayScript("petcare.txt", kPetCareScene, 2400, 1, {{"Sound", 1}, {"karakter", 0}});
  ASSERT_TRUE(run.ok) << run.output;
  // The script's last event names the menu's manager: an error line would say it is not there.
  EXPECT_TRUE(evc_test::Errors(run).empty()) << evc_test::Errors(run).front();
  EXPECT_EQ(run.prefs.value(evc::keys::kLastGame, 0), PetCareManager::kLastGame);
  EXPECT_EQ(run.prefs.value("PetCareHint0", 1), 0);
  EXPECT_EQ(run.prefs.value(evc::keys::kKarakter, -1), 0);
}

}  // namespace

#include "game/cooking/cooking_hints.h"

#include "engine/scene.h"
#include "engine/tween.h"
#include "game/cooking/cooking_manager.h"
#include "game/cooking/ingredient_table.h"
#include "game/tutorial/tutorial_manager.h"

namespace evc {

using namespace cooking;

void CookingHints::Describe(eng::TypeInfo<CookingHints>& t) {
  t.Field("manager", &CookingHints::manager)
      .Field("tutorialManager", &CookingHints::tutorialManager);
}

void CookingHints::Update() {
  if (!manager || !tutorialManager) return;
  CookingManager& m = *manager;
  TutorialManager& hints = *tutorialManager;

  if (m.objectOnMove && !seenCarrying_ && hints.IsTutorialActive()) hints.PassTutorial();
  seenCarrying_ = m.objectOnMove;

  if (m.currentObjectType != seenType_) {
    seenType_ = m.currentObjectType;
    cookerHintDue_ = false;
    if (IsIngredient(seenType_) && m.currentIngredientIndex == 0 && m.ingredientsGameObjects) {
      hints.ShowTutorial(kPourHint, m.ingredientsGameObjects->GetChild(
                                        static_cast<size_t>(seenType_ - kFirstIngredient)));
    } else if (seenType_ == kMixerType) {
      hints.ShowTutorial(kMixHint);
    } else if (seenType_ == kBowlType) {
      cookerHintDue_ = true;
    }
  }
  // The hand shows the way to the cooker once it stands still in view.
  if (cookerHintDue_ && m.cooker && !scene().tweens().IsTweening(*m.cooker)) {
    cookerHintDue_ = false;
    hints.ShowTutorial(m.cooker == m.owen ? kOvenHint : kStoveHint);
  }
}

}  // namespace evc

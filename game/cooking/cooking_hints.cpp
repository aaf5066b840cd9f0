/*
 * Compares the cooking manager's state with what was seen in the last Update and picks a hint when
 * the expected type changes. The pour and mix hints are shown at once. The oven, stove and pan
 * hints wait in dueHint_ until no tween moves the cooker.
 */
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

  // Acts on the first frame of a carry only, as seenCarrying_ is updated right after.
  if (m.objectOnMove && !seenCarrying_ && hints.IsTutorialActive()) hints.PassTutorial();
  seenCarrying_ = m.objectOnMove;

  if (m.currentObjectType != seenType_) {
    seenType_ = m.currentObjectType;
    // A new expected type also drops a hint that is still waiting.
    dueHint_ = -1;
    dueTarget_ = nullptr;
    eng::GameObject* ingredient =
        IsIngredient(seenType_) && m.ingredientsGameObjects
            ? m.ingredientsGameObjects->GetChild(static_cast<size_t>(seenType_ - kFirstIngredient))
            : nullptr;
    if (ingredient && m.mixtureCompleted) {
      // The egg dish's pan wants its ingredients once the mixing is done.
      dueHint_ = kPanHint;
      dueTarget_ = ingredient;
    } else if (ingredient && m.currentIngredientIndex == 0) {
      hints.ShowTutorial(kPourHint, ingredient);
    } else if (seenType_ == kMixerType) {
      hints.ShowTutorial(kMixHint);
    } else if (seenType_ == kBowlType) {
      dueHint_ = m.cooker == m.owen ? kOvenHint : kStoveHint;
    }
  }
  // The hand shows the way to the cooker once it stands still in view.
  if (dueHint_ >= 0 && m.cooker && !scene().tweens().IsTweening(*m.cooker)) {
    if (dueTarget_) {
      hints.ShowTutorial(dueHint_, dueTarget_.get());
    } else {
      hints.ShowTutorial(dueHint_);
    }
    // Cleared so that the hint is asked for once, not in each later frame.
    dueHint_ = -1;
    dueTarget_ = nullptr;
  }
}

}  // namespace evc

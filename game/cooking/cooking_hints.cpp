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

std::optional<NudgeStep> CookingHints::NextNudge() const {
  if (!manager || !tutorialManager) return std::nullopt;
  const CookingManager& m = *manager;
  // Nothing while a dish is chosen (the chooser), carried or gliding, and while the clock runs.
  if (!m.isCooking || m.objectOnMove || m.objectOnReset || m.startTimer) return std::nullopt;
  // The chooser and the list sliding in or out: nothing to take yet.
  for (const eng::GameObject* panel : {m.mainPanel.get(), m.ingredientsPanel.get()})
    if (panel && scene().tweens().IsTweening(*panel)) return std::nullopt;
  // Where a hint's hand goes: its step's drop place (the bowl, the oven door, the stove top).
  const auto place = [this](int hint) -> eng::GameObject* {
    const auto& steps = tutorialManager->tutorials;
    return hint < static_cast<int>(steps.size()) ? steps[static_cast<size_t>(hint)].DragTarget.get()
                                                 : nullptr;
  };
  const int32_t type = m.currentObjectType;
  if (IsIngredient(type) && m.ingredientsGameObjects) {
    eng::GameObject* ingredient =
        m.ingredientsGameObjects->GetChild(static_cast<size_t>(type - kFirstIngredient));
    const int hint = m.mixtureCompleted ? kPanHint : kPourHint;
    return NudgeStep{.from = ingredient, .to = place(hint), .words = hint};
  }
  if (type == kMixerType)
    return NudgeStep{.from = m.mixer.get(), .to = place(kPourHint), .words = kMixHint};
  if (type == kBowlType && m.cooker && !scene().tweens().IsTweening(*m.cooker)) {
    const int hint = m.cooker == m.owen ? kOvenHint : kStoveHint;
    return NudgeStep{.from = place(kPourHint), .to = place(hint), .words = hint};
  }
  return std::nullopt;
}

int CookingHints::NudgeProgress() const {
  if (!manager) return 0;
  const CookingManager& m = *manager;
  return (m.currentRecepi * 100 + m.currentIngredientIndex) * 1000 + m.currentObjectType;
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

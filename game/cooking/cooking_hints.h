// CookingHints: the kitchen's hints, for a child who cannot read the list. It watches
// what the cooking manager expects and shows, once per device, the hand that slides the
// first ingredient of a dish into the bowl, the hand that circles the bowl for the
// mixing, the hand that carries the bowl to the oven or the stove once it has slid in,
// and in the egg dish the hand that carries an ingredient to the pan on the stove. A
// hint on screen goes as soon as the child picks something up.
//
// It also tells the nudge what is next, along the same hints' places and words: the
// next ingredient into the bowl (or the pan), the mixer to the bowl, the bowl to the
// cooker.
#pragma once
#include <cstdint>

#include "engine/component.h"
#include "engine/ref.h"
#include "engine/type_info.h"
#include "game/tutorial/nudge_source.h"

namespace evc {

class CookingManager;
class TutorialManager;

class CookingHints : public eng::Component, public NudgeSource {
 public:
  eng::Ref<CookingManager> manager;
  eng::Ref<TutorialManager> tutorialManager;

  /// The hint steps, by their index in the scene's TutorialManager. Step 1 is the one
  /// a dropped IngredientObject asks for.
  static constexpr int kPourHint = 0, kMixHint = 2, kOvenHint = 3, kStoveHint = 4, kPanHint = 5;

  void Update() override;

  /// The nudge's words are the hints' messages, by the same index.
  std::optional<NudgeStep> NextNudge() const override;
  int NudgeProgress() const override;

  static void Describe(eng::TypeInfo<CookingHints>& t);

 private:
  int32_t seenType_ = 0;
  bool seenCarrying_ = false;
  /// A hint that waits for the cooker to stand still in view (-1: none), and what the
  /// hand starts from (nullptr: the step's own target).
  int dueHint_ = -1;
  eng::Ref<eng::GameObject> dueTarget_;
};

}  // namespace evc

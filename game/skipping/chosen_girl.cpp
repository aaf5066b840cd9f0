/*
 * Picks one of two animation controllers from the stored choice, once, in Awake; a choice changed
 * later does not reach an object already awake.
 */
#include "game/skipping/chosen_girl.h"

#include <string>

#include "engine/engine.h"
#include "game/shell/keys.h"

namespace evc {

void ChosenGirl::Describe(eng::TypeInfo<ChosenGirl>& t) {
  t.Field("pira", &ChosenGirl::pira).Field("seli", &ChosenGirl::seli);
}

void ChosenGirl::Awake() {
  auto* animator = GetComponent<eng::Animator>();
  if (!animator) {
    engine().log.Error(
        std::string("ChosenGirl on '").append(gameObject().Path()).append("' has no Animator"));
    return;
  }
  const int karakter = engine().prefs.GetInt(keys::kKarakter, keys::kNone);
  const bool isPira = karakter == keys::kNone || karakter == keys::kPira;
  // A controller left unset in the scene is null: the Animator then keeps the one it has.
  if (const eng::AnimatorController* chosen = isPira ? pira : seli) animator->SetController(chosen);
}

}  // namespace evc

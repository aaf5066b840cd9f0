/*
 * Tests once, in Awake, whether the build holds the scene this menu button opens, and greys out
 * and disables the button when it does not.
 */
#include "game/shell/game_button_gate.h"

#include "engine/engine.h"
#include "engine/ui.h"
#include "game/shell/scene_flow.h"

namespace evc {

void GameButtonGate::Describe(eng::TypeInfo<GameButtonGate>& t) {
  t.Field("sceneIndex", &GameButtonGate::sceneIndex)
      .Field("cleaning", &GameButtonGate::cleaning)
      .Field("greyTint", &GameButtonGate::greyTint)
      .Field("lockedBadge", &GameButtonGate::lockedBadge);
}

bool GameButtonGate::Available() const {
  // For the cleaning button this lookup can write: a stored room outside 11 to 14 is logged and
  // deleted, and room 11 is tested instead.
  const int index = cleaning ? CleaningRoomToOpen(engine()) : sceneIndex;
  return engine().scenes.HasScene(index);
}

void GameButtonGate::Awake() {
  const bool available = Available();
  if (lockedBadge) lockedBadge->SetActive(!available);
  if (available) return;
  if (auto* button = GetComponent<eng::Button>()) button->interactable = false;
  for (eng::Image* image : gameObject().GetComponents<eng::Image>()) image->color = greyTint;
  for (size_t i = 0; i < gameObject().childCount(); ++i) {
    eng::GameObject* child = gameObject().GetChild(i);
    // The badge may itself be a child of the button, and tinting it would wash it out too.
    if (child == lockedBadge.get()) continue;
    if (auto* image = child->GetComponent<eng::Image>()) image->color = greyTint;
  }
}

}  // namespace evc

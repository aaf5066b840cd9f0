/*
 * Loads a fixed scene for each back button, at once and without saving anything. Describe lists
 * the methods by name, so renaming one there breaks the buttons that call it by the old name.
 */
#include "game/shell/back_to_main_menu.h"

#include "engine/engine.h"
#include "engine/scene.h"
#include "game/shell/keys.h"

namespace evc {

void BackToMainMenu::Describe(eng::TypeInfo<BackToMainMenu>& t) {
  t.Method("ToMainMenuForCleaningScenes", &BackToMainMenu::ToMainMenuForCleaningScenes)
      .Method("ToMainMenuForPetCaring", &BackToMainMenu::ToMainMenuForPetCaring)
      .Method("ToMainMenuForPetDancing", &BackToMainMenu::ToMainMenuForPetDancing);
}

void BackToMainMenu::ToMainMenuForCleaningScenes() { engine().scenes.LoadScene(scenes::kMainMenu); }
void BackToMainMenu::ToMainMenuForPetCaring() { engine().scenes.LoadScene(scenes::kSplash); }
void BackToMainMenu::ToMainMenuForPetDancing() { engine().scenes.LoadScene(scenes::kSplash); }

}  // namespace evc

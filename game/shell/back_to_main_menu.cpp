#include "game/shell/back_to_main_menu.h"

#include <string_view>

#include "engine/engine.h"
#include "engine/scene.h"
#include "engine/ui.h"
#include "game/shell/keys.h"

namespace evc {

namespace {

/// The scene each operation loads.
constexpr struct {
  std::string_view method;
  int scene;
} kWays[] = {
    {"ToMainMenuForCleaningScenes", scenes::kMainMenu},
    {"ToMainMenuForPetCaring", scenes::kSplash},
    {"ToMainMenuForPetDancing", scenes::kSplash},
};

}  // namespace

void BackToMainMenu::Describe(eng::TypeInfo<BackToMainMenu>& t) {
  t.Method("ToMainMenuForCleaningScenes", &BackToMainMenu::ToMainMenuForCleaningScenes)
      .Method("ToMainMenuForPetCaring", &BackToMainMenu::ToMainMenuForPetCaring)
      .Method("ToMainMenuForPetDancing", &BackToMainMenu::ToMainMenuForPetDancing);
}

// A tap loads a scene built ahead at the end of its frame; one not yet built (tapped before
// the scene settled) a few frames later, once built.
void BackToMainMenu::ToMainMenuForCleaningScenes() {
  engine().scenes.LoadPrepared(scenes::kMainMenu);
}
void BackToMainMenu::ToMainMenuForPetCaring() { engine().scenes.LoadPrepared(scenes::kSplash); }
void BackToMainMenu::ToMainMenuForPetDancing() { engine().scenes.LoadPrepared(scenes::kSplash); }

int BackToMainMenu::BoundTarget() const {
  int target = -1;
  scene().ForEachObject([&](const eng::GameObject& object) {
    if (target >= 0) return;
    for (const eng::Button* button : object.GetComponents<eng::Button>())
      for (const eng::Button::Binding& binding : button->onClick) {
        if (target >= 0 || binding.target.get() != &gameObject()) continue;
        for (const auto& way : kWays)
          if (binding.method == way.method) target = way.scene;
      }
  });
  return target;
}

void BackToMainMenu::Update() {
  if (framesSeen_ > kSettleFrames) return;
  if (++framesSeen_ <= kSettleFrames) return;
  // Once: a Prefetch the scene asked for since (its loading bar) has the place, and keeps it.
  if (engine().scenes.preparedIndex() >= 0) return;
  if (const int target = BoundTarget(); target >= 0) engine().scenes.Prefetch(target);
}

}  // namespace evc

// Back buttons that leave a scene at once, without the loading screen.
#pragma once
#include "engine/component.h"
#include "engine/type_info.h"

namespace evc {

class BackToMainMenu : public eng::Component {
 public:
  /// Straight to the menu.
  void ToMainMenuForCleaningScenes();
  /// Through the splash, which then opens the menu.
  void ToMainMenuForPetCaring();
  void ToMainMenuForPetDancing();
  static void Describe(eng::TypeInfo<BackToMainMenu>& t);
};

}  // namespace evc

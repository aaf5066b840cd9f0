// Back buttons that leave a scene without the loading screen. With no bar to cover the
// build, the scene they lead to is built ahead once this one has settled.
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
  void Update() override;
  static void Describe(eng::TypeInfo<BackToMainMenu>& t);

  /// Frames the scene has to itself (its first pictures, its entrance) before the scene a
  /// button here leads to is built ahead.
  static constexpr int kSettleFrames = 30;
  /// The scene the first button bound to one of these operations leads to, or -1.
  int BoundTarget() const;

 private:
  int framesSeen_ = 0;
};

}  // namespace evc

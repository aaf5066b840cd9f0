// Sits on a menu button that opens a game. While that game's scene is not in the build
// the button is greyed out and cannot be pressed, so the child never meets a dead end.
#pragma once
#include "engine/component.h"
#include "engine/type_info.h"

namespace evc {

class GameButtonGate : public eng::Component {
 public:
  void Awake() override;
  static void Describe(eng::TypeInfo<GameButtonGate>& t);

  /// Build index the button opens.
  int sceneIndex = -1;
  /// The cleaning button: the room to open comes from the stored progress.
  bool cleaning = false;
  /// Tint of the button's pictures while its game is missing: washed out, so that the
  /// sleeping badge stands out.
  eng::Color greyTint{0.85f, 0.85f, 0.9f, 0.55f};
  /// Optional: shown over the button while its game is missing (a sleeping badge).
  eng::Ref<eng::GameObject> lockedBadge;

  /// True when the button's game can be opened now.
  bool Available() const;
};

}  // namespace evc

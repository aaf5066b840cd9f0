// ChosenGirl: the girl the child chose in the menu ("karakter") plays the scene: her
// animations go on the object's Animator when the scene starts. No choice, or Pira, gives
// Pira; any other choice gives Seli, as the menu reads it.
#pragma once
#include "engine/animation.h"
#include "engine/component.h"
#include "engine/type_info.h"

namespace evc {

class ChosenGirl : public eng::Component {
 public:
  const eng::AnimatorController* pira = nullptr;
  const eng::AnimatorController* seli = nullptr;

  void Awake() override;

  static void Describe(eng::TypeInfo<ChosenGirl>& t);
};

}  // namespace evc

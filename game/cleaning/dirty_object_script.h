// DirtyObjectScript: a dirt spot that fades by a tenth of its alpha over a second each
// time it is cleaned, with a sound when each fade ends.
#pragma once
#include "engine/component.h"
#include "engine/math.h"
#include "engine/ref.h"
#include "engine/type_info.h"

namespace eng {
class SpriteRenderer;
}

namespace evc {

class DirtyObjectScript : public eng::Component {
 public:
  eng::Ref<eng::SpriteRenderer> spriteRenderer;
  /// Alpha taken off by one Clean.
  float cleaningRatio = 0.1f;
  eng::Color startColor;
  eng::Color endColor;
  bool colorLerp = false;
  float lerpTimer = 0;
  eng::Ref<eng::GameObject> soundManager;

  void Start() override;
  void FixedUpdate() override;
  /// Fades the spot from its colour now to that colour's alpha − cleaningRatio.
  void Clean();

  static void Describe(eng::TypeInfo<DirtyObjectScript>& t);
};

}  // namespace evc

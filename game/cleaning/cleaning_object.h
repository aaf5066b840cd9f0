// CleaningObject: the spray bottle as a draggable object. Held near the sponge it
// sprays; back home, its spray is hidden.
#pragma once
#include "engine/math.h"
#include "engine/ref.h"
#include "engine/type_info.h"
#include "game/chore/draggable_object.h"

namespace eng {
class Animator;
class SpriteRenderer;
}  // namespace eng

namespace evc {

class TutorialManager;

class CleaningObject : public DraggableObject {
 public:
  /// Gliding home (the bottle has no drop).
  bool dropped = false;
  eng::Ref<eng::Animator> spreyAnimation;
  /// The part that tilts while spraying.
  eng::Ref<eng::GameObject> cleaningObject;
  eng::Ref<eng::GameObject> cleanSponge;
  eng::Ref<eng::GameObject> soundManager;
  eng::Ref<eng::SpriteRenderer> sprey;
  eng::Ref<TutorialManager> tm;
  // Kept for the scene files that set them; the bottle's behaviour does not read them.
  bool shouldSpray = false;
  eng::Color startColor;
  eng::Color endColor;

  static void Describe(eng::TypeInfo<CleaningObject>& t);
  /// The bottle sprays while its tilting part is this close to the sponge (3D distance).
  static constexpr float kSprayDistance = 0.6f;
  static constexpr float kSprayTilt = 40;

 protected:
  bool& ReturnFlag() override { return dropped; }
  void WhileTaken() override;
  void OnArrivedHome() override;
};

}  // namespace evc

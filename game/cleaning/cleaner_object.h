// CleanerObject: the sponge as a draggable object. Cleaning it brightens it a step over
// a second; the fade and the glide home share one timer, as the sponge always has.
#pragma once
#include "engine/math.h"
#include "engine/ref.h"
#include "engine/type_info.h"
#include "game/chore/draggable_object.h"

namespace eng {
class SpriteRenderer;
}

namespace evc {

class TutorialManager;

class CleanerObject : public DraggableObject {
 public:
  /// Gliding home (the sponge has no drop).
  bool dropped = false;
  eng::Ref<eng::SpriteRenderer> spriteRenderer;
  /// Brightness added to red, green and blue by one Clean.
  float cleaningRatio = 0.1f;
  eng::Color startColor;
  eng::Color endColor;
  bool colorLerp = false;
  eng::Ref<TutorialManager> tutorialManager;
  /// Its children hold the scene's SoundManager.
  eng::Ref<eng::GameObject> soundManager;

  void Start() override;
  /// Brightens the sponge by cleaningRatio over a second and plays sound 1; a sponge
  /// that was already white shows hint 1.
  void Clean();

  static void Describe(eng::TypeInfo<CleanerObject>& t);
  static constexpr float kCleaningRatio = 0.1f;

 protected:
  bool& ReturnFlag() override { return dropped; }
  void BeforeMotion(float dt) override;
};

}  // namespace evc

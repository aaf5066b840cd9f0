// BrushObject: the paint brush. Its tip shows the paint it carries; dipped in the
// palette it takes the palette's colour over a second, and it hands that colour on to
// the parts of the house it strokes.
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

class BrushObject : public DraggableObject {
 public:
  /// The tip's sprite, the picture that shows the paint.
  eng::Ref<eng::SpriteRenderer> renderer;
  /// Gliding home (the brush has no drop).
  bool left = false;
  /// The settled colour of the paint on the brush, and the one it is fading to.
  eng::Color currentColor;
  eng::Color nextColor;
  bool shouldChangeColor = false;
  eng::Ref<TutorialManager> tutorialManager;

  void Start() override;
  /// Starts the fade to `color` (the elapsed time of a fade under way is kept).
  void SetColor(eng::Color color);
  eng::Color GetColor() const { return currentColor; }

  static void Describe(eng::TypeInfo<BrushObject>& t);

 protected:
  bool& ReturnFlag() override { return left; }
  Space HomeSpace() const override { return Space::Local; }
  void BeforeMotion(float dt) override;
  void AfterMotion(float dt) override;

 private:
  /// The brush glided home at the start of this step.
  bool glided_ = false;
};

}  // namespace evc

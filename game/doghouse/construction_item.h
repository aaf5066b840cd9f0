// ConstructionItem: one part of the dog house (a wall, a roof half, the floor...). The
// manager carries it onto its place; once the house stands, the brush paints it: the
// part fades to the brush's colour over a second.
#pragma once
#include "engine/math.h"
#include "engine/ref.h"
#include "engine/type_info.h"
#include "game/chore/draggable_object.h"

namespace eng {
class SpriteRenderer;
}

namespace evc {

class ConstructionItem : public DraggableObject {
 public:
  eng::Ref<eng::SpriteRenderer> renderer;
  bool left = false;
  bool dropped = false;
  /// Where the drop glides the part to (world).
  eng::Vec3 posToLerp;
  /// The colour shown when no fade runs, and the fade's target.
  eng::Color currentColor;
  eng::Color nextColor;
  bool shouldChangeColor = false;

  void Start() override;
  /// Glides the part from where it is to `pos` over a second; it is pickable there.
  void Drop(eng::Vec3 pos);
  /// Starts the fade to `color` (the elapsed time of a fade under way is kept).
  void SetColor(eng::Color color);

  static void Describe(eng::TypeInfo<ConstructionItem>& t);

 protected:
  bool& ReturnFlag() override { return left; }
  bool* DropFlag() override { return &dropped; }
  void OnTake() override { lerpTimer = 0; }
  void DropStep(float dt) override;
  void BeforeMotion(float dt) override;
  void AfterMotion(float dt) override;

 private:
  bool Gliding() const { return left || dropped; }
  /// The part glided (or dropped) at the start of this step.
  bool glided_ = false;
};

}  // namespace evc

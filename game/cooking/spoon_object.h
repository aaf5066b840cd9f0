// SpoonObject: a spoon the child can take and carry. Left, it glides home in one
// second; dropped, it grows from its first size to (2, 5, 1) over one second and stays
// where it was dropped, at that size.
#pragma once
#include "engine/math.h"
#include "engine/type_info.h"
#include "game/chore/draggable_object.h"

namespace evc {

class SpoonObject : public DraggableObject {
 public:
  bool left = false;
  bool dropped = false;

  /// The size a dropped spoon grows to.
  static constexpr eng::Vec3 kDroppedSize{2, 5, 1};

  void Start() override;
  void Drop() { BeginDrop(); }

  static void Describe(eng::TypeInfo<SpoonObject>& t);

 protected:
  bool& ReturnFlag() override { return left; }
  bool* DropFlag() override { return &dropped; }
  void DropStep(float dt) override;
};

}  // namespace evc

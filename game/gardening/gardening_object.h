// GardeningObject: a garden thing as a draggable object, stepping with the frame. Its drop
// shrinks it to a tenth while it spins a turn a second; a dropped "Seed" shows the
// watering hint and stays where it fell, as its new home.
#pragma once
#include "engine/math.h"
#include "engine/ref.h"
#include "engine/type_info.h"
#include "game/chore/draggable_object.h"

namespace evc {

class TutorialManager;

class GardeningObject : public DraggableObject {
 public:
  bool left = false;
  bool dropped = false;
  /// The local scale before the first frame, and a tenth of it: where the drop ends.
  eng::Vec3 startScale;
  eng::Vec3 endScale;
  eng::Ref<TutorialManager> tutorialManager;

  /// The hint a dropped "Seed" shows.
  static constexpr int kSeedHint = 2;

  void Start() override;
  /// Lets go on the target: the drop animation starts; the collider stays as it is.
  void Drop() { BeginDrop(); }

  static void Describe(eng::TypeInfo<GardeningObject>& t);

 protected:
  bool& ReturnFlag() override { return left; }
  bool* DropFlag() override { return &dropped; }
  bool StepsEveryFrame() const override { return true; }
  void DropStep(float dt) override;
};

}  // namespace evc

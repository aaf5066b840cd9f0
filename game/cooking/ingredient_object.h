// IngredientObject: an ingredient the child can take and carry. Left, it glides home in
// one second; dropped, it shrinks and spins away, is destroyed and asks for cooking
// hint 1. The cooking manager carries ingredients with its own hands; these
// operations are for scenes that bind them.
#pragma once
#include "engine/ref.h"
#include "engine/type_info.h"
#include "game/chore/draggable_object.h"

namespace evc {

class TutorialManager;

class IngredientObject : public DraggableObject {
 public:
  /// Gliding home.
  bool left = false;
  /// Shrinking and spinning away.
  bool dropped = false;
  eng::Ref<TutorialManager> tutorialManager;

  /// The hint asked for once a dropped ingredient is gone.
  static constexpr int kDroppedHint = 1;

  void Drop() { BeginDrop(); }

  static void Describe(eng::TypeInfo<IngredientObject>& t);

 protected:
  bool& ReturnFlag() override { return left; }
  bool* DropFlag() override { return &dropped; }
  eng::Collider2D* TakeCollider() override;
  void OnDropEnd() override;
};

}  // namespace evc

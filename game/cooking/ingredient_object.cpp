/*
 * Supplies what an ingredient adds to the shared dragging behaviour: its collider, and what
 * happens once its drop has finished.
 */
#include "game/cooking/ingredient_object.h"

#include "engine/physics.h"
#include "engine/scene.h"
#include "game/tutorial/tutorial_manager.h"

namespace evc {

void IngredientObject::Describe(eng::TypeInfo<IngredientObject>& t) {
  t.Inherit<DraggableObject>()
      .Field("tutorialManager", &IngredientObject::tutorialManager)
      .Method("Drop", &IngredientObject::Drop);
}

eng::Collider2D* IngredientObject::TakeCollider() {
  return gameObject().GetComponent<eng::CircleCollider2D>();
}

// The ingredient is gone for good here; without a tutorialManager it goes with no hint.
void IngredientObject::OnDropEnd() {
  scene().Destroy(&gameObject());
  if (tutorialManager) tutorialManager->ShowTutorial(kDroppedHint);
}

}  // namespace evc

/*
 * Plugs a numbered tool into the draggable family: the base takes and drops it, while these
 * overrides supply the number and the circle collider.
 */
#include "game/toolorganizing/tool_object.h"

#include "engine/object.h"
#include "engine/physics.h"

namespace evc {

void ToolObject::Describe(eng::TypeInfo<ToolObject>& t) {
  t.Inherit<DraggableObject>()
      .Field("toolNo", &ToolObject::toolNo)
      .Method("Drop", &ToolObject::Drop);
}

void ToolObject::Start() {
  DraggableObject::Start();
  // A startSize of 2 ends the drop at 0.2.
  endSize = startSize * kDropScale;
}

int ToolObject::Take() {
  DraggableObject::Take();
  return toolNo;
}

eng::Collider2D* ToolObject::TakeCollider() {
  return gameObject().GetComponent<eng::CircleCollider2D>();
}

}  // namespace evc

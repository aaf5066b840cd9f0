// ToolObject: a tool as a member of the draggable family, for scenes that drive their tools
// by Take, Leave and Drop. The board's own manager carries its tools itself and does not
// call these; the tools carry a ToolObject for their number.
#pragma once
#include <cstdint>

#include "engine/type_info.h"
#include "game/chore/draggable_object.h"

namespace evc {

class ToolObject : public DraggableObject {
 public:
  /// Which tool this is.
  int32_t toolNo = 0;
  /// Gliding home.
  bool left = false;
  /// Shrinking away, spinning faster and faster, before it is gone.
  bool dropped = false;

  /// Takes the tool (it follows the finger, its circle collider off) and tells which it is.
  int Take();
  /// Shrinks the tool to a tenth while it spins, then destroys it.
  void Drop() { BeginDrop(); }
  int GetToolNo() const { return toolNo; }

  void Start() override;

  static void Describe(eng::TypeInfo<ToolObject>& t);
  /// The drop ends at this fraction of the tool's size.
  static constexpr float kDropScale = 0.1f;

 protected:
  bool& ReturnFlag() override { return left; }
  bool* DropFlag() override { return &dropped; }
  eng::Collider2D* TakeCollider() override;
};

}  // namespace evc

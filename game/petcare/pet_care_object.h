// PetCareObject: a pet-care tool as a draggable object. Scenes may drive it from their own
// pointer events (Take, Leave); it notes in the log when the cat ("Pet") touches it.
#pragma once
#include "engine/type_info.h"
#include "game/chore/draggable_object.h"

namespace evc {

class PetCareObject : public DraggableObject {
 public:
  /// Gliding home (the tool has no drop).
  bool dropped = false;

  void OnTriggerEnter2D(eng::Collider2D& other) override;

  static void Describe(eng::TypeInfo<PetCareObject>& t);

 protected:
  bool& ReturnFlag() override { return dropped; }
};

}  // namespace evc

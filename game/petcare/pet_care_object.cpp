/*
 * Logs a line when an object named "Pet" enters the tool's trigger. PetCareManager goes by the tag
 * instead.
 */
#include "game/petcare/pet_care_object.h"

#include "engine/engine.h"
#include "engine/log.h"
#include "engine/physics.h"

namespace evc {

void PetCareObject::Describe(eng::TypeInfo<PetCareObject>& t) { t.Inherit<DraggableObject>(); }

void PetCareObject::OnTriggerEnter2D(eng::Collider2D& other) {
  if (other.gameObject().name() == "Pet") engine().log.Info("TEST");
}

}  // namespace evc

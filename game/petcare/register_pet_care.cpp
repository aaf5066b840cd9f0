/*
 * Adds the pet care components to the engine's registry under their class names, which scene files
 * must spell the same way.
 */
#include "game/petcare/register_pet_care.h"

#include "engine/registry.h"
#include "game/petcare/pet_care_manager.h"
#include "game/petcare/pet_care_object.h"
#include "game/petcare/pet_object.h"

namespace evc {

void RegisterPetCareTypes(eng::Registry& registry) {
  registry.Add<PetCareManager>("PetCareManager");
  registry.Add<PetCareObject>("PetCareObject");
  registry.Add<PetObject>("PetObject");
}

}  // namespace evc

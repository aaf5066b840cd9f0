/*
 * Adds the gardening components to the engine's registry, each under its own class name, the
 * string by which a scene file asks for it.
 */
#include "game/gardening/register_gardening.h"

#include "engine/registry.h"
#include "game/gardening/gardening_manager.h"
#include "game/gardening/gardening_object.h"
#include "game/gardening/leaf_object.h"
#include "game/gardening/soil_slot.h"

namespace evc {

void RegisterGardeningTypes(eng::Registry& registry) {
  registry.Add<GardeningManager>("GardeningManager");
  registry.Add<SoilSlot>("SoilSlot");
  registry.Add<GardeningObject>("GardeningObject");
  registry.Add<LeafObject>("LeafObject");
}

}  // namespace evc

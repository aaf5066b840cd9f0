/*
 * Registers the two dancing behaviours under the names by which scene files refer to them.
 */
#include "game/dancing/register_dancing.h"

#include "engine/registry.h"
#include "game/dancing/arrow_object.h"
#include "game/dancing/dancing_manager.h"

namespace evc {

void RegisterDancingTypes(eng::Registry& registry) {
  registry.Add<DancingManager>("DancingManager");
  registry.Add<ArrowObject>("ArrowObject");
}

}  // namespace evc

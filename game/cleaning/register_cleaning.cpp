/*
 * Ties the name "Hold" to the Hold type in the registry it is given.
 */
#include "game/cleaning/register_cleaning.h"

#include "engine/registry.h"
#include "game/cleaning/hold.h"

namespace evc {

void RegisterCleaningTypes(eng::Registry& registry) { registry.Add<Hold>("Hold"); }

}  // namespace evc

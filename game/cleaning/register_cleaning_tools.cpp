/*
 * Adds three object scripts to the registry, each under its own class name, which has to match the
 * name used in the scene files.
 */
#include "game/cleaning/register_cleaning_tools.h"

#include "engine/registry.h"
#include "game/cleaning/cleaner_object.h"
#include "game/cleaning/cleaning_object.h"
#include "game/cleaning/dirty_object_script.h"

namespace evc {

void RegisterCleaningTools(eng::Registry& registry) {
  registry.Add<CleanerObject>("CleanerObject");
  registry.Add<CleaningObject>("CleaningObject");
  registry.Add<DirtyObjectScript>("DirtyObjectScript");
}

}  // namespace evc

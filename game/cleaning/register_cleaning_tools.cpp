#include "game/cleaning/register_cleaning_tools.h"

#include "engine/registry.h"
#include "game/cleaning/CleanerObject.h"
#include "game/cleaning/CleaningObject.h"
#include "game/cleaning/DirtyObjectScript.h"

namespace evc {

void RegisterCleaningTools(eng::Registry& registry) {
  registry.Add<CleanerObject>("CleanerObject");
  registry.Add<CleaningObject>("CleaningObject");
  registry.Add<DirtyObjectScript>("DirtyObjectScript");
}

}  // namespace evc

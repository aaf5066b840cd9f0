/*
 * Ties each shared chore component to the name it is registered under; the string is separate from
 * the class name, so renaming one leaves the other.
 */
#include "game/chore/register_chore.h"

#include "engine/registry.h"
#include "game/chore/celebration.h"
#include "game/chore/tool_flag.h"
#include "game/chore/tool_target_script.h"
#include "game/chore/type_script.h"

namespace evc {

void RegisterChoreTypes(eng::Registry& registry) {
  registry.Add<TypeScript>("TypeScript");
  registry.Add<toolTargetScript>("toolTargetScript");
  registry.Add<ToolFlag>("ToolFlag");
  registry.Add<Celebration>("Celebration");
}

}  // namespace evc

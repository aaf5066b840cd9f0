/*
 * Exposes the target object and the target angles to the type description by name.
 */
#include "game/chore/tool_target_script.h"

#include "engine/object.h"

namespace evc {

void toolTargetScript::Describe(eng::TypeInfo<toolTargetScript>& t) {
  t.Field("targetPosition", &toolTargetScript::targetPosition)
      .Field("targetRotation", &toolTargetScript::targetRotation);
}

}  // namespace evc

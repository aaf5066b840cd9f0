/*
 * Exposes the place's availability flag to the type description by name.
 */
#include "game/chore/tool_flag.h"

namespace evc {

void ToolFlag::Describe(eng::TypeInfo<ToolFlag>& t) { t.Field("avalaible", &ToolFlag::avalaible); }

}  // namespace evc

/*
 * Exposes the kind number to the type description by name.
 */
#include "game/chore/type_script.h"

namespace evc {

void TypeScript::Describe(eng::TypeInfo<TypeScript>& t) { t.Field("type", &TypeScript::type); }

}  // namespace evc

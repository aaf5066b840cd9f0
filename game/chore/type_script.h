// Marks which kind of pickable thing an object is: the managers compare `type` with the kind
// they expect now (cooking's ingredients, bowl and spoon; gardening's four tools).
#pragma once
#include <cstdint>

#include "engine/component.h"
#include "engine/type_info.h"

namespace evc {

class TypeScript : public eng::Component {
 public:
  int32_t type = 0;

  static void Describe(eng::TypeInfo<TypeScript>& t);
};

}  // namespace evc

// IngredientPrefs: how an ingredient was meant to be poured, kept with the ingredient
// for the scene's authors. The game reads none of it.
#pragma once
#include <cstdint>

#include "engine/component.h"
#include "engine/type_info.h"

namespace evc {

class IngredientPrefs : public eng::Component {
 public:
  int32_t lerpPosIndex = 0;
  bool shouldLerpPosition = false;
  bool shouldLerpRotation = false;
  bool shoudlPlayAnimation = false;
  int32_t animationType = 0;

  static void Describe(eng::TypeInfo<IngredientPrefs>& t);
};

}  // namespace evc

/*
 * Exposes the pouring settings as named fields for scene data.
 */
#include "game/cooking/ingredient_prefs.h"

namespace evc {

// The strings are the field names, so shoudlPlayAnimation has to keep this spelling.
void IngredientPrefs::Describe(eng::TypeInfo<IngredientPrefs>& t) {
  t.Field("lerpPosIndex", &IngredientPrefs::lerpPosIndex)
      .Field("shouldLerpPosition", &IngredientPrefs::shouldLerpPosition)
      .Field("shouldLerpRotation", &IngredientPrefs::shouldLerpRotation)
      .Field("shoudlPlayAnimation", &IngredientPrefs::shoudlPlayAnimation)
      .Field("animationType", &IngredientPrefs::animationType);
}

}  // namespace evc

/*
 * Ties each cooking behaviour's class to the string it is registered under.
 */
#include "game/cooking/register_cooking.h"

#include "engine/registry.h"
#include "game/cooking/bowl_object.h"
#include "game/cooking/canvas_manager.h"
#include "game/cooking/cooking_hints.h"
#include "game/cooking/cooking_manager.h"
#include "game/cooking/ingredient_object.h"
#include "game/cooking/ingredient_pictures.h"
#include "game/cooking/ingredient_prefs.h"
#include "game/cooking/spoon_object.h"

namespace evc {

// The strings are independent of the C++ names: renaming a class must leave its string alone, or
// data using the old name no longer finds it. A new behaviour needs its header above and a line
// here.
void RegisterCookingTypes(eng::Registry& registry) {
  registry.Add<CookingManager>("CookingManager");
  registry.Add<CookingHints>("CookingHints");
  registry.Add<IngredientObject>("IngredientObject");
  registry.Add<IngredientPictures>("IngredientPictures");
  registry.Add<SpoonObject>("SpoonObject");
  registry.Add<BowlObject>("BowlObject");
  registry.Add<CanvasManager>("CanvasManager");
  registry.Add<IngredientPrefs>("IngredientPrefs");
}

}  // namespace evc

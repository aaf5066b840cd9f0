/*
 * Enters the dog-house scene's component types in the given registry, each under a string equal to
 * its class name.
 */
#include "game/doghouse/register_doghouse.h"

#include "engine/registry.h"
#include "game/doghouse/brush_object.h"
#include "game/doghouse/color_object.h"
#include "game/doghouse/construction_item.h"
#include "game/doghouse/dog_house_manager.h"
#include "game/doghouse/palette_object.h"

namespace evc {

// The strings do not follow the C++ names: renaming a class leaves its registered name as it was.
void RegisterDogHouseTypes(eng::Registry& registry) {
  registry.Add<DogHouseManager>("DogHouseManager");
  registry.Add<ConstructionItem>("ConstructionItem");
  registry.Add<PaletteObject>("PaletteObject");
  registry.Add<BrushObject>("BrushObject");
  registry.Add<ColorObject>("ColorObject");
}

}  // namespace evc

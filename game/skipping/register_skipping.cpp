/*
 * Makes the skipping game's components available to scene loading; a new behaviour of this game
 * needs its own line here before a scene can name it.
 */
#include "game/skipping/register_skipping.h"

#include "engine/registry.h"
#include "game/skipping/chosen_girl.h"
#include "game/skipping/rope_shape.h"
#include "game/skipping/rope_trigger_script.h"
#include "game/skipping/skipping_manager.h"

namespace evc {

void RegisterSkippingTypes(eng::Registry& registry) {
  registry.Add<SkippingManager>("SkippingManager");
  registry.Add<RopeTriggerScript>("RopeTriggerScript");
  registry.Add<RopeShape>("RopeShape");
  registry.Add<ChosenGirl>("ChosenGirl");
}

}  // namespace evc

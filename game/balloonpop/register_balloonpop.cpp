/*
 * Registers the manager and balloon components under the type names their scene data uses to
 * create them.
 */
#include "game/balloonpop/register_balloonpop.h"

#include "engine/registry.h"
#include "game/balloonpop/baloon_manager.h"
#include "game/balloonpop/baloon_object.h"

namespace evc {

void RegisterBalloonPopTypes(eng::Registry& registry) {
  registry.Add<BaloonManager>("BaloonManager");
  registry.Add<BaloonObject>("BaloonObject");
}

}  // namespace evc

/*
 * Enters the shooter's manager and ball under the names by which a scene file can ask for them.
 */
#include "game/shooter/register_shooter.h"

#include "engine/registry.h"
#include "game/shooter/baloon_script.h"
#include "game/shooter/brick_braker_manager.h"

namespace evc {

void RegisterShooterTypes(eng::Registry& registry) {
  registry.Add<BrickBrakerManager>("BrickBrakerManager");
  registry.Add<BaloonScript>("BaloonScript");
}

}  // namespace evc

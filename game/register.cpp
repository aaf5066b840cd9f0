#include "game/register.h"

#include "engine/registry.h"
#include "game/chore/register_chore.h"
#include "game/cleaning/register_cleaning.h"
#include "game/cleaning/register_cleaning_tools.h"
#include "game/gardening/register_gardening.h"
#include "game/petcare/register_pet_care.h"
#include "game/shell/register_shell.h"
#include "game/tutorial/register_tutorial.h"

// One line per subsystem; each subsystem lists its own types.
void RegisterGameTypes(eng::Registry& registry) {
  evc::RegisterShellTypes(registry);
  evc::RegisterTutorialTypes(registry);
  evc::RegisterChoreTypes(registry);
  evc::RegisterCleaningTools(registry);
  evc::RegisterCleaningTypes(registry);
  evc::RegisterPetCareTypes(registry);
  evc::RegisterGardeningTypes(registry);
}

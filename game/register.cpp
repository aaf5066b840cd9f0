/*
 * Hands one registry to each subsystem's register function in turn, and keeps nothing itself. A
 * new subsystem needs its header and its call here, or scene files can't find its types by name.
 * The function stands outside the evc namespace, hence the prefix on the calls.
 */
#include "game/register.h"

#include "engine/registry.h"
#include "game/balloonpop/register_balloonpop.h"
#include "game/chore/register_chore.h"
#include "game/cleaning/register_cleaning.h"
#include "game/cleaning/register_cleaning_tools.h"
#include "game/cooking/register_cooking.h"
#include "game/dancing/register_dancing.h"
#include "game/doghouse/register_doghouse.h"
#include "game/gardening/register_gardening.h"
#include "game/petcare/register_pet_care.h"
#include "game/shell/register_shell.h"
#include "game/shooter/register_shooter.h"
#include "game/skipping/register_skipping.h"
#include "game/toolorganizing/register_toolorganizing.h"
#include "game/tutorial/register_tutorial.h"

// One line per subsystem; each subsystem lists its own types.
void RegisterGameTypes(eng::Registry& registry) {
  evc::RegisterShellTypes(registry);
  evc::RegisterTutorialTypes(registry);
  evc::RegisterChoreTypes(registry);
  // Cleaning has two calls, one for its tools and one for its other types; dropping either leaves
  // part of it unregistered.
  evc::RegisterCleaningTools(registry);
  evc::RegisterCleaningTypes(registry);
  evc::RegisterDogHouseTypes(registry);
  evc::RegisterCookingTypes(registry);
  evc::RegisterToolOrganizingTypes(registry);
  evc::RegisterBalloonPopTypes(registry);
  evc::RegisterShooterTypes(registry);
  evc::RegisterDancingTypes(registry);
  evc::RegisterSkippingTypes(registry);
  evc::RegisterPetCareTypes(registry);
  evc::RegisterGardeningTypes(registry);
}

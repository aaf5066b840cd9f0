#include "game/register.h"

#include "engine/registry.h"
#include "game/shell/register_shell.h"

// One line per subsystem; each subsystem lists its own types.
void RegisterGameTypes(eng::Registry& registry) { evc::RegisterShellTypes(registry); }

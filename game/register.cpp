#include "game/register.h"

#include "engine/registry.h"

// One line per subsystem; each subsystem lists its own types.
void RegisterGameTypes(eng::Registry& registry) { (void)registry; }

// The skeleton every chore manager stands on, in one include: the finger in the world
// (pointer.h), picking up and the way home (carry.h), the ending and the back button
// (ending.h). The pause reset is the shell's PauseReset (game/shell/scene_flow.h),
// called from the manager's OnApplicationPause.
//
// A manager keeps its own flags and fields under its own names and calls these for the
// mechanics. The pick cycle they serve: idle → (press on the expected object) carrying
// → (release) returning or consumed → (the return tween calls the manager's
// ActivateColliderOfCurrentObject by name) idle; a press while returning does nothing.
#pragma once
#include "game/chore/carry.h"
#include "game/chore/ending.h"
#include "game/chore/pointer.h"
#include "game/shell/scene_flow.h"

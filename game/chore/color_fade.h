// The one-second colour fades of the draggable objects and the dirt spots.
#pragma once
#include "engine/math.h"

namespace evc::chore {

/// Colour fades last one second of game time.
inline constexpr float kFadeSeconds = 1;
/// Timers are sums of float steps: fifty steps of 0.02 s fall a hair short of 1. The
/// slack keeps a one-second fade or glide from lasting one step longer.
inline constexpr float kTimerSlack = 1e-4f;

/// One step of a fade from `from` to `to`: adds `dt` to `timer` and sets `colour` to
/// the blend at the timer clamped to 0..1. When the timer reaches 1 (within kTimerSlack) the colour
/// is set exactly to `to`, the timer goes back to 0 and true is returned (the fade is over). The
/// timer is the caller's, so members that share one timer between a fade and a glide pass the same
/// float to both.
bool StepColorFade(eng::Color& colour, eng::Color from, eng::Color to, float& timer, float dt);

}  // namespace evc::chore

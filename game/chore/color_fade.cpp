/*
 * Advances a colour fade by blending between fixed end colours, so rounding errors do not build up
 * in the colour.
 */
#include "game/chore/color_fade.h"

namespace evc::chore {

bool StepColorFade(eng::Color& colour, eng::Color from, eng::Color to, float& timer, float dt) {
  timer += dt;
  if (timer >= kFadeSeconds - kTimerSlack) {
    colour = to;
    timer = 0;
    return true;
  }
  colour = eng::Lerp(from, to, eng::Clamp01(timer / kFadeSeconds));
  return false;
}

}  // namespace evc::chore

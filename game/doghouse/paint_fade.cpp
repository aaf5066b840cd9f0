/*
 * Blends a sprite from its settled colour to a new one and settles there; one function runs the
 * fade's timer, the other only reads a timer the glide has moved.
 */
#include "game/doghouse/paint_fade.h"

#include "engine/sprite_renderer.h"
#include "game/chore/color_fade.h"

namespace evc {

void StepPaintFade(eng::SpriteRenderer* renderer, eng::Color& current, eng::Color next,
                   bool& fading, float& timer, float dt) {
  eng::Color shown;
  if (chore::StepColorFade(shown, current, next, timer, dt)) {
    current = next;
    fading = false;
  }
  if (renderer) renderer->color = shown;
}

void FollowGlide(eng::SpriteRenderer* renderer, eng::Color& current, eng::Color next, bool& fading,
                 float timer, bool stillGliding) {
  eng::Color shown = eng::Lerp(current, next, eng::Clamp01(timer / chore::kFadeSeconds));
  // The end comes from the flag, not the timer, so the sprite lands exactly on `next` whatever the
  // timer holds.
  if (!stillGliding) {
    current = next;
    shown = next;
    fading = false;
  }
  if (renderer) renderer->color = shown;
}

}  // namespace evc

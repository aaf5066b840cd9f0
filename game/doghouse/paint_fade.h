// The one-second paint fade shared by the palette, the brush and the parts of the house:
// each shows its settled colour until it is given a new one, then blends towards it.
#pragma once
#include "engine/math.h"

namespace eng {
class SpriteRenderer;
}

namespace evc {

/// One step of a paint fade from `current` to `next` on `timer`. While it runs the
/// sprite (if any) shows the blend; when the timer reaches 1 the sprite shows `next`,
/// `current` becomes `next`, the timer goes back to 0 and `fading` clears. The target
/// may change mid-fade: the start stays `current` and the elapsed time is kept.
void StepPaintFade(eng::SpriteRenderer* renderer, eng::Color& current, eng::Color next,
                   bool& fading, float& timer, float dt);

/// The fade of an object whose glide shares the fade's timer (the brush and the parts),
/// after a step in which it glided: the glide alone has advanced the timer and the fade
/// follows it, so that both end on the same step (`stillGliding` false: the glide has just
/// ended, and so does the fade).
void FollowGlide(eng::SpriteRenderer* renderer, eng::Color& current, eng::Color next, bool& fading,
                 float timer, bool stillGliding);

}  // namespace evc

// The hint hand's motion, shared by the once-per-device hints and the nudges: the hand
// stands on its target (Click), slides from it to a drop place (Drag) or circles it (Mix).
#pragma once
#include "engine/math.h"
#include "game/tutorial/tutorial_type.h"

namespace eng {
class GameObject;
}

namespace evc {

/// Moves `hand` one frame along its motion. `e` is the time into the current cycle over the
/// cycle's length; `start` and `end` are a slide's ends, `pivot` the centre a circling hand
/// turns about (by `e` degrees this frame, so it circles faster and faster, upright).
void MoveHand(eng::GameObject& hand, TutorialType kind, eng::Vec3 start, eng::Vec3 end,
              eng::Vec3 pivot, float e);

}  // namespace evc

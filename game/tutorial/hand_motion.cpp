/*
 * Places the hint hand for one frame. Drag and Click work from the arguments alone, while Mix
 * turns the hand's present position, so its path builds on earlier frames.
 */
#include "game/tutorial/hand_motion.h"

#include <cmath>

#include "engine/object.h"

namespace evc {

void MoveHand(eng::GameObject& hand, TutorialType kind, eng::Vec3 start, eng::Vec3 end,
              eng::Vec3 pivot, float e) {
  switch (kind) {
    case TutorialType::Drag:
      // Past e = 1 the clamp holds the hand at `end`.
      hand.SetPosition(eng::Lerp(start, end, eng::Clamp01(e)));
      break;
    case TutorialType::Mix: {
      const float radians = e * 3.14159265358979f / 180;
      // A hand standing on the pivot has no offset and stays there.
      const eng::Vec3 offset = hand.position() - pivot;
      const float c = std::cos(radians), s = std::sin(radians);
      hand.SetPosition(
          pivot + eng::Vec3{offset.x * c - offset.y * s, offset.x * s + offset.y * c, offset.z});
      hand.SetEulerAngles({0, 0, 0});
      break;
    }
    case TutorialType::Click:
      hand.SetPosition(start);
      break;
    default:
      break;
  }
}

}  // namespace evc

// Where a thing the child places belongs: the world position of `targetPosition` and the
// angles it takes there (degrees; the game turns things about z only).
#pragma once
#include "engine/component.h"
#include "engine/math.h"
#include "engine/ref.h"
#include "engine/type_info.h"

namespace eng {
class GameObject;
}

namespace evc {

class toolTargetScript : public eng::Component {
 public:
  eng::Ref<eng::GameObject> targetPosition;
  eng::Vec3 targetRotation;

  static void Describe(eng::TypeInfo<toolTargetScript>& t);
};

}  // namespace evc

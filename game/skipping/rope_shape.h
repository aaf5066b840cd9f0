// RopeShape: draws a rope that turns about its own x axis (the line between the two hands
// that hold it) in a flat, front-on picture. The rope's children are laid out as the rope
// hangs when its x angle is 0; Show() puts each child at the height it has after the turn
// (its hanging height times the cosine of the angle), so the rope swings from under the
// feet to over the head and passes through a straight line on its way. The half of the
// turn that comes towards the viewer draws in front of the jumper, the other behind.
//
// The engine turns pictures about z only; this is how the rope looks turned about x.
#pragma once
#include <vector>

#include "engine/component.h"
#include "engine/math.h"
#include "engine/type_info.h"

namespace eng {
class SpriteRenderer;
}

namespace evc {

class RopeShape : public eng::Component {
 public:
  /// Added to the sorting order of every picture of the rope while it is in front.
  int frontOrderShift = 20;

  void Awake() override;
  /// Lays the children out for the rope's current x angle.
  void Show();

  static void Describe(eng::TypeInfo<RopeShape>& t);

 private:
  struct Part {
    eng::Ref<eng::GameObject> object;
    eng::Vec3 hanging;  ///< local position at angle 0
  };
  struct Picture {
    eng::Ref<eng::SpriteRenderer> renderer;
    int order = 0;  ///< sorting order while behind
  };
  void AddPictures(const eng::GameObject& object);
  std::vector<Part> parts_;
  std::vector<Picture> pictures_;
};

}  // namespace evc

// Camera: the orthographic view of the world. The main camera is the one tagged
// "MainCamera", or else the first camera of the scene.
#pragma once
#include "engine/component.h"
#include "engine/math.h"
#include "engine/type_info.h"

namespace eng {

class Camera : public Component {
 public:
  /// Half the view's height in world units.
  float orthographicSize = 5.4f;
  Color backgroundColor{0.53f, 0.81f, 0.92f, 1};

  static void Describe(TypeInfo<Camera>& t);
  static Camera* Main(const Scene& scene);

  /// Screen pixels (y up) to world; z of the result is the camera's z plus screen.z.
  Vec3 ScreenToWorldPoint(Vec3 screen) const;
  Vec3 WorldToScreenPoint(Vec3 world) const;
  /// The same for a screen of `screenSize` pixels (drawing uses the front end's size).
  Vec3 ScreenToWorldPoint(Vec3 screen, Vec2 screenSize) const;
  Vec3 WorldToScreenPoint(Vec3 world, Vec2 screenSize) const;
};

}  // namespace eng

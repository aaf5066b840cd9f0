#include "engine/camera.h"

#include "engine/engine.h"
#include "engine/scene.h"

namespace eng {

void Camera::Describe(TypeInfo<Camera>& t) {
  t.Field("orthographicSize", &Camera::orthographicSize)
      .Field("backgroundColor", &Camera::backgroundColor);
}

Camera* Camera::Main(const Scene& scene) {
  Camera* tagged = nullptr;
  Camera* first = nullptr;
  scene.ForEachObject([&](GameObject& o) {
    if (tagged || !o.activeInHierarchy()) return;
    for (Camera* c : o.GetComponents<Camera>()) {
      if (!c->enabled()) continue;
      if (!first) first = c;
      if (o.CompareTag("MainCamera")) {
        tagged = c;
        return;
      }
    }
  });
  return tagged ? tagged : first;
}

Vec3 Camera::ScreenToWorldPoint(Vec3 screen) const {
  return ScreenToWorldPoint(screen, engine().screenSize);
}

Vec3 Camera::WorldToScreenPoint(Vec3 world) const {
  return WorldToScreenPoint(world, engine().screenSize);
}

// The view is centred on the camera, orthographicSize world units from the centre to the top
// edge; the width follows the screen's aspect. A degenerate screen or view maps everything to
// the middle rather than dividing by zero.
Vec3 Camera::ScreenToWorldPoint(Vec3 screen, Vec2 screenSize) const {
  Vec3 eye = gameObject().position();
  if (screenSize.x <= 0 || screenSize.y <= 0) return {eye.x, eye.y, eye.z + screen.z};
  float unitsPerPixel = 2 * orthographicSize / screenSize.y;
  return {eye.x + (screen.x - screenSize.x / 2) * unitsPerPixel,
          eye.y + (screen.y - screenSize.y / 2) * unitsPerPixel, eye.z + screen.z};
}

Vec3 Camera::WorldToScreenPoint(Vec3 world, Vec2 screenSize) const {
  Vec3 eye = gameObject().position();
  if (orthographicSize <= 0) return {screenSize.x / 2, screenSize.y / 2, world.z - eye.z};
  float pixelsPerUnit = screenSize.y / (2 * orthographicSize);
  return {screenSize.x / 2 + (world.x - eye.x) * pixelsPerUnit,
          screenSize.y / 2 + (world.y - eye.y) * pixelsPerUnit, world.z - eye.z};
}

}  // namespace eng
